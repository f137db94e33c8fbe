/*
 * Checks, through tables of cases, the two text transformations tmux needs: wrapping graphics
 * strings for the outer terminal and reading tmux's answer about the pane.
 */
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
           Case{.bytes = "\033[H", .wrapped = "\033[H"},
           Case{.bytes = "\033P0;1;0q#1~-\033\\",
           .wrapped = "\033Ptmux;\033\033P0;1;0q#1~-\033\033\\\033\\"},
           Case{.bytes = "\033[H\033_Ga=T;AAAA\033\\\033_Gm=0\033\\x",
           .wrapped = "\033[H\033Ptmux;\033\033_Ga=T;AAAA\033\033\\\033\\"
                      "\033Ptmux;\033\033_Gm=0\033\033\\\033\\x"},
           Case{.bytes = "\033]1337;File=:AA\a\033[1B",
           .wrapped = "\033Ptmux;\033\033]1337;File=:AA\a\033\\\033[1B"},
       }) {
    // The message drops the leading ESC. substr(1) throws on an empty string, so a case needs at
    // least one byte.
    EXPECT_EQ(WrapForTmux(c.bytes), c.wrapped) << c.bytes.substr(1);
  }
}

TEST(ParseTmuxAnswer, ReadsPassthroughAndOuterTerminal) {
  struct Case {
    std::string_view answer;
    bool passthrough;
    std::string_view client_term;
  };
  // The part before "|" decides passthrough: "1", "on" and "all" turn it on, "0", "off" and
  // nothing leave it off. The rest, without its newline, is the terminal name.
  for (const Case& c : {
           Case{.answer = "1|xterm-kitty\n", .passthrough = true, .client_term = "xterm-kitty"},
           Case{.answer = "0|xterm-kitty\n", .passthrough = false, .client_term = "xterm-kitty"},
           Case{.answer = "on|xterm-kitty\n", .passthrough = true, .client_term = "xterm-kitty"},
           Case{.answer = "all|foot\n", .passthrough = true, .client_term = "foot"},
           Case{.answer = "off|xterm-256color\n",
           .passthrough = false,
           .client_term = "xterm-256color"},
           Case{.answer = "|xterm\n",
           .passthrough = false,
           .client_term = "xterm"},  // a tmux without the option
           Case{.answer = "", .passthrough = false, .client_term = ""},
       }) {
    TmuxPane pane = ParseTmuxAnswer(c.answer);
    EXPECT_EQ(pane.passthrough, c.passthrough) << c.answer;
    EXPECT_EQ(pane.client_term, c.client_term) << c.answer;
  }
}

}  // namespace
}  // namespace polydiv
