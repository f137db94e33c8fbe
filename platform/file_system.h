// FileSystem: the files of a run as the program reaches them, the data file
// it reads and the output files it writes (.PRN, .EKA, a plot's PNG). The
// real one is DiskFileSystem (platform/disk_file_system.h); behind this
// interface a whole run can be driven in memory.
//
// An output file is never seen half-written: its content is collected in
// memory and put under its name whole at Commit, or not at all; a file
// dropped before Commit (a runtime error, a stop signal) leaves nothing
// behind. Nothing a run reads or wrote is replaced by it: an output that is
// its data file, or a file it wrote earlier, is not created. A file that is
// not created comes with its reason, for standard error.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/byte_source.h"

namespace polydiv {

// Why a file was not read or written: the system's error, or one of the
// run's own rules.
class FileReason {
 public:
  FileReason() = default;
  static FileReason System(int error) noexcept { return FileReason(error, nullptr); }
  static FileReason Rule(const char* text) noexcept { return FileReason(0, text); }
  // strerror's text, or the rule's.
  std::string Text() const;
  // The system's errno value; 0 for a rule.
  int system_error() const { return error_; }

 private:
  FileReason(int error, const char* rule) noexcept : error_(error), rule_(rule) {}
  int error_ = 0;
  const char* rule_ = nullptr;
};

// How writing an output file ended, with the reason where it was not written.
struct WriteResult {
  enum class Outcome {
    kWritten,
    kNotCreated,  // the target cannot be created or replaced
    kFailed,      // the content could not be written or put under its name
  };
  Outcome outcome = Outcome::kWritten;
  FileReason reason;
  bool written() const { return outcome == Outcome::kWritten; }
};

// One output file being written: the content gathers in memory and goes
// under the file's name at Commit. Dropped before Commit, it leaves the
// target as it was.
class OutputFile {
 public:
  explicit OutputFile(std::string path) : path_(std::move(path)) {}
  virtual ~OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  const std::string& path() const { return path_; }
  void Write(std::string_view bytes) { content_.append(bytes); }
  void WriteLine(std::string_view bytes) {
    content_.append(bytes);
    content_.append("\r\n");
  }

  // Puts the content under the file's name; anything but kWritten leaves the
  // target as it was. A replacement the system refuses (a sticky directory's
  // file of another user, a mount point) is kNotCreated.
  virtual WriteResult TryCommit() noexcept = 0;
  // TryCommit, a failure to write being runtime error 101 with the path and
  // the reason; a second Commit is runtime error 103.
  WriteResult Commit();

 protected:
  const std::string& content() const { return content_; }

 private:
  std::string path_;
  std::string content_;
  bool committed_ = false;
};

class FileSystem {
 public:
  // The data file open for reading, or why it cannot be read.
  struct Opened {
    std::unique_ptr<ByteSource> source;  // nullptr when not opened
    FileReason reason;
  };
  // A file started for writing, or why it cannot be created.
  struct Started {
    std::unique_ptr<OutputFile> file;  // nullptr when not created
    FileReason reason;
  };

  virtual ~FileSystem() = default;

  // Opens the data file `path` for reading. A directory, a name with a NUL
  // byte and a file that cannot be read are not opened. No output replaces
  // the file opened, under whatever name it is reached.
  virtual Opened OpenDataFile(const std::string& path) = 0;
  // The data are read from standard input: where that is a file, no output
  // replaces it.
  virtual void KeepStandardInput() = 0;

  // Starts the output file `path` when it can be created or replaced: a name
  // the file system takes, in a directory that exists and may be written, no
  // directory of that name, no file the run must keep.
  virtual Started Create(std::string_view path) = 0;
  // The whole file at once: what Create, Write and TryCommit give, with the
  // target checked last.
  virtual WriteResult TryWriteWhole(std::string_view path, std::string_view content) = 0;
  // TryWriteWhole, a failure to write being runtime error 101 with the path
  // and the reason.
  WriteResult WriteWhole(std::string_view path, std::string_view content);
};

}  // namespace polydiv
