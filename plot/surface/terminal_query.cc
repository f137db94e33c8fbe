#include "plot/surface/terminal_query.h"

#include <sys/ioctl.h>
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

long long NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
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

// Reads control sequence replies up to the end of a "ESC [ ? ... c" one, one
// byte at a time so that nothing typed after it is taken. Other bytes, keys
// typed meanwhile among them (a cursor key's "ESC [ A" is no reply), are
// dropped.
void ReadAnswers(int fd, int timeout_ms, TerminalAnswers& answers) {
  const long long deadline = NowMs() + timeout_ms;
  std::string reply;
  for (int budget = 4096; budget > 0; --budget) {
    const long long left = deadline - NowMs();
    if (left <= 0 || !WaitReadable(fd, static_cast<int>(left))) return;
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
      NoteReply(reply, answers);
      if (!answers.device_attributes.empty()) return;
      reply.clear();
    }
  }
}

}  // namespace

WindowSize WindowSizeOf(int fd) {
  WindowSize window;
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) return window;
  window.columns = size.ws_col;
  window.rows = size.ws_row;
  if (size.ws_xpixel >= size.ws_col && size.ws_ypixel >= size.ws_row) {
    window.cell_width = size.ws_xpixel / size.ws_col;
    window.cell_height = size.ws_ypixel / size.ws_row;
  }
  return window;
}

void NoteReply(std::string_view reply, TerminalAnswers& answers) {
  if (!reply.starts_with("\033[") || reply.size() < 4) return;
  const char final_byte = reply.back();
  const bool private_reply = reply[2] == '?';
  const std::vector<int> numbers =
      Parameters(reply.substr(private_reply ? 3 : 2, reply.size() - (private_reply ? 4 : 3)));
  if (final_byte == 'c' && private_reply) {
    answers.device_attributes = reply;
  } else if (final_byte == 't' && !private_reply && numbers.size() == 3 && numbers[1] > 0 &&
             numbers[2] > 0) {
    // "ESC [ 4 ; height ; width t", "ESC [ 6 ; height ; width t".
    if (numbers[0] == 4) answers.area = {numbers[2], numbers[1]};
    if (numbers[0] == 6) answers.cell = {numbers[2], numbers[1]};
  } else if (final_byte == 'S' && private_reply && numbers.size() == 4 && numbers[0] == 2 &&
             numbers[1] == 0 && numbers[2] > 0 && numbers[3] > 0) {
    // "ESC [ ? 2 ; 0 ; width ; height S": sixel geometry, status success.
    answers.graphics_limit = {numbers[2], numbers[3]};
  }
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

TerminalAnswers AskTerminal(int input, int output, TerminalQuestions questions, int timeout_ms) {
  TerminalAnswers answers;
  TerminalSettings saved(input);
  if (!saved.saved()) return answers;
  // Keys typed before the picture appears are dropped all the same, and
  // dropped now they cannot be taken for a reply; a key typed while the
  // replies come is passed over by their form.
  tcflush(input, TCIFLUSH);
  // The replies arrive as input: they must neither be echoed nor wait for a line end.
  termios quiet = saved.original();
  quiet.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL);
  quiet.c_cc[VMIN] = 0;
  quiet.c_cc[VTIME] = 0;
  if (!saved.Change(quiet)) return answers;
  std::string queries;
  if (questions.size) queries += "\033[14t\033[16t";
  // XTSMGRAPHICS: the largest sixel geometry the terminal allows.
  if (questions.graphics_limit) queries += "\033[?2;4;0S";
  queries += "\033[c";
  if (WriteAll(output, queries, StopRule::kStopAfterGrace).complete()) {
    ReadAnswers(input, timeout_ms, answers);
  }
  return answers;
}

}  // namespace polydiv
