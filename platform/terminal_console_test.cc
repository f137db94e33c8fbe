#include "platform/terminal_console.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "common/runtime_error.h"
#include "platform/code_page_865.h"
#include "platform/environment.h"
#include "platform/interrupt.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/test_support.h"

namespace polydiv {
namespace {

using namespace std::string_literals;

std::string ReadToEnd(int fd) {
  std::string bytes;
  char block[65536];
  for (;;) {
    const ssize_t count = read(fd, block, sizeof block);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return bytes;
    bytes.append(block, static_cast<std::size_t>(count));
  }
}

TEST(TerminalConsoleTest, OutputOnAPipeIsByteExactAndWaitsForFlush) {
  Pipe input;
  Pipe output;
  TerminalConsole console(input.read_fd(), output.write_fd(), Rendering::kBytes);
  console.Write("Indtast navn p\x86 datafil: ");
  console.WriteLine("\x1b[2J\x7f\xff\xc2\x9b"s + '\0');
  console.EndLine();
  struct pollfd readable = {output.read_fd(), POLLIN, 0};
  EXPECT_EQ(poll(&readable, 1, 0), 0) << "written before the flush";
  console.Flush();
  output.CloseWrite();
  EXPECT_EQ(ReadToEnd(output.read_fd()),
            "Indtast navn p\x86 datafil: \x1b[2J\x7f\xff\xc2\x9b"s + '\0' + "\n\n");
}

TEST(TerminalConsoleTest, OutputGoesOutInLargeBlocks) {
  // A packet socket keeps the size of every write.
  int sockets[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET, 0, sockets), 0);
  auto received = std::async(std::launch::async, [&] {
    std::vector<std::string> writes;
    std::vector<char> packet(4 * TerminalConsole::kBlockSize);
    for (;;) {
      const ssize_t count = recv(sockets[0], packet.data(), packet.size(), 0);
      if (count <= 0) return writes;
      writes.emplace_back(packet.data(), static_cast<std::size_t>(count));
    }
  });
  std::string expected;
  {
    Pipe input;
    TerminalConsole console(input.read_fd(), sockets[1], Rendering::kBytes);
    for (int k = 0; k < 20000; ++k) {
      const std::string line = "B^" + std::to_string(k) + " 0.5000000";
      console.Write(line.substr(0, 3));
      console.WriteLine(line.substr(3));
      expected += line + "\n";
    }
  }
  shutdown(sockets[1], SHUT_WR);
  const std::vector<std::string> writes = received.get();
  close(sockets[0]);
  close(sockets[1]);
  ASSERT_GE(writes.size(), 2u);
  std::string all;
  for (std::size_t i = 0; i < writes.size(); ++i) {
    if (i + 1 < writes.size()) {
      EXPECT_GE(writes[i].size(), TerminalConsole::kBlockSize);
    }
    all += writes[i];
  }
  EXPECT_EQ(all, expected);
}

TEST(TerminalConsoleTest, ClosedOutputIsRuntimeError101AndNoSignalDeath) {
  InstallSignalHandlers();
  Pipe input;
  Pipe output;
  output.CloseRead();
  TerminalConsole console(input.read_fd(), output.write_fd(), Rendering::kBytes);
  ErrorLocation location("WriteSpreadsheetFile");
  console.WriteLine(
      "Fil \x86"
      "bnet: ar1.PRN");
  EXPECT_FALSE(console.OutputFailed());
  try {
    console.Flush();
    ADD_FAILURE() << "no error";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.line(), "Runtime error 101 at WriteSpreadsheetFile.");
  }
  EXPECT_TRUE(console.OutputFailed());
  // Reported once; what follows is dropped.
  console.WriteLine("more");
  console.Flush();
}

