/*
 * Reads a terminal's settings once, at construction, and writes to the terminal afterwards only if
 * that read succeeded. Change and Restore both test that one flag, so an object made on a pipe
 * does nothing. SameTerminalSettings spares Restore a needless write.
 */
#include "platform/terminal_settings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace polydiv {

TerminalSettings::TerminalSettings(int fd) noexcept : fd_(fd) {
  saved_ = tcgetattr(fd, &original_) == 0;
}

TerminalSettings::~TerminalSettings() { Restore(); }

bool TerminalSettings::Change(const termios& changed) noexcept {
  return saved_ && tcsetattr(fd_, TCSANOW, &changed) == 0;
}

void TerminalSettings::Restore() noexcept {
  if (!saved_) return;
  termios now;
  if (tcgetattr(fd_, &now) == 0 && SameTerminalSettings(now, original_)) return;
  tcsetattr(fd_, TCSANOW, &original_);
}

bool SameTerminalSettings(const termios& a, const termios& b) {
  // Compared field by field, so that padding in the struct cannot make equal settings differ.
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 &&
         cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

bool SameTerminal(int a, int b) noexcept {
  if (a < 0 || b < 0 || isatty(a) == 0 || isatty(b) == 0) return false;
  struct stat sa {};
  struct stat sb {};
  if (fstat(a, &sa) == 0 && fstat(b, &sb) == 0 && sa.st_rdev == sb.st_rdev) return true;
  // Only the controlling terminal tells the session it belongs to.
  const pid_t session = tcgetsid(a);
  // Two failed lookups would both give -1 and compare equal, so -1 is ruled out first.
  return session != -1 && session == tcgetsid(b);
}

}  // namespace polydiv
