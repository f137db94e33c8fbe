#include "platform/terminal_console.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

#include "common/runtime_error.h"
#include "common/texts.h"
#include "platform/diagnostics.h"
#include "platform/fd_write.h"
#include "platform/interrupt.h"

namespace polydiv {
namespace {

constexpr int kEscape = 27;

// The terminal in key mode for one key: no line editing, no echo, a read
// returns as soon as one byte is there. Signals stay on, so Ctrl-C still
// interrupts. The settings before are put back when the key has been read.
class KeyMode {
 public:
  explicit KeyMode(int fd) : before_(fd) {
    if (!before_.saved()) return;
    termios keys = before_.original();
    keys.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    keys.c_cc[VMIN] = 1;
    keys.c_cc[VTIME] = 0;
    before_.Change(keys);
  }

 private:
  TerminalSettings before_;
};

// One line of `source` without its line end; the first kLineLimit bytes
// are kept.
std::optional<std::string> ReadLineFrom(ByteSource& source) {
  int byte = source.Get();
  if (byte == ByteSource::kEnd) return std::nullopt;
  std::string line;
  std::size_t length = 0;
  while (byte != ByteSource::kEnd && byte != '\n') {
    if (length < TerminalConsole::kLineLimit) line += static_cast<char>(byte);
    ++length;
    byte = source.Get();
  }
  if (byte == '\n' && length <= TerminalConsole::kLineLimit && !line.empty() &&
      line.back() == '\r') {
    line.pop_back();
  }
  return line;
}

// The terminal a plot's wait reads when standard input is not one; -1 for a
// process without a controlling terminal.
int OpenControllingTerminal(int input_fd) {
  if (isatty(input_fd) != 0) return -1;
  return ::open("/dev/tty", O_RDONLY | O_NOCTTY | O_CLOEXEC);
}

}  // namespace

TerminalConsole::TerminalConsole() : TerminalConsole(Environment::OfProcess()) {}

TerminalConsole::TerminalConsole(const Environment& env)
    : TerminalConsole(STDIN_FILENO, STDOUT_FILENO, RenderingFor(env, DestinationOf(STDOUT_FILENO)),
                      STDERR_FILENO, RenderingFor(env, DestinationOf(STDERR_FILENO)),
                      OpenControllingTerminal(STDIN_FILENO), /*owns_terminal=*/true) {}

TerminalConsole::TerminalConsole(int input_fd, int output_fd, Rendering rendering, int error_fd,
                                 int terminal)
    : TerminalConsole(input_fd, output_fd, rendering, error_fd, rendering, terminal,
                      /*owns_terminal=*/false) {}

TerminalConsole::TerminalConsole(int input_fd, int output_fd, Rendering rendering, int error_fd,
                                 Rendering error_rendering, int terminal, bool owns_terminal)
    : input_fd_(input_fd),
      output_fd_(output_fd),
      error_fd_(error_fd),
      rendering_(rendering),
      diagnostics_(kProgramName, error_fd, error_rendering),
      input_(input_fd, kStandardInputName, *this),
      original_settings_(input_fd),
      input_is_terminal_(isatty(input_fd) != 0 && original_settings_.saved()),
      terminal_fd_(terminal),
      owns_terminal_(owns_terminal) {
  pending_.reserve(kBlockSize);
  if (terminal_fd_ >= 0) terminal_input_ = std::make_unique<Input>(terminal_fd_, "/dev/tty", *this);
  // A Ctrl-C echoed by the terminal shows where the output shows.
  WatchTerminalEcho(isatty(output_fd_) != 0 ? output_fd_ : -1);
}

TerminalConsole::~TerminalConsole() {
  // The settings first, so the terminal is as it was when the last line shows.
  RestoreTerminal();
  try {
    WritePending(/*finishing=*/true);
  } catch (...) {
  }
  if (owns_terminal_ && terminal_fd_ >= 0) ::close(terminal_fd_);
}

void TerminalConsole::Write(std::string_view text) {
  CheckInterrupt();
  if (output_failed_) return;
  Render(text, rendering_, pending_);
  if (pending_.size() >= kBlockSize) WritePending(/*finishing=*/false);
}

void TerminalConsole::EndLine() {
  CheckInterrupt();
  if (output_failed_) return;
  pending_ += '\n';
  if (pending_.size() >= kBlockSize) WritePending(/*finishing=*/false);
}

void TerminalConsole::Flush() {
  CheckInterrupt();
  WritePending(/*finishing=*/false);
}

// Writes out the buffer. A stop signal ends the writing at once, so that a
// stalled reader cannot hold the program; when finishing after one, the rest
// is given up once the stop's grace time is over.
void TerminalConsole::WritePending(bool finishing) {
  if (output_failed_) pending_.clear();
  const WriteOutcome outcome =
      WriteAll(output_fd_, pending_, finishing ? StopRule::kStopAfterGrace : StopRule::kStopAtOnce);
  if (outcome.end == WriteOutcome::End::kStopped && !finishing) {
    pending_.erase(0, outcome.written);
    CheckInterrupt();
  }
  if (outcome.end == WriteOutcome::End::kFailed) {
    const int error = errno;
    output_failed_ = true;
    pending_.clear();
    RaiseRuntimeError(kWriteError, {std::string(kStandardOutputName), SystemReason(error)});
  }
  pending_.clear();
}

std::optional<std::string> TerminalConsole::ReadLine() {
  Flush();
  ErrorLocation location("ReadLine");
  return ReadLineFrom(input_);
}

int TerminalConsole::ReadKey() {
  if (!input_is_terminal_) {
    Flush();
    ErrorLocation location("ReadKey");
    const int byte = input_.Get();
    return byte == ByteSource::kEnd ? kEndOfInput : byte;
  }
  // Echo is off before the prompt goes out, so a key typed the moment the
  // prompt appears is not echoed by the terminal.
  KeyMode key_mode(input_fd_);
  Flush();
  ErrorLocation location("ReadKey");
  const int byte = input_.Get();
  if (byte == ByteSource::kEnd) return kEndOfInput;
  return byte == kEscape ? ReadEscapeSequence() : byte;
}

// After an ESC: Esc alone when nothing follows at once, else a function,
// cursor or Alt key, whose whole sequence is taken so that none of its bytes
// is read as a key of its own.
int TerminalConsole::ReadEscapeSequence() {
  if (!input_.WaitForByte(kSequenceGapMs)) return kEscape;
  int next = input_.Get();
  // Alt with a function or cursor key puts one more ESC in front.
  if (next == kEscape && input_.WaitForByte(kSequenceGapMs)) next = input_.Get();
  if (next == '[') {
    SkipControlSequence();
  } else if (next == 'O' && input_.WaitForByte(kSequenceGapMs)) {
    input_.Get();
  }
  return next == ByteSource::kEnd ? kEscape : kExtendedKey;
}

// The rest of ESC [: parameter and intermediate bytes, then one final byte.
void TerminalConsole::SkipControlSequence() {
  if (!input_.WaitForByte(kSequenceGapMs)) return;
  // The Linux console sends F1-F5 as ESC [ [ A to ESC [ [ E.
  if (input_.Peek() == '[') {
    input_.Get();
    if (input_.WaitForByte(kSequenceGapMs)) input_.Get();
    return;
  }
  do {
    const int byte = input_.Peek();
    if (byte >= 0x20 && byte <= 0x3F) {
      input_.Get();
      continue;
    }
    if (byte >= 0x40 && byte <= 0x7E) input_.Get();
    return;
  } while (input_.WaitForByte(kSequenceGapMs));
}

ByteSource& TerminalConsole::DataFromStandardInput() {
  CheckInterrupt();
  data_from_input_ = true;
  return input_;
}

void TerminalConsole::ReportFailure(std::string_view path, std::string_view reason) {
  Flush();
  if (path.empty()) {
    diagnostics_.Report(reason);
  } else {
    diagnostics_.ReportFailure(path, reason);
  }
}

void TerminalConsole::ReportWithoutOutput(std::string_view line, const FailureCause& cause) {
  diagnostics_.ReportRuntimeError(line, cause);
}

int TerminalConsole::KeyTerminal() const {
  return input_is_terminal_ || terminal_fd_ < 0 ? input_fd_ : terminal_fd_;
}

bool TerminalConsole::TypedAheadIsData(int fd) const {
  return data_from_input_ && input_is_terminal_ && SameTerminal(fd, input_fd_);
}

void TerminalConsole::ReportInterrupt() noexcept {
  const int signal_number = PendingSignal();
  if (signal_number == SIGINT || signal_number == 0) {
    if (!output_failed_ && !InterruptEchoed()) pending_ += "^C";
    if (!output_failed_) pending_ += '\n';
  }
  RestoreTerminal();
  try {
    WritePending(/*finishing=*/true);
  } catch (...) {
  }
}

void TerminalConsole::RestoreTerminal() noexcept { original_settings_.Restore(); }

namespace {

volatile std::sig_atomic_t window_resized = 0;

void OnWindowChange(int) { window_resized = 1; }

// Notes SIGWINCH while it lives; the disposition from before is back after.
class WindowWatch {
 public:
  WindowWatch() {
    struct sigaction action = {};
    action.sa_handler = OnWindowChange;
    sigemptyset(&action.sa_mask);
    sigaction(SIGWINCH, &action, &previous_);
    window_resized = 0;
  }
  ~WindowWatch() { sigaction(SIGWINCH, &previous_, nullptr); }
  WindowWatch(const WindowWatch&) = delete;
  WindowWatch& operator=(const WindowWatch&) = delete;