TEST(TerminalConsoleTest, CtrlCEndsAWriteToAStalledReader) {
  Pipe progress;
  Pipe output;
  const pid_t child = StartChild([&] {
    output.CloseRead();
    InstallSignalHandlers();
    Pipe input;
    TerminalConsole console(input.read_fd(), output.write_fd(), Rendering::kBytes);
    if (write(progress.write_fd(), "w", 1) != 1) return 1;
    try {
      for (;;) console.WriteLine(std::string(1000, 'x'));
    } catch (const Interrupted& interrupted) {
      if (write(progress.write_fd(), "i", 1) != 1) return 1;
      return interrupted.exit_code() == 255 ? 0 : 3;
    }
  });
  char byte;
  ASSERT_EQ(read(progress.read_fd(), &byte, 1), 1);
  // Interrupt once the pipe is full and the child's write waits.
  const int capacity = fcntl(output.read_fd(), F_GETPIPE_SZ);
  int filled = 0;
  while (ioctl(output.read_fd(), FIONREAD, &filled) == 0 && filled < capacity) {
    std::this_thread::yield();
  }
  kill(child, SIGINT);
  // Nobody reads the output until the child has been interrupted.
  ASSERT_EQ(read(progress.read_fd(), &byte, 1), 1);
  EXPECT_EQ(byte, 'i');
  output.CloseWrite();
  ReadToEnd(output.read_fd());
  EXPECT_EQ(WaitForChild(child), 0);
}

std::vector<std::optional<std::string>> AllLines(const std::string& typed) {
  Pipe input;
  Pipe output;
  EXPECT_EQ(write(input.write_fd(), typed.data(), typed.size()),
            static_cast<ssize_t>(typed.size()));
  input.CloseWrite();
  TerminalConsole console(input.read_fd(), output.write_fd(), Rendering::kBytes);
  std::vector<std::optional<std::string>> lines;
  do {
    lines.push_back(console.ReadLine());
  } while (lines.back());
  return lines;
}

TEST(TerminalConsoleTest, ReadLineTable) {
  using Lines = std::vector<std::optional<std::string>>;
  const std::string long_line(TerminalConsole::kLineLimit + 10, 'x');
  const struct {
    std::string typed;
    Lines lines;
  } cases[] = {
      {.typed = "", .lines = {std::nullopt}},
      {.typed = "ar1.dat\n", .lines = {"ar1.dat", std::nullopt}},
      {.typed = "abc\r\nxyz\n", .lines = {"abc", "xyz", std::nullopt}},
      {.typed = "\n\r\n", .lines = {"", "", std::nullopt}},
      {.typed = "a\rb\n", .lines = {"a\rb", std::nullopt}},
      {.typed = "last", .lines = {"last", std::nullopt}},
      {.typed = "last\r", .lines = {"last\r", std::nullopt}},
      {.typed = long_line + "\r\nnext\n",
       .lines = {long_line.substr(0, TerminalConsole::kLineLimit), "next", std::nullopt}},
  };
  for (const auto& c : cases) EXPECT_EQ(AllLines(c.typed), c.lines) << c.typed.substr(0, 20);
}

TEST(TerminalConsoleTest, StandardInputGoesOnWhereReadLineStopped) {
  Pipe input;
  Pipe output;
  const std::string typed = "\n#OUTPUT=ar1\n";
  ASSERT_EQ(write(input.write_fd(), typed.data(), typed.size()),
            static_cast<ssize_t>(typed.size()));
  TerminalConsole console(input.read_fd(), output.write_fd(), Rendering::kBytes);
  EXPECT_EQ(console.ReadLine(), "");
  EXPECT_EQ(console.DataFromStandardInput().Get(), '#');
}

TEST(TerminalConsoleTest, OffATerminalEveryByteIsAKey) {
  Pipe input;
  Pipe output;
  ASSERT_EQ(write(input.write_fd(), "\x1b[A1\x00", 5), 5);
  input.CloseWrite();
  TerminalConsole console(input.read_fd(), output.write_fd(), Rendering::kBytes);
  for (const int key : {27, int{'['}, int{'A'}, int{'1'}, 0, Console::kEndOfInput}) {
    EXPECT_EQ(console.ReadKey(), key);
  }
}

