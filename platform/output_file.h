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
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace polydiv {

class OutputFile {
 public:
  enum class Outcome {
    kWritten,
    kNotCreated,  // the target cannot be created or replaced, as Create says
    kFailed,      // the content could not be written or put under its name
  };

  OutputFile() = default;
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // False when the target cannot be created or replaced: a name the file
  // system refuses (too long, a NUL byte), a missing directory, no
  // permission, a directory of that name.
  bool Create(std::string_view path);

  void Write(std::string_view bytes) { content_.append(bytes); }
  void WriteLine(std::string_view bytes) {
    content_.append(bytes);
    content_.append("\r\n");
  }

  // Writes the content and puts the file under its name; false when that
  // fails, the target then as it was.
  bool TryCommit() noexcept;
  // TryCommit, a failure being runtime error 101.
  void Commit();

  // The whole file at once: what Create, Write and TryCommit give, with the
  // target checked last; where the file system has no O_TMPFILE, first.
  static Outcome TryWriteWhole(std::string_view path, std::string_view content);
  // TryWriteWhole; false when not created, a failure to write being runtime
  // error 101.
  static bool WriteWhole(std::string_view path, std::string_view content);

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

  int fd_ = -1;
  bool anonymous_ = false;  // fd_ is an O_TMPFILE file without a name yet
  bool replacing_ = false;  // the target existed when checked
  bool deferred_ = false;   // the target is checked only when linked
  mode_t mode_ = 0;         // the permissions of the file replaced
  std::string target_;
  std::string temporary_;  // the "."-name written, when there is one
  std::string content_;
};

}  // namespace polydiv
