#include "plot/surface/terminal_graphics.h"

#include <chafa.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/fd_write.h"
#include "platform/interrupt.h"
#include "platform/terminal_settings.h"

namespace polydiv {
namespace {

// Every terminal that knows the query answers at once; a slow link gets
// this long before the run goes on without the answer.
constexpr int kDeviceAttributesTimeoutMs = 200;
constexpr int kTmuxTimeoutMs = 500;

long long NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Waits until `fd` can be read or `deadline` (NowMs) has passed.
bool WaitUntil(int fd, long long deadline) {
  const long long left = deadline - NowMs();
  return left > 0 && WaitReadable(fd, static_cast<int>(left));
}

// Takes the numbers of "4;312;480" (parameters of a CSI reply).
std::vector<int> Parameters(std::string_view text) {
  std::vector<int> numbers(1, 0);
  for (char c : text) {
    if (c == ';') {
      numbers.push_back(0);
    } else if (c >= '0' && c <= '9' && numbers.back() < 100000) {
      numbers.back() = numbers.back() * 10 + (c - '0');
    }
  }
  return numbers;
}

// Notes a window report "ESC [ 4 ; height ; width t" or "ESC [ 6 ; ... t".
void NoteSizeReport(std::string_view reply, TerminalAnswers& answers) {
  if (!reply.starts_with("\033[") || reply.size() < 4) return;
  std::vector<int> numbers = Parameters(reply.substr(2, reply.size() - 3));
  if (numbers.size() != 3 || numbers[1] <= 0 || numbers[2] <= 0) return;
  if (numbers[0] == 4) {
    answers.area_height = numbers[1];
    answers.area_width = numbers[2];
  } else if (numbers[0] == 6) {
    answers.cell_height = numbers[1];
    answers.cell_width = numbers[2];
  }
}

// Reads control sequence replies up to the end of a "ESC [ ? ... c" one, one
// byte at a time so that nothing typed after it is taken. Other bytes are
// dropped.
void ReadAnswers(int fd, int timeout_ms, TerminalAnswers& answers) {
  const long long deadline = NowMs() + timeout_ms;
  std::string reply;
  for (int budget = 512; budget > 0; --budget) {
    if (!WaitUntil(fd, deadline)) return;
    char byte = 0;
    ssize_t got = read(fd, &byte, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return;
    if (byte == '\033') {
      reply.assign(1, byte);
      continue;
    }
    if (reply.empty()) continue;
    reply.push_back(byte);
    if (reply.size() == 2 && byte != '[') reply.clear();
    if (reply.size() > 2 && byte >= 0x40 && byte <= 0x7E) {
      if (byte == 'c' && reply[2] == '?') {
        answers.device_attributes = reply;
        return;
      }
      if (byte == 't') NoteSizeReport(reply, answers);
      reply.clear();
    }
  }
}

// Reads what a child writes until it closes its end or `deadline` passes.
bool ReadUntilEnd(int fd, long long deadline, std::string& out) {
  char buffer[256];
  while (out.size() < 4096) {
    if (!WaitUntil(fd, deadline)) return false;
    ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    out.append(buffer, static_cast<std::size_t>(got));
  }
  return false;
}

}  // namespace

TerminalGraphics GraphicsFromEnvironment(Environment& env) {
  std::vector<char*> envp = env.Pointers();
  ChafaTermInfo* info = chafa_term_db_detect(chafa_term_db_get_default(), envp.data());
  TerminalGraphics graphics;
  if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1)) {
    graphics.pixels = PixelProtocol::kKitty;
  } else if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_ITERM2_IMAGE)) {
    graphics.pixels = PixelProtocol::kIterm2;
  } else if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_SIXELS)) {
    graphics.pixels = PixelProtocol::kSixel;
  }
  if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_SET_COLOR_FGBG_DIRECT)) {
    graphics.colours = TerminalColours::kDirect;
  } else if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_SET_COLOR_FGBG_256)) {
    graphics.colours = TerminalColours::k256;
  }
  chafa_term_info_unref(info);
  return graphics;
}

bool DeviceAttributesHaveSixel(std::string_view reply) {
  if (!reply.starts_with("\033[?") || !reply.ends_with('c')) return false;
  std::string_view params = reply.substr(3, reply.size() - 4);
  while (!params.empty()) {
    std::size_t end = params.find(';');
    if (params.substr(0, end) == "4") return true;
    if (end == std::string_view::npos) break;
    params.remove_prefix(end + 1);
  }
  return false;
}

