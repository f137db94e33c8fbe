/*
 * Checks saving, changing and restoring on pseudo terminals, and the comparison of descriptors.
 * What the terminal holds is read through PseudoTerminal, not through the object under test, so a
 * restore that did nothing would show. The controlling-terminal case runs in a child because it
 * needs a session of its own.
 */
#include "platform/terminal_settings.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "tests/support/pseudo_terminal.h"
#include "tests/support/test_support.h"

namespace polydiv {
namespace {

TEST(TerminalSettingsTest, AChangeLastsAsLongAsTheSettingsAreHeld) {
  PseudoTerminal terminal;
  const termios before = terminal.Settings();
  {
    TerminalSettings settings(terminal.fd());
    ASSERT_TRUE(settings.saved());
    EXPECT_TRUE(SameTerminalSettings(settings.original(), before));
    termios raw = settings.original();
    cfmakeraw(&raw);
    ASSERT_TRUE(settings.Change(raw));
    EXPECT_FALSE(SameTerminalSettings(terminal.Settings(), before));
    settings.Restore();
    EXPECT_TRUE(SameTerminalSettings(terminal.Settings(), before));
    // Left in force on purpose: only the destructor can undo it before the check after the block.
    ASSERT_TRUE(settings.Change(raw));
  }
  EXPECT_TRUE(SameTerminalSettings(terminal.Settings(), before));
}

TEST(TerminalSettingsTest, ADescriptorThatIsNoTerminalHasNothingToSaveOrChange) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  {
    TerminalSettings settings(fds[0]);
    EXPECT_FALSE(settings.saved());
    EXPECT_FALSE(settings.Change(termios{}));
  }
  close(fds[0]);
  close(fds[1]);
}

// The controlling terminal is the same terminal whether reached as its own
// device or as /dev/tty; another terminal or a pipe is not.
TEST(TerminalSettingsTest, SameTerminalKnowsTheControllingTerminalUnderEitherName) {
  PseudoTerminal terminal;
  PseudoTerminal other;
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  EXPECT_TRUE(SameTerminal(terminal.fd(), terminal.fd()));
  EXPECT_FALSE(SameTerminal(terminal.fd(), other.fd()));
  EXPECT_FALSE(SameTerminal(terminal.fd(), fds[0]));
  EXPECT_FALSE(SameTerminal(terminal.fd(), -1));
  // setsid fails for a process group leader, which a freshly forked child is not; as leader of the
  // new session it can then take the terminal as its controlling one. Exit code 2 or 3 means the
  // setup failed, 1 a wrong answer.
  EXPECT_EQ(RunInChild([&] {
              if (setsid() < 0 || ioctl(terminal.fd(), TIOCSCTTY, 0) != 0) return 2;
              const int tty = open("/dev/tty", O_RDONLY | O_NOCTTY);
              if (tty < 0) return 3;
              return SameTerminal(tty, terminal.fd()) && !SameTerminal(tty, other.fd()) ? 0 : 1;
            }),
            0);
  close(fds[0]);
  close(fds[1]);
}

}  // namespace
}  // namespace polydiv
