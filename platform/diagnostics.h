// How both programs speak on standard error. A failure is named in the usual
// form of a Unix program, "polydiv: out/ar2.PRN: No such file or directory",
// with the path whole as tried. The path, like any value a line names, comes
// from the user or the data, so every line is shown as the console shows
// text, and no byte of it acts on a terminal.
#pragma once

#include <string>
#include <string_view>

#include "common/runtime_error.h"
#include "platform/code_page_865.h"

namespace polydiv {

// How the standard streams are named where a failure names its path.
inline constexpr std::string_view kStandardInputName = "(standard input)";
inline constexpr std::string_view kStandardOutputName = "(standard output)";

// "PROGRAM: PATH: REASON", bytes in code page 865 without a line end.
std::string FailureLine(std::string_view program, std::string_view path, std::string_view reason);

// The system's reason for the errno value `error`, as strerror gives it.
std::string SystemReason(int error);

// The one writer of a program's lines on standard error: each call in one
// write, rendered for the locale. A standard error that takes nothing
// changes nothing: the run goes on, or ends, as it would.
class Diagnostics {
 public:
  Diagnostics(std::string_view program, int fd, Rendering rendering)
      : program_(program), fd_(fd), rendering_(rendering) {}

  // "PROGRAM: MESSAGE".
  void Report(std::string_view message) const;
  // "PROGRAM: PATH: REASON".
  void ReportFailure(std::string_view path, std::string_view reason) const;
  // Lines of the program's own (the usage, a runtime error's line), each
  // ended by "\n".
  void WriteLines(std::string_view lines) const;
  // One line, rendered whole (a line end in a name it holds is shown, not
  // obeyed), then "\n".
  void WriteLine(std::string_view line) const;
  // A runtime error where standard output cannot take it: its line, then
  // what it was about ("PROGRAM: PATH: REASON", or "PROGRAM: REASON" where it
  // names no path).
  void ReportRuntimeError(std::string_view line, const FailureCause& cause) const;

 private:
  std::string program_;
  int fd_;
  Rendering rendering_;
};

}  // namespace polydiv
