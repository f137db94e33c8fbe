#include "terminal/terminal_capabilities.h"

#include <string>
#include <vector>

#include "gtest/gtest.h"

namespace polydiv {
namespace {

TEST(GraphicsFromEnvironment, KnowsTerminalsByName) {
  struct Case {
    std::vector<std::string> env;
    TerminalCapabilities graphics;
  };
  for (Case& c : std::vector<Case>{
           {{"TERM=xterm-kitty", "COLORTERM=truecolor"},
            {.pixels = PixelProtocol::kKitty, .colors = TerminalColors::kDirect}},
           {{"TERM=xterm-256color", "TERM_PROGRAM=iTerm.app", "COLORTERM=truecolor"},
            {.pixels = PixelProtocol::kIterm2, .colors = TerminalColors::kDirect}},
           {{"TERM=mlterm"}, {.pixels = PixelProtocol::kSixel, .colors = TerminalColors::k16}},
           {{"TERM=linux"}, {.pixels = PixelProtocol::kNone, .colors = TerminalColors::k16}},
       }) {
    Environment env(c.env);
    EXPECT_EQ(GraphicsFromEnvironment(env), c.graphics) << c.env[0];
  }
}

// The colors are the terminal's own count: its terminfo entry's, or direct
// where COLORTERM says so.
TEST(ColorsFromEnvironment, FollowTerminfoAndColorterm) {
  struct Case {
    std::vector<std::string> env;
    TerminalColors colors;
  };
  for (const Case& c : std::vector<Case>{
           {{"TERM=xterm-16color"}, TerminalColors::k16},
           {{"TERM=xterm"}, TerminalColors::k16},
           {{"TERM=linux"}, TerminalColors::k16},
           {{"TERM=xterm-256color"}, TerminalColors::k256},
           {{"TERM=tmux-256color"}, TerminalColors::k256},
           {{"TERM=xterm-direct"}, TerminalColors::kDirect},
           {{"TERM=xterm-16color", "COLORTERM=truecolor"}, TerminalColors::kDirect},
           {{"TERM=xterm-256color", "COLORTERM=24bit"}, TerminalColors::kDirect},
           {{"TERM=xterm-256color", "COLORTERM=yes"}, TerminalColors::k256},
           {{"TERM=no-such-terminal"}, TerminalColors::k16},
       }) {
    EXPECT_EQ(ColorsFromEnvironment(Environment(c.env)), c.colors) << c.env[0];
  }
}

}  // namespace
}  // namespace polydiv