bool ReadsKeys(const PseudoTerminal& terminal) {
  return (terminal.Settings().c_lflag & ICANON) == 0;
}

// Types keys once the console reads in key mode, as a person at the keyboard.
// A key that does not come in time fails the test, and the terminal hangs up
// so the read ends.
int TypeDuringReadKey(PseudoTerminal& terminal, TerminalConsole& console, std::string_view keys) {
  auto key = std::async(std::launch::async, [&] { return console.ReadKey(); });
  EXPECT_TRUE(WaitUntil([&] { return ReadsKeys(terminal); }, "the console to read a key"));
  terminal.Type(keys);
  if (key.wait_for(kWaitDeadline) != std::future_status::ready) {
    ADD_FAILURE() << "ReadKey did not return within the deadline after \"" << keys << "\"";
    terminal.HangUp();
  }
  return key.get();
}

TEST(TerminalConsoleTest, KeysOnATerminal) {
  const struct {
    std::string typed;
    int key;
  } cases[] = {
      {.typed = "1", .key = '1'},
      {.typed = "q", .key = 'q'},
      {.typed = "\x1b", .key = 27},
      {.typed = "\x1b[A", .key = Console::kExtendedKey},      // cursor up
      {.typed = "\x1b[1;5C", .key = Console::kExtendedKey},   // Ctrl + cursor right
      {.typed = "\x1b[15~", .key = Console::kExtendedKey},    // F5
      {.typed = "\x1bOP", .key = Console::kExtendedKey},      // F1
      {.typed = "\x1b[[A", .key = Console::kExtendedKey},     // F1 on the Linux console
      {.typed = "\x1b\x1b[B", .key = Console::kExtendedKey},  // Alt + cursor down
      {.typed = "\x1bx", .key = Console::kExtendedKey},       // Alt + x
  };
  PseudoTerminal terminal;
  const termios before = terminal.Settings();
  TerminalConsole console(terminal.fd(), terminal.fd(), Rendering::kUtf8);
  for (const auto& c : cases) {
    EXPECT_EQ(TypeDuringReadKey(terminal, console, c.typed), c.key) << c.typed;
    EXPECT_EQ(terminal.Settings().c_lflag, before.c_lflag) << "not restored after " << c.typed;
    // The whole sequence was one key: the next key is the next one typed.
    EXPECT_EQ(TypeDuringReadKey(terminal, console, "z"), 'z') << c.typed;
  }
  EXPECT_EQ(terminal.Shown(), "") << "echoed";
}

TEST(TerminalConsoleTest, LineOnATerminalIsEchoedAndRendered) {
  PseudoTerminal terminal;
  TerminalConsole console(terminal.fd(), terminal.fd(), Rendering::kUtf8);
  console.WriteLine("\x1b[2J \x86\xc3\xa6\xc2\x9b");
  console.Write("Indtast navn p\x86 datafil: ");
  console.Flush();
  terminal.Type("ar1.dat\r");
  EXPECT_EQ(console.ReadLine(), "ar1.dat");
  EXPECT_EQ(terminal.Shown(), "←[2J åæ┬ø\r\nIndtast navn på datafil: ar1.dat\r\n");
  terminal.Type("\x04");
  EXPECT_EQ(console.ReadLine(), std::nullopt);
}

TEST(TerminalConsoleTest, RestoreTerminalBringsBackTheStartSettings) {
  PseudoTerminal terminal;
  const termios before = terminal.Settings();
  {
    TerminalConsole console(terminal.fd(), terminal.fd(), Rendering::kUtf8);
    termios raw = before;
    cfmakeraw(&raw);
    ASSERT_EQ(tcsetattr(terminal.fd(), TCSANOW, &raw), 0);
    console.RestoreTerminal();
    EXPECT_EQ(terminal.Settings().c_lflag, before.c_lflag);
    console.RestoreTerminal();
    EXPECT_EQ(terminal.Settings().c_lflag, before.c_lflag);
    ASSERT_EQ(tcsetattr(terminal.fd(), TCSANOW, &raw), 0);
  }
  EXPECT_EQ(terminal.Settings().c_lflag, before.c_lflag) << "not restored at the end";
  EXPECT_EQ(terminal.Settings().c_oflag, before.c_oflag);
}

