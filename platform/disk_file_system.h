// DiskFileSystem: the program's files on Linux.
//
// A new output file is written anonymously (O_TMPFILE) and linked under its
// name once complete; an existing file is replaced by renaming a complete
// temporary "."-file of the same directory over it, with the old file's
// permissions. Where the file system has no O_TMPFILE, a temporary "."-file
// and a rename serve for new files too. A file dropped before Commit removes
// only its own temporary file: a final name is never unlinked or truncated,
// so a file another run completed meanwhile stays.
//
// Create checks the target at once, so that a writer can say so before it
// writes anything else. TryWriteWhole, for a writer that says nothing between
// starting its file and completing it, checks the target when the finished
// file is linked under its name, with the same rules and the same answers,
// which spares a stat() of every new file.
//
// The run's own files are never replaced through it: the data file, under
// any of its names, known by device and inode while it is open, and every
// file written through this one, known by a fingerprint of what tells it
// apart from a file that later reuses its inode number.
//
// A temporary name that would make the path longer than the system takes
// is made relative to the target's directory, open for the purpose.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/disk_file_system_fingerprints.h"
#include "platform/file_system.h"

namespace polydiv {

class DiskFileSystem : public FileSystem {
 public:
  struct Options {
    // Every new file is written under a temporary "."-name and renamed into
    // place, as on a file system without O_TMPFILE.
    bool named_temporaries = false;
    // A file written through this one is never replaced by a later one
    // (polydiv's outputs); without it the later one replaces it.
    bool keep_written = true;
  };

  DiskFileSystem() : DiskFileSystem(Options()) {}
  explicit DiskFileSystem(Options options) : options_(options) {}

  Opened OpenDataFile(const std::string& path) override;
  void KeepStandardInput() override;
  Started Create(std::string_view path) override;
  WriteResult TryWriteWhole(std::string_view path, std::string_view content) override;

 private:
  class File;

  // The data file, open as `fd`; nothing where it is no regular file.
  void KeepDataFile(int fd);
  // Why the existing file `path` of status `st` must not be replaced;
  // nullptr when it may be.
  const char* RefusalOf(const std::string& path, const struct stat& st) const noexcept;
  // A file complete under its name, of this fingerprint.
  void NoteWritten(std::uint64_t fingerprint) noexcept;
  // A "."-name for a temporary file beside the file named `base` that no
  // other file of this process uses and that fits the file system's limit of
  // a name however long `base`.
  std::string TemporaryName(std::string_view base);
  // Gives the anonymous file `fd` the name `name` in the directory `dir`.
  bool LinkAnonymous(int fd, int dir, const std::string& name) noexcept;

  Options options_;
  unsigned temporaries_ = 0;
  // The kernel refused linkat(AT_EMPTY_PATH) once: /proc from then on.
  bool empty_path_refused_ = false;
  bool has_data_file_ = false;
  struct {
    dev_t device;
    ino_t inode;
  } data_file_{};
  FileFingerprints written_;
  // Every data file the run opened, the last one among them.
  FileFingerprints read_;
};

}  // namespace polydiv
