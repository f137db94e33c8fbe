// OutputFile: one output file (.PRN, .EKA, a plot's PNG), never seen
// half-written.
//
// Create makes sure the target can be written and reports failure as a result,
// not a stop. The content is collected in memory and written in one go by
// Commit. A new file is written anonymously (O_TMPFILE) and linked under its
// name once complete; an existing file is replaced by renaming a complete
// temporary "."-file of the same directory over it, with the old file's
// permissions. Where the file system has no O_TMPFILE, a temporary "."-file
// and a rename serve for new files too. An OutputFile destroyed before Commit
// (a runtime error, a stop signal) removes only its own temporary file: a
// final name is never unlinked or truncated, so a file another run completed
// meanwhile stays.
//
// A writer that writes nothing else (no console line) between starting its
// file and completing it uses the one-shot form, WriteWhole: there the target
// is checked when the finished file is linked under its name, with the same
// rules and the same answers, which spares a stat() of every new file.
//
// A file that is not created comes with its reason, for standard error: the
// system's (strerror), or one of the run's own rules (RunFiles).
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <unordered_set>

namespace polydiv {

// The files of a run that its outputs never replace: the data file it reads
// (by device and inode, so under any of its names) and every file it wrote.
// While one lives, every OutputFile keeps to it; without one there are no
// such rules.
class RunFiles {
 public:
  RunFiles();
  ~RunFiles();
  RunFiles(const RunFiles&) = delete;
  RunFiles& operator=(const RunFiles&) = delete;

  // The data file, open as `fd`; nothing where it is no regular file.
  void KeepDataFile(int fd);
  // A file the run completed.
  void NoteWritten(dev_t device, ino_t inode);
  // Why the file of `device` and `inode` must not be replaced; nullptr when
  // it may be.
  const char* RefusalOf(dev_t device, ino_t inode) const;

  // The one living now, or nullptr.
  static RunFiles* Current();

 private:
  struct Id {
    dev_t device;
    ino_t inode;
    friend bool operator==(const Id&, const Id&) = default;
  };
  struct IdHash {
    std::size_t operator()(const Id& id) const noexcept {
      return std::hash<ino_t>()(id.inode) ^ (std::hash<dev_t>()(id.device) << 1);
    }
  };

  bool has_data_file_ = false;
  Id data_file_{};
  std::unordered_set<Id, IdHash> written_;
  RunFiles* outer_;
};

class OutputFile {
 public:
  enum class Outcome {
    kWritten,
    kNotCreated,  // the target cannot be created or replaced, as Create says
    kFailed,      // the content could not be written or put under its name
  };
  // Why a file was not written: the system's error, or a rule of the run's.
  class Reason {
   public:
    Reason() = default;
    static Reason System(int error) noexcept { return Reason(error, nullptr); }
    static Reason Rule(const char* text) noexcept { return Reason(0, text); }
    // strerror's text, or the rule's.
    std::string Text() const;

   private:
    Reason(int error, const char* rule) noexcept : error_(error), rule_(rule) {}
    int error_ = 0;
    const char* rule_ = nullptr;
  };
  // How writing a file ended, with the reason where it was not written.
  struct Result {
    Outcome outcome = Outcome::kWritten;
    Reason reason;
    bool written() const { return outcome == Outcome::kWritten; }
  };

  OutputFile() = default;
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // False when the target cannot be created or replaced: a name the file
  // system refuses (too long, a NUL byte), a missing directory, no
  // permission, a directory of that name, a file the run must keep
  // (RunFiles). reason() says why.
  bool Create(std::string_view path);
  // Why the last Create or commit did not write the file.
  const Reason& reason() const { return reason_; }

  void Write(std::string_view bytes) { content_.append(bytes); }
  void WriteLine(std::string_view bytes) {
    content_.append(bytes);
    content_.append("\r\n");
  }

  // Writes the content and puts the file under its name; anything but
  // kWritten leaves the target as it was. A replacement the system refuses
  // (a sticky directory's file of another user, a mount point) is
  // kNotCreated.
  Result TryCommit() noexcept;
  // TryCommit; false when not created, a failure to write being runtime
  // error 101 with the path and the reason.
  bool Commit();

  // The whole file at once: what Create, Write and TryCommit give, with the
  // target checked last; where the file system has no O_TMPFILE, first.
  static Result TryWriteWhole(std::string_view path, std::string_view content);
  // TryWriteWhole, a failure to write being runtime error 101 with the path
  // and the reason.
  static Result WriteWhole(std::string_view path, std::string_view content);

  // Tests only: act as on a file system without O_TMPFILE.
  static void ForceTemporaryNames(bool force);

 private:
  enum class Opened { kYes, kRefused, kUnsupported };

  bool CheckTarget() noexcept;
  Opened OpenAnonymous() noexcept;
  bool OpenTemporaryName();
  bool LinkAnonymous(const std::string& name) const noexcept;
  Outcome Finish(std::string_view content) noexcept;
  Outcome Put(std::string_view content) noexcept;
  bool CloseFile() noexcept;
  void Discard() noexcept;
  // Notes why, and answers false or the outcome, so that a step can end with it.
  bool Refuse(Reason reason) noexcept;
  Outcome NotCreated(int error) noexcept;
  Outcome Failed(int error) noexcept;
  // The file complete under its name, noted for the run.
  Outcome Written(dev_t device, ino_t inode) noexcept;

  int fd_ = -1;
  bool anonymous_ = false;  // fd_ is an O_TMPFILE file without a name yet
  bool replacing_ = false;  // the target existed when checked
  bool deferred_ = false;   // the target is checked only when linked
  mode_t mode_ = 0;         // the permissions of the file replaced
  std::string target_;
  std::string temporary_;  // the "."-name written, when there is one
  std::string content_;
  Reason reason_;
};

}  // namespace polydiv