// Ctrl-C typed on the controlling terminal of a program that runs the
// console on it, while the program is at `step`. "^C" shows exactly once,
// whether the terminal echoed it or the program wrote it.
enum class Step { kReadKey, kReadLine, kWork };

struct CtrlCResult {
  std::string shown;
  int exit_code;
};

CtrlCResult TypeCtrlCDuring(Step step) {
  PseudoTerminal terminal;
  const pid_t child = StartChild([&] {
    terminal.BecomeControllingTerminal();
    InstallSignalHandlers();
    termios start{};
    tcgetattr(STDIN_FILENO, &start);
    int code = 1;
    {
      TerminalConsole console;
      try {
        console.Write("ready");
        console.Flush();
        if (step == Step::kReadKey) console.ReadKey();
        if (step == Step::kReadLine) console.ReadLine();
        while (!InterruptPending()) usleep(1000);
        console.Write("more");
      } catch (const Interrupted& interrupted) {
        console.ReportInterrupt();
        code = interrupted.exit_code();
      }
    }
    termios end{};
    tcgetattr(STDIN_FILENO, &end);
    const bool same = end.c_lflag == start.c_lflag && end.c_cc[VMIN] == start.c_cc[VMIN];
    const std::string_view verdict = same ? "restored\n" : "changed\n";
    if (write(STDOUT_FILENO, verdict.data(), verdict.size()) < 0) code = 2;
    return code;
  });
  EXPECT_TRUE(terminal.WaitFor("ready"));
  if (step == Step::kReadKey) {
    EXPECT_TRUE(WaitUntil([&] { return ReadsKeys(terminal); }, "the console to read a key"));
  }
  if (step == Step::kReadLine) {
    EXPECT_TRUE(WaitUntilProcess(
        child, [](const ProcessActivity& activity) { return activity.WaitsForInput(); },
        "to read a line"));
  }
  terminal.Type("\x03");
  const int exit_code = WaitForChild(child);
  return {.shown = terminal.CloseProgramSide(), .exit_code = exit_code};
}

TEST(TerminalConsoleTest, CtrlCEndsTheRunWithCaretCOnceAndTheTerminalRestored) {
  for (const Step step : {Step::kReadKey, Step::kReadLine, Step::kWork}) {
    const CtrlCResult result = TypeCtrlCDuring(step);
    EXPECT_EQ(result.shown, "ready^C\r\nrestored\r\n") << static_cast<int>(step);
    EXPECT_EQ(result.exit_code, 255) << static_cast<int>(step);
  }
}

// A failure's line on standard error stands after the console's own line,
// its path shown as the console shows text.
TEST(TerminalConsoleTest, AFailureIsNamedOnStandardErrorAfterTheConsolesLine) {
  Pipe input;
  Pipe output;
  Pipe error;
  TerminalConsole console(input.read_fd(), output.write_fd(), Rendering::kCodePage,
                          error.write_fd());
  console.WriteLine("Fejl i filnavn - ikke dannet <a\x1b.PRN>");
  console.ReportFailure("out/a\x1b.PRN", "No such file or directory");
  output.CloseWrite();
  error.CloseWrite();
  EXPECT_EQ(ReadToEnd(output.read_fd()), "Fejl i filnavn - ikke dannet <a?.PRN>\n");
  EXPECT_EQ(ReadToEnd(error.read_fd()), "polydiv: out/a?.PRN: No such file or directory\n");
}