 private:
  struct sigaction previous_ = {};
};

// How often the wait looks whether the window changed; the signal itself
// ends a wait early.
constexpr int kResizeCheckMs = 50;

}  // namespace

void TerminalConsole::WaitForEnter(const std::function<void()>& resized) {
  if (input_is_terminal_) {
    WaitOnTerminal(input_, input_fd_, /*data=*/data_from_input_, resized);
  } else if (!data_from_input_) {
    ReadLine();
  } else if (terminal_input_) {
    WaitOnTerminal(*terminal_input_, terminal_fd_, /*data=*/false, resized);
  } else {
    Flush();  // nobody to press Enter: the run goes on
  }
}

void TerminalConsole::WaitOnTerminal(Input& source, int fd, bool data,
                                     const std::function<void()>& resized) {
  Flush();
  ErrorLocation location("ReadLine");
  // Data typed ahead were not typed for the plot: they stay data, and the
  // run goes on at once.
  if (data && source.WaitForByte(0)) return;
  WindowWatch watch;
  if (!data) {
    // Keys typed before the plot appeared, in the buffer and in the terminal.
    while (source.Buffered() > 0) source.Get();
    tcflush(fd, TCIFLUSH);
  }
  // Where the plot is not shown on this terminal, the user is told what the
  // run waits for, once an Enter would count; the hint is plain text, for
  // any terminal.
  const bool hint = !SameTerminal(fd, plots_fd_) && isatty(error_fd_) != 0;
  if (hint) WriteAll(error_fd_, texts::kPressEnter.text(), StopRule::kStopAtOnce);
  // A change between the painting and the watch sent its signal to nobody.
  resized();
  // In the terminal's line mode the input becomes readable with a whole line.
  while (!source.WaitForByte(kResizeCheckMs)) {
    if (window_resized != 0) {
      window_resized = 0;
      resized();
    }
  }
  bool line_ended = true;
  if (!data) {
    line_ended = ReadLineFrom(source).has_value();
  } else if (source.Peek() == '\n') {
    source.Get();  // the Enter; a line of data stays for the data
  } else {
    line_ended = source.Peek() != ByteSource::kEnd;
  }
  // The echo of the Enter ends the hint's line; the end of input does not.
  if (hint && !line_ended) WriteAll(error_fd_, "\n", StopRule::kStopAtOnce);
}

}  // namespace polydiv
