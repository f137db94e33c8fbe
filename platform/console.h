// Console: the program's one way to talk to the user. Texts are bytes in the
// DOS code page 865 (the program's own texts) or bytes exactly as a data file
// or the user gave them; a line end is always EndLine, never a byte in the
// text, so an implementation can render every byte of a text safely.
//
// Every operation first checks for a pending Ctrl-C and then throws
// Interrupted; a failing write throws RuntimeError 101, a failing read 100.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/runtime_error.h"
#include "platform/byte_source.h"
#include "platform/interrupt.h"

namespace polydiv {

// The program's name at the head of its lines on standard error.
inline constexpr std::string_view kProgramName = "polydiv";

class Console {
 public:
  static constexpr int kEndOfInput = -1;
  // A function, cursor or Alt key arrives as one key with this code.
  static constexpr int kExtendedKey = 0;

  virtual ~Console() = default;

  // Writes text without a line end.
  virtual void Write(std::string_view text) = 0;
  virtual void EndLine() = 0;
  void WriteLine(std::string_view text) {
    Write(text);
    EndLine();
  }

  // Reads one line in the terminal's normal editing mode with echo and without
  // its line end ("\n" or "\r\n"); nullopt at the end of input.
  virtual std::optional<std::string> ReadLine() = 0;

  // Waits, while a plot is shown, for the Enter that closes it or the end of
  // input. On a terminal the keys typed before it are dropped first, so only
  // an Enter typed while it is shown counts, and `resized` is called once at the
  // start and then each time the window changes its size, so it must do
  // nothing for a window that kept its size. Elsewhere it reads one line.
  // The wait never takes a line of the data: with the data on standard input
  // it reads the terminal (see TerminalConsole).
  virtual void WaitForEnter(const std::function<void()>& resized) {
    (void)resized;
    ReadLine();
  }

  // Reads one key without echo: its code 0..255, kExtendedKey for an escape
  // sequence, 27 for Esc alone, kEndOfInput at the end of input.
  virtual int ReadKey() = 0;

  // Standard input as the stream of bytes of the data file; shares its
  // buffer with ReadLine and ReadKey. From then on a plot's wait leaves it
  // to the data.
  virtual ByteSource& DataFromStandardInput() = 0;

  // Writes out everything buffered.
  virtual void Flush() = 0;

  // After Interrupted has unwound the run: writes "^C" and a line end (only
  // the line end where the terminal has echoed "^C" itself) and restores the
  // terminal.
  virtual void ReportInterrupt() {
    Write("^C");
    EndLine();
    Flush();
  }

  // True once writing to standard output has failed: the runtime error line
  // then goes to standard error.
  virtual bool OutputFailed() const { return false; }

  // Says on standard error what failed and why, "polydiv: PATH: REASON",
  // beside the console's own line about it; `path` is the whole path as
  // tried, a place in the data file ("models.dat:7", with a warning as
  // the reason), or empty for a failure of no file ("polydiv: REASON").
  // What the console wrote before comes first.
  virtual void ReportFailure(std::string_view path, std::string_view reason) = 0;

  // Where standard output has failed: `line` (a runtime error's), then the
  // failure line of `cause` where there is one, on standard error, with
  // nothing of the console before them.
  virtual void ReportWithoutOutput(std::string_view line, const FailureCause& cause) = 0;
};

}  // namespace polydiv
