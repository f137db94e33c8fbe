#include "terminal/terminal_query.h"

#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>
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

// True for a control sequence of the forms the queries are answered in; a
// key's ("ESC [ A", "ESC [ 1 5 ~") is none of them.
bool IsReply(std::string_view sequence) {
  const bool private_reply = sequence.size() > 3 && sequence[2] == '?';
  const char final_byte = sequence.back();
  return private_reply ? final_byte == 'c' || final_byte == 'S' : final_byte == 't';
}

// Sorts the bytes read from the terminal into its replies, noted in
// `answers`, and the others, typed meanwhile, kept in `others` where that is
// given and dropped where not.
class ReplySorter {
 public:
  ReplySorter(TerminalAnswers& answers, std::string* others) : answers_(answers), others_(others) {}

  // Takes the next byte; true once it ends the device attributes reply,
  // which comes last.
  bool Take(char byte) {
    if (byte == '\033') {
      Pass(sequence_);
      sequence_.assign(1, byte);
      return false;
    }
    if (sequence_.empty()) {
      Pass(std::string_view(&byte, 1));
      return false;
    }
    sequence_.push_back(byte);
    if (sequence_.size() == 2) {
      if (byte != '[') Pass(std::exchange(sequence_, {}));
      return false;
    }
    if (byte >= 0x20 && byte <= 0x3F) return false;  // parameter and intermediate bytes
    if (byte >= 0x40 && byte <= 0x7E && IsReply(sequence_)) {
      NoteReply(sequence_, answers_);
      sequence_.clear();
      return !answers_.device_attributes.empty();
    }
    Pass(std::exchange(sequence_, {}));
    return false;
  }

  // Bytes that are no reply.
  void Pass(std::string_view bytes) {
    if (others_ != nullptr) others_->append(bytes);
  }
  // At the end, a sequence not finished is no reply.
  void Finish() { Pass(std::exchange(sequence_, {})); }

 private:
  TerminalAnswers& answers_;
  std::string* others_;
  std::string sequence_;
};

// How far a terminal that sends without end is read: where the other bytes
// are kept, a paste in progress may come before the replies.
constexpr std::size_t kDroppingReadLimit = 4096;
constexpr std::size_t kKeepingReadLimit = 64 * 1024;

// Reads control sequence replies up to the end of a "ESC [ ? ... c" one.
// Where the other bytes are dropped, one byte at a time is read, so that
// nothing typed after that reply is taken; where they are kept, all read
// after it is kept too.
void ReadAnswers(int fd, int timeout_ms, TerminalAnswers& answers, std::string* others) {
  const long long deadline = NowMs() + timeout_ms;
  ReplySorter sorter(answers, others);
  char bytes[4096];
  const std::size_t chunk = others != nullptr ? sizeof bytes : 1;
  for (std::size_t budget = others != nullptr ? kKeepingReadLimit : kDroppingReadLimit;
       budget > 0;) {
    const long long left = deadline - NowMs();
    if (left <= 0 || !WaitReadable(fd, static_cast<int>(left))) break;
    const ssize_t got = read(fd, bytes, std::min(chunk, budget));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    const std::string_view read_now(bytes, static_cast<std::size_t>(got));
    budget -= read_now.size();
    for (std::size_t at = 0; at < read_now.size(); ++at) {
      if (sorter.Take(read_now[at])) {
        sorter.Pass(read_now.substr(at + 1));
        return;
      }
    }
  }
  sorter.Finish();
}

}  // namespace

DeviceWindow AskWindow(int fd) {
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) != 0) return {};
  return {size.ws_col, size.ws_row, size.ws_xpixel, size.ws_ypixel};
}

WindowSize WindowSizeOf(int fd) {
  WindowSize window;
  const DeviceWindow size = AskWindow(fd);
  if (size.columns == 0 || size.rows == 0) return window;
  window.columns = size.columns;
  window.rows = size.rows;
  if (size.pixel_width >= size.columns && size.pixel_height >= size.rows) {
    window.cell_width = size.pixel_width / size.columns;
    window.cell_height = size.pixel_height / size.rows;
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

TerminalAnswers AskTerminal(int input, int output, TerminalQuestions questions, int timeout_ms,
                            TypeAhead* type_ahead) {
  TerminalAnswers answers;
  TerminalSettings saved(input);
  if (!saved.saved()) return answers;
  const bool keep = type_ahead != nullptr && type_ahead->TypedAheadIsData(input);
  // Keys typed before the picture appears are dropped all the same, and
  // dropped now they cannot be taken for a reply; a key typed while the
  // replies come is passed over by their form, as are data typed ahead.
  if (!keep) tcflush(input, TCIFLUSH);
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
    std::string typed;
    ReadAnswers(input, timeout_ms, answers, keep ? &typed : nullptr);
    if (keep) type_ahead->GiveBackTypedAhead(typed);
  }
  return answers;
}

}  // namespace polydiv
