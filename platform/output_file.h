// OutputFile: one output file (.PRN, .EKA), never left half-written.
//
// Create makes sure the target can be written and reports failure as a result,
// not a stop. The content is collected in memory and written in one go by
// Commit. A new file is created directly under its name; an existing file is
// replaced through a temporary file in the same directory, renamed over it at
// Commit. An OutputFile destroyed before Commit (a runtime error, Ctrl-C)
// removes whatever Create made, so the target keeps its old bytes or stays
// absent.
#pragma once

#include <string>
#include <string_view>

namespace polydiv {

class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // False when the target cannot be created or replaced (missing directory,
  // no permission, a directory of that name).
  bool Create(std::string_view path);

  void Write(std::string_view bytes) { content_.append(bytes); }
  void WriteLine(std::string_view bytes) {
    content_.append(bytes);
    content_.append("\r\n");
  }

  // Writes the content and closes the file; a failure removes the file and is
  // runtime error 101.
  void Commit();

 private:
  void Discard() noexcept;

  int fd_ = -1;
  std::string target_;
  std::string temporary_;  // empty when the target is written directly
  std::string content_;
};

}  // namespace polydiv
