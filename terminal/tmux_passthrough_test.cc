#include "terminal/tmux_passthrough.h"

#include "gtest/gtest.h"

namespace polydiv {
namespace {

TEST(WrapForTmux, WrapsEachGraphicsStringAndLeavesTheRest) {
  struct Case {
    std::string_view bytes;
    std::string_view wrapped;
  };
  for (const Case& c : {
           Case{"\033[H", "\033[H"},
           Case{"\033P0;1;0q#1~-\033\\", "\033Ptmux;\033\033P0;1;0q#1~-\033\033\\\033\\"},
           Case{"\033[H\033_Ga=T;AAAA\033\\\033_Gm=0\033\\x",
                "\033[H\033Ptmux;\033\033_Ga=T;AAAA\033\033\\\033\\"
                "\033Ptmux;\033\033_Gm=0\033\033\\\033\\x"},
           Case{"\033]1337;File=:AA\a\033[1B", "\033Ptmux;\033\033]1337;File=:AA\a\033\\\033[1B"},
       }) {
    EXPECT_EQ(WrapForTmux(c.bytes), c.wrapped) << c.bytes.substr(1);
  }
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

}  // namespace
}  // namespace polydiv