TerminalAnswers AskTerminal(int input, int output, bool ask_size, int timeout_ms) {
  TerminalAnswers answers;
  TerminalSettings saved(input);
  if (!saved.saved()) return answers;
  int waiting = 0;
  if (ioctl(input, FIONREAD, &waiting) != 0 || waiting > 0) return answers;
  // The replies arrive as input: they must neither be echoed nor wait for a line end.
  termios quiet = saved.original();
  quiet.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL);
  quiet.c_cc[VMIN] = 0;
  quiet.c_cc[VTIME] = 0;
  if (!saved.Change(quiet)) return answers;
  std::string_view queries = ask_size ? "\033[14t\033[16t\033[c" : "\033[c";
  if (WriteAll(output, queries, StopRule::kStopAfterGrace).complete()) {
    ReadAnswers(input, timeout_ms, answers);
  }
  return answers;
}

TmuxPane ParseTmuxAnswer(std::string_view answer) {
  while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r')) {
    answer.remove_suffix(1);
  }
  std::size_t bar = answer.find('|');
  if (bar == std::string_view::npos) return {};
  std::string_view passthrough = answer.substr(0, bar);
  TmuxPane pane;
  // tmux 3.3 shows the option as a flag (1), later versions by its choice.
  pane.passthrough = passthrough == "1" || passthrough == "on" || passthrough == "all";
  pane.client_term = answer.substr(bar + 1);
  return pane;
}

TmuxPane AskTmux(Environment& env) {
  int pipe_fds[2];
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  char program[] = "tmux";
  char command[] = "display-message";
  char print[] = "-p";
  char format[] = "#{allow-passthrough}|#{client_termname}";
  char* argv[] = {program, command, print, format, nullptr};
  std::vector<char*> envp = env.Pointers();
  pid_t child = 0;
  int spawned = posix_spawnp(&child, program, &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(pipe_fds[1]);
  if (spawned != 0) {
    close(pipe_fds[0]);
    return {};
  }
  // tmux is stopped where it has not answered in time, and on a stop signal.
  const auto finish = [&](bool answered) {
    close(pipe_fds[0]);
    if (!answered) kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
  };
  std::string answer;
  bool complete = false;
  try {
    complete = ReadUntilEnd(pipe_fds[0], NowMs() + kTmuxTimeoutMs, answer);
  } catch (...) {
    finish(false);
    throw;
  }
  const int status = finish(complete);
  if (!complete || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  return ParseTmuxAnswer(answer);
}

TerminalGraphics DetectTerminalGraphics(int input, int output, Environment& env, int& cell_width,
                                        int& cell_height) {
  TerminalGraphics graphics = GraphicsFromEnvironment(env);
  if (env.Get("TMUX") != nullptr) {
    // Pixels are for the terminal outside tmux, which sees them only through
    // passthrough; tmux also names that terminal.
    TmuxPane pane = AskTmux(env);
    if (graphics.pixels == PixelProtocol::kNone && pane.passthrough && !pane.client_term.empty()) {
      Environment outside({"TERM=" + pane.client_term});
      graphics.pixels = GraphicsFromEnvironment(outside).pixels;
    }
    if (graphics.pixels != PixelProtocol::kNone) {
      if (pane.passthrough) {
        graphics.tmux_passthrough = true;
      } else {
        graphics.pixels = PixelProtocol::kNone;
      }
    }
  }
  // The database knows neither xterm's sixel mode nor most other sixel
  // terminals; their device attributes say so. Inside tmux, tmux answers for
  // itself and then draws sixels itself.
  cell_width = 0;
  cell_height = 0;
  winsize window{};
  const bool knows_pixels =
      ioctl(output, TIOCGWINSZ, &window) == 0 && window.ws_xpixel > 0 && window.ws_ypixel > 0;
  const bool ask_attributes = graphics.pixels == PixelProtocol::kNone;
  // Pixels need the window's size in pixels; a terminal that does not put it
  // in the window size tells it when asked.
  const bool ask_size = !knows_pixels;
  if ((ask_attributes || ask_size) && SameTerminal(input, output)) {
    TerminalAnswers answers = AskTerminal(input, output, ask_size, kDeviceAttributesTimeoutMs);
    if (ask_attributes && DeviceAttributesHaveSixel(answers.device_attributes)) {
      graphics.pixels = PixelProtocol::kSixel;
    }
    if (answers.cell_width > 0 && answers.cell_height > 0) {
      cell_width = answers.cell_width;
      cell_height = answers.cell_height;
    } else if (answers.area_width > 0 && answers.area_height > 0 && window.ws_col > 0 &&
               window.ws_row > 0) {
      cell_width = answers.area_width / window.ws_col;
      cell_height = answers.area_height / window.ws_row;
    }
  }
  return graphics;
}

}  // namespace polydiv
