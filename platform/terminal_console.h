// TerminalConsole: the Console on standard input and output. Output gathers
// in one buffer and goes out in large blocks, before every read and at the
// end; it is rendered for the user's locale (code_page_865.h). A key is read in
// non-canonical mode without echo, an escape sequence as one key. The
// terminal settings found at start-up are brought back on every way out.
//
// A plot's wait for Enter never reads the data. With the data on a standard
// input that is no terminal it reads the controlling terminal, or does not
// wait where there is none; with the data typed at the terminal only an
// empty line is its Enter, and anything else is left to the data. Where the
// plot is not shown on the terminal the wait reads, the hint "Tryk Enter"
// goes to standard error when that is a terminal. Bytes that the terminal
// surface read off a terminal the data are typed at come back to the data
// (TypeAhead).
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/code_page_865.h"
#include "platform/console.h"
#include "platform/diagnostics.h"
#include "platform/fd_byte_source.h"
#include "platform/fd_write.h"
#include "platform/terminal_settings.h"
#include "platform/type_ahead.h"

namespace polydiv {

class TerminalConsole : public Console, public TypeAhead {
 public:
  // Output is written once this much has gathered.
  static constexpr std::size_t kBlockSize = kIoBlockSize;
  // ReadLine keeps this many bytes of a line and skips the rest of it, so
  // that endless input without a line end cannot fill the memory.
  static constexpr std::size_t kLineLimit = 4096;
  // An escape sequence's bytes arrive together; Esc alone has none after it
  // within this time.
  static constexpr int kSequenceGapMs = 30;

  // On file descriptors 0, 1 and 2, rendered for the locale of the process's
  // environment and for what standard output and standard error each are;
  // the controlling terminal (/dev/tty) is opened where standard input is no
  // terminal.
  TerminalConsole();
  // The same, for the locale of `env`.
  explicit TerminalConsole(const Environment& env);
  // `error_fd` takes the lines of ReportFailure and the hint; `terminal` is
  // the terminal a plot's wait reads when the data come from an input that is
  // no terminal (-1 for none); it stays owned by the caller.
  TerminalConsole(int input_fd, int output_fd, Rendering rendering, int error_fd = 2,
                  int terminal = -1);
  // Restores the terminal and writes what is buffered (errors ignored).
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  void Write(std::string_view text) override;
  void EndLine() override;
  std::optional<std::string> ReadLine() override;
  int ReadKey() override;
  void WaitForEnter(const std::function<void()>& resized) override;
  ByteSource& DataFromStandardInput() override;
  void Flush() override;

  // Later output is dropped once a write has failed.
  bool OutputFailed() const override { return output_failed_; }

  // Writes out the console first, so that on a terminal the line stands
  // after the console's own.
  void ReportFailure(std::string_view path, std::string_view reason) override;
  void ReportWithoutOutput(std::string_view line, const FailureCause& cause) override;

  // The terminal a plot's keys come from: standard input where it is a
  // terminal, else the controlling terminal, else standard input.
  int KeyTerminal() const;
  // The descriptor the plots are shown on, -1 while they are shown nowhere;
  // a wait on another terminal writes the hint.
  void ShowPlotsOn(int fd) { plots_fd_ = fd; }

  // True once the data are read from standard input, where that is the
  // terminal `fd`.
  bool TypedAheadIsData(int fd) const override;
  // The bytes go to the data, after those read from standard input already.
  void GiveBackTypedAhead(std::string_view bytes) override { input_.GiveBack(bytes); }

  // "^C" and a line end, only the line end after a Ctrl-C that the terminal
  // echoed itself, nothing after SIGTERM or SIGHUP; then the terminal is
  // restored and the buffer goes out. Errors are ignored: the run ends anyway.
  void ReportInterrupt() noexcept override;

  // Brings back the terminal settings of start-up; harmless when repeated.
  void RestoreTerminal() noexcept;

 private:
  // Standard input, which writes out the console's output before it waits,
  // so that whatever was asked shows while the user types.
  class Input : public FdByteSource {
   public:
    Input(int fd, std::string_view name, TerminalConsole& console)
        : FdByteSource(fd, name), console_(console) {}

   protected:
    void BeforeWait() override { console_.Flush(); }

   private:
    TerminalConsole& console_;
  };

  TerminalConsole(int input_fd, int output_fd, Rendering rendering, int error_fd,
                  Rendering error_rendering, int terminal, bool owns_terminal);
  void WritePending(bool finishing);
  int ReadEscapeSequence();
  void SkipControlSequence();
  // The wait for Enter on the terminal `fd`, read through `source`. `data`:
  // the data are typed there, so nothing typed is dropped and only an empty
  // line is taken.
  void WaitOnTerminal(Input& source, int fd, bool data, const std::function<void()>& resized);

  int input_fd_;
  int output_fd_;
  int error_fd_;
  Rendering rendering_;
  Diagnostics diagnostics_;
  Input input_;
  std::string pending_;
  bool output_failed_ = false;
  TerminalSettings original_settings_;
  bool input_is_terminal_;
  bool data_from_input_ = false;
  int plots_fd_ = -1;
  // The controlling terminal, for the wait when the data are on standard input.
  int terminal_fd_;
  bool owns_terminal_;
  std::unique_ptr<Input> terminal_input_;
};

}  // namespace polydiv
