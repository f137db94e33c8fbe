#include "plot/surface/terminal_graphics.h"

#include <unistd.h>

#include <csignal>

#include "gtest/gtest.h"
#include "platform/interrupt.h"
#include "platform/terminal_settings.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/test_support.h"

namespace polydiv {
namespace {

TEST(DeviceAttributesHaveSixel, FindsParameterFourOnly) {
  struct Case {
    std::string_view reply;
    bool sixel;
  };
  for (const Case& c : {
           Case{"\033[?63;1;2;4;6;9;15;22c", true},
           Case{"\033[?4c", true},
           Case{"\033[?62;4c", true},
           Case{"\033[?64;1;2;6;9;15;18;21;22c", false},
           Case{"\033[?62;14;44c", false},
           Case{"\033[?1;2c", false},
           Case{"\033[62;4c", false},
           Case{"\033[?62;4R", false},
           Case{"", false},
       }) {
    EXPECT_EQ(DeviceAttributesHaveSixel(c.reply), c.sixel) << c.reply.substr(1);
  }
}

TEST(AskTerminal, AStopSignalEndsTheWaitForTheAnswerAndLeavesTheSettings) {
  EXPECT_EQ(RunInChild([] {
              PseudoTerminal terminal;
              const termios before = terminal.Settings();
              InstallSignalHandlers();
              std::raise(SIGINT);
              try {
                AskTerminal(terminal.fd(), terminal.fd(), /*ask_size=*/true,
                            /*timeout_ms=*/10'000);
              } catch (const Interrupted&) {
                return SameTerminalSettings(before, terminal.Settings()) ? 0 : 2;
              }
              return 3;
            }),
            0);
}

TEST(ParseTmuxAnswer, ReadsPassthroughAndOuterTerminal) {
  struct Case {
    std::string_view answer;
    bool passthrough;
    std::string_view client_term;
  };
  for (const Case& c : {
           Case{"1|xterm-kitty\n", true, "xterm-kitty"},
           Case{"0|xterm-kitty\n", false, "xterm-kitty"},
           Case{"on|xterm-kitty\n", true, "xterm-kitty"},
           Case{"all|foot\n", true, "foot"},
           Case{"off|xterm-256color\n", false, "xterm-256color"},
           Case{"|xterm\n", false, "xterm"},  // a tmux without the option
           Case{"", false, ""},
       }) {
    TmuxPane pane = ParseTmuxAnswer(c.answer);
    EXPECT_EQ(pane.passthrough, c.passthrough) << c.answer;
    EXPECT_EQ(pane.client_term, c.client_term) << c.answer;
  }
}

TEST(GraphicsFromEnvironment, KnowsTerminalsByName) {
  struct Case {
    std::vector<std::string> env;
    TerminalGraphics graphics;
  };
  for (Case& c : std::vector<Case>{
           {{"TERM=xterm-kitty"}, {PixelProtocol::kKitty, TerminalColours::kDirect, false}},
           {{"TERM=xterm-256color", "TERM_PROGRAM=iTerm.app"},
            {PixelProtocol::kIterm2, TerminalColours::kDirect, false}},
           {{"TERM=mlterm"}, {PixelProtocol::kSixel, TerminalColours::k256, false}},
           {{"TERM=linux"}, {PixelProtocol::kNone, TerminalColours::k16, false}},
       }) {
    Environment env(c.env);
    EXPECT_EQ(GraphicsFromEnvironment(env), c.graphics) << c.env[0];
  }
}

}  // namespace
}  // namespace polydiv
