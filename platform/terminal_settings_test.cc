#include "platform/terminal_settings.h"

#include <gtest/gtest.h>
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

}  // namespace
}  // namespace polydiv
