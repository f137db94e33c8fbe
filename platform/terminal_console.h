// TerminalConsole: the Console on standard input and output. Output gathers
// in one buffer and goes out in large blocks, before every read and at the
// end; it is rendered for the user's locale (code_page_865.h). A key is read in
// non-canonical mode without echo, an escape sequence as one key. The
// terminal settings found at start-up are brought back on every way out.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/code_page_865.h"
#include "platform/console.h"
#include "platform/fd_byte_source.h"
#include "platform/terminal_settings.h"

namespace polydiv {

class TerminalConsole : public Console {
 public:
  // Output is written once this much has gathered.
  static constexpr std::size_t kBlockSize = 64 * 1024;
  // ReadLine keeps this many bytes of a line and skips the rest of it, so
  // that endless input without a line end cannot fill the memory.
  static constexpr std::size_t kLineLimit = 4096;
  // An escape sequence's bytes arrive together; Esc alone has none after it
  // within this time.
  static constexpr int kSequenceGapMs = 30;

  // On file descriptors 0 and 1, rendered for the user's locale.
  TerminalConsole();
  TerminalConsole(int input_fd, int output_fd, Rendering rendering);
  // Writes what is buffered (errors ignored) and restores the terminal.
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  void Write(std::string_view text) override;
  void EndLine() override;
  std::optional<std::string> ReadLine() override;
  int ReadKey() override;
  void WaitForEnter(const std::function<void()>& resized) override;
  ByteSource& StandardInput() override;
  void Flush() override;

  // Later output is dropped once a write has failed.
  bool OutputFailed() const override { return output_failed_; }

  // "^C" and a line end, only the line end after a Ctrl-C that the terminal
  // echoed itself, nothing after SIGTERM or SIGHUP; then the buffer goes out
  // and the terminal is restored. Errors are ignored: the run ends anyway.
  void ReportInterrupt() noexcept override;

  // Brings back the terminal settings of start-up; harmless when repeated.
  void RestoreTerminal() noexcept;

 private:
  // Standard input, which writes out the console's output before it waits,
  // so that whatever was asked shows while the user types.
  class Input : public FdByteSource {
   public:
    Input(int fd, TerminalConsole& console) : FdByteSource(fd), console_(console) {}

   protected:
    void BeforeWait() override { console_.Flush(); }

   private:
    TerminalConsole& console_;
  };

  void WritePending(bool finishing);
  int ReadEscapeSequence();
  void SkipControlSequence();

  int input_fd_;
  int output_fd_;
  Rendering rendering_;
  Input input_;
  std::string pending_;
  bool output_failed_ = false;
  TerminalSettings original_settings_;
  bool input_is_terminal_;
};

}  // namespace polydiv