// The console and its lines on standard error as the locale and what each
// stream is decide: a pipe or a file keeps the code page's bytes, a terminal
// of a locale that is not UTF-8 gets its own set, and no byte 0x80-0x9F
// reaches a terminal. The program's own "Rødder" (ø is 0x9B, CSI) and a
// data file's name that would set xterm's title through 8-bit controls.
TEST(TerminalConsoleTest, TheLocaleAndTheDestinationDecideTheBytes) {
  const std::string line =
      "R\x9b"
      "dder <a\x9d"
      "0;TITLE\x9c"
      "b\x1b.PRN>\t\x86";
  const struct {
    const char* locale;
    Destination destination;
    std::string shown;
  } cases[] = {
      {.locale = "C",
       .destination = Destination::kTerminal,
       .shown = "R?dder <a?0;TITLE?b?.PRN>\t?"},
      {.locale = "C",
       .destination = Destination::kPipeOrFile,
       .shown = "R\x9b"
                "dder <a\x9d"
                "0;TITLE\x9c"
                "b?.PRN>\t\x86"},
      {.locale = "POSIX",
       .destination = Destination::kTerminal,
       .shown = "R?dder <a?0;TITLE?b?.PRN>\t?"},
      {.locale = "da_DK.ISO-8859-1",
       .destination = Destination::kTerminal,
       .shown = "R\xf8"
                "dder <a\xd8"
                "0;TITLE\xa3"
                "b?.PRN>\t\xe5"},
      {.locale = "da_DK.ISO-8859-1",
       .destination = Destination::kPipeOrFile,
       .shown = "R\x9b"
                "dder <a\x9d"
                "0;TITLE\x9c"
                "b?.PRN>\t\x86"},
      {.locale = "da_DK.ISO-8859-15@euro",
       .destination = Destination::kTerminal,
       .shown = "R\xf8"
                "dder <a\xd8"
                "0;TITLE\xa3"
                "b?.PRN>\t\xe5"},
      {.locale = "C.UTF-8",
       .destination = Destination::kTerminal,
       .shown = "Rødder <aØ0;TITLE£b←.PRN>\tå"},
      {.locale = "C.UTF-8",
       .destination = Destination::kPipeOrFile,
       .shown = "Rødder <aØ0;TITLE£b←.PRN>\tå"},
  };
  for (const auto& c : cases) {
    const Environment env({std::string("LC_ALL=") + c.locale});
    Pipe input;
    std::string console_bytes;
    std::string error_bytes;
    if (c.destination == Destination::kTerminal) {
      PseudoTerminal terminal;
      ASSERT_EQ(DestinationOf(terminal.fd()), Destination::kTerminal);
      {
        TerminalConsole console(input.read_fd(), terminal.fd(),
                                RenderingFor(env, DestinationOf(terminal.fd())), terminal.fd());
        console.WriteLine(line);
        console.ReportFailure(line, "x");
      }
      const std::string shown = terminal.CloseProgramSide();
      const std::size_t end = shown.find("\r\n");
      console_bytes = shown.substr(0, end);
      error_bytes = shown.substr(end + 2);
      for (const char b : shown) {
        const auto byte = static_cast<unsigned char>(b);
        // UTF-8 has them only inside its characters.
        EXPECT_FALSE(byte >= 0x80 && byte < 0xA0 && std::string_view(c.locale) != "C.UTF-8")
            << c.locale << " " << int{byte};
      }
      EXPECT_EQ(error_bytes, "polydiv: " + c.shown + ": x\r\n") << c.locale;
    } else {
      Pipe output;
      Pipe error;
      ASSERT_EQ(DestinationOf(output.write_fd()), Destination::kPipeOrFile);
      {
        TerminalConsole console(input.read_fd(), output.write_fd(),
                                RenderingFor(env, DestinationOf(output.write_fd())),
                                error.write_fd());
        console.WriteLine(line);
        console.ReportFailure(line, "x");
      }
      output.CloseWrite();
      error.CloseWrite();
      console_bytes = ReadToEnd(output.read_fd());
      console_bytes.pop_back();
      EXPECT_EQ(ReadToEnd(error.read_fd()), "polydiv: " + c.shown + ": x\n") << c.locale;
    }
    EXPECT_EQ(console_bytes, c.shown) << c.locale;
  }
}

