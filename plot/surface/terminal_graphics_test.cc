#include "plot/surface/terminal_graphics.h"

#include <string>
#include <vector>

#include "gtest/gtest.h"

namespace polydiv {
namespace {

TEST(GraphicsFromEnvironment, KnowsTerminalsByName) {
  struct Case {
    std::vector<std::string> env;
    TerminalGraphics graphics;
  };
  for (Case& c : std::vector<Case>{
           {{"TERM=xterm-kitty", "COLORTERM=truecolor"},
            {PixelProtocol::kKitty, TerminalColours::kDirect, false, {}}},
           {{"TERM=xterm-256color", "TERM_PROGRAM=iTerm.app", "COLORTERM=truecolor"},
            {PixelProtocol::kIterm2, TerminalColours::kDirect, false, {}}},
           {{"TERM=mlterm"}, {PixelProtocol::kSixel, TerminalColours::k16, false, {}}},
           {{"TERM=linux"}, {PixelProtocol::kNone, TerminalColours::k16, false, {}}},
       }) {
    Environment env(c.env);
    EXPECT_EQ(GraphicsFromEnvironment(env), c.graphics) << c.env[0];
  }
}

// The colours are the terminal's own count: its terminfo entry's, or direct
// where COLORTERM says so.
TEST(ColoursFromEnvironment, FollowTerminfoAndColorterm) {
  struct Case {
    std::vector<std::string> env;
    TerminalColours colours;
  };
  for (const Case& c : std::vector<Case>{
           {{"TERM=xterm-16color"}, TerminalColours::k16},
           {{"TERM=xterm"}, TerminalColours::k16},
           {{"TERM=linux"}, TerminalColours::k16},
           {{"TERM=xterm-256color"}, TerminalColours::k256},
           {{"TERM=tmux-256color"}, TerminalColours::k256},
           {{"TERM=xterm-direct"}, TerminalColours::kDirect},
           {{"TERM=xterm-16color", "COLORTERM=truecolor"}, TerminalColours::kDirect},
           {{"TERM=xterm-256color", "COLORTERM=24bit"}, TerminalColours::kDirect},
           {{"TERM=xterm-256color", "COLORTERM=yes"}, TerminalColours::k256},
           {{"TERM=no-such-terminal"}, TerminalColours::k16},
       }) {
    EXPECT_EQ(ColoursFromEnvironment(Environment(c.env)), c.colours) << c.env[0];
  }
}

}  // namespace
}  // namespace polydiv
