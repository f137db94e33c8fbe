/*
 * Checks what is concluded about a terminal from environment strings alone, with no terminal
 * asked. Both tests run a table whose rows each build their own Environment, so no row depends on
 * another. The first compares the whole TerminalGraphics, the second only the color count.
 */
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
           {.env = {"TERM=xterm-kitty", "COLORTERM=truecolor"},
    .graphics = {PixelProtocol::kKitty, TerminalColors::kDirect, false, {}}},
           {.env = {"TERM=xterm-256color", "TERM_PROGRAM=iTerm.app", "COLORTERM=truecolor"},
           .graphics = {PixelProtocol::kIterm2, TerminalColors::kDirect, false, {}}},
           {.env = {"TERM=mlterm"},
           .graphics = {PixelProtocol::kSixel, TerminalColors::k16, false, {}}},
           {.env = {"TERM=linux"},
           .graphics = {PixelProtocol::kNone, TerminalColors::k16, false, {}}},
       }) {
    // A named variable, since GraphicsFromEnvironment takes a non-const reference, which a
    // temporary cannot bind to.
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
  // COLORTERM counts only with a value that is known: xterm-256color becomes kDirect with 24bit
  // but stays k256 with yes. A TERM without an entry falls back to k16.
  for (const Case& c : std::vector<Case>{
           {.env = {"TERM=xterm-16color"}, .colors = TerminalColors::k16},
           {.env = {"TERM=xterm"}, .colors = TerminalColors::k16},
           {.env = {"TERM=linux"}, .colors = TerminalColors::k16},
           {.env = {"TERM=xterm-256color"}, .colors = TerminalColors::k256},
           {.env = {"TERM=tmux-256color"}, .colors = TerminalColors::k256},
           {.env = {"TERM=xterm-direct"}, .colors = TerminalColors::kDirect},
           {.env = {"TERM=xterm-16color", "COLORTERM=truecolor"},
           .colors = TerminalColors::kDirect},
           {.env = {"TERM=xterm-256color", "COLORTERM=24bit"}, .colors = TerminalColors::kDirect},
           {.env = {"TERM=xterm-256color", "COLORTERM=yes"}, .colors = TerminalColors::k256},
           {.env = {"TERM=no-such-terminal"}, .colors = TerminalColors::k16},
       }) {
    // The label is the row's TERM, which several rows share, so it alone may not single out the
    // failing row.
    EXPECT_EQ(ColorsFromEnvironment(Environment(c.env)), c.colors) << c.env[0];
  }
}

}  // namespace
}  // namespace polydiv