// Runs a plot's wait in the background; `Started` returns once it waits,
// after it dropped what was typed before.
class BackgroundWait {
 public:
  explicit BackgroundWait(TerminalConsole& console)
      : done_(std::async(std::launch::async,
                         [&] { console.WaitForEnter([this] { started_.set_value(); }); })) {}
  void Started() { started_.get_future().wait(); }
  void Ended() { done_.get(); }

 private:
  std::promise<void> started_;
  std::future<void> done_;
};

// With the data on a pipe the wait reads the controlling terminal: keys
// typed before it are dropped, an Enter ends it, the data stay whole, and
// the hint goes to standard error, a terminal, as plain text.
TEST(TerminalConsoleTest, WithTheDataOnAPipeTheWaitReadsTheTerminal) {
  Pipe input;
  Pipe output;
  PseudoTerminal terminal;
  const std::string data = "#OUTPUT=b\n";
  ASSERT_EQ(write(input.write_fd(), data.data(), data.size()), static_cast<ssize_t>(data.size()));
  TerminalConsole console(input.read_fd(), output.write_fd(), Rendering::kUtf8, terminal.fd(),
                          terminal.fd());
  EXPECT_EQ(console.KeyTerminal(), terminal.fd());
  ByteSource& stream = console.DataFromStandardInput();
  terminal.Type("typed before\n");
  // Its echo shows that the terminal holds the line.
  std::string echo;
  while (echo.size() < 14) echo += terminal.Shown();
  EXPECT_EQ(echo, "typed before\r\n");
  BackgroundWait wait(console);
  wait.Started();
  terminal.Type("\n");
  wait.Ended();
  EXPECT_EQ(stream.Get(), '#');
  // The hint and the echo of its Enter.
  EXPECT_EQ(terminal.Shown(), "Tryk Enter\r\n");
}

TEST(TerminalConsoleTest, WithTheDataOnAPipeAndNoTerminalTheWaitDoesNotWait) {
  Pipe input;
  Pipe output;
  ASSERT_EQ(write(input.write_fd(), "\n#RUN\n", 6), 6);
  TerminalConsole console(input.read_fd(), output.write_fd(), Rendering::kBytes);
  ByteSource& stream = console.DataFromStandardInput();
  console.WaitForEnter([] {});
  EXPECT_EQ(stream.Get(), '\n');  // an empty data line is data too
}

// Data typed at the terminal: what was typed before the plot is data and
// the run goes on; while it is shown an empty line is the Enter and any
// other line is data. A plot shown on that terminal needs no hint.
TEST(TerminalConsoleTest, WithTheDataTypedAtTheTerminalOnlyAnEmptyLineIsTheEnter) {
  PseudoTerminal terminal;
  TerminalConsole console(terminal.fd(), terminal.fd(), Rendering::kUtf8, terminal.fd());
  console.ShowPlotsOn(terminal.fd());
  ByteSource& stream = console.DataFromStandardInput();
  terminal.Type("#RUN\n");
  std::string echo;
  while (echo.size() < 6) echo += terminal.Shown();  // the terminal holds the line
  console.WaitForEnter([] {});
  for (const char c : std::string("#RUN\n")) EXPECT_EQ(stream.Get(), c);
  {
    BackgroundWait wait(console);
    wait.Started();
    terminal.Type("\n");
    wait.Ended();
  }
  {
    BackgroundWait wait(console);
    wait.Started();
    terminal.Type("#N=1\n");
    wait.Ended();
  }
  EXPECT_EQ(stream.Get(), '#');
  EXPECT_EQ(terminal.Shown().find("Tryk Enter"), std::string::npos);
}

}  // namespace
}  // namespace polydiv
