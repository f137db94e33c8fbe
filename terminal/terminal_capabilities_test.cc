/*
 * Checks table-driven environments against the two functions that judge a terminal by its
 * variables alone, so no descriptor is opened and no terminal is asked. The first test covers
 * pixel protocol and colors together, the second the color choice by itself.
 */
#include "terminal/terminal_capabilities.h"

#include <string>
#include <vector>

#include "gtest/gtest.h"

namespace polydiv {
namespace {

TEST(CapabilitiesFromEnvironment, KnowsTerminalsByName) {
  struct Case {
    std::vector<std::string> env;
    // Compared whole by the defaulted ==, so passthrough, sixel limit and cell size must also keep
    // their defaults.
    TerminalCapabilities capabilities;
  };
  const Case cases[] = {
      {.env = {"TERM=xterm-kitty", "COLORTERM=truecolor"},
       .capabilities = {.pixels = PixelProtocol::kKitty, .colors = TerminalColors::kDirect}},
      {.env = {"TERM=xterm-256color", "TERM_PROGRAM=iTerm.app", "COLORTERM=truecolor"},
       .capabilities = {.pixels = PixelProtocol::kIterm2, .colors = TerminalColors::kDirect}},
      {.env = {"TERM=mlterm"},
       .capabilities = {.pixels = PixelProtocol::kSixel, .colors = TerminalColors::k16}},
      {.env = {"TERM=linux"},
       .capabilities = {.pixels = PixelProtocol::kNone, .colors = TerminalColors::k16}},
  };
  for (const Case& c : cases) {
    // A named object, since the function takes a non-const reference, which a temporary can't bind
    // to.
    Environment env(c.env);
    EXPECT_EQ(CapabilitiesFromEnvironment(env), c.capabilities) << c.env[0];
  }
}

// The colors are the terminal's own count: its terminfo entry's, or direct
// where COLORTERM says so.
TEST(ColorsFromEnvironment, FollowTerminfoAndColorterm) {
  struct Case {
    std::vector<std::string> env;
    TerminalColors colors;
  };
  // COLORTERM is read first, so truecolor lifts even a 16-color entry to direct; any other value,
  // such as yes, falls through to terminfo, where 256 gives k256.
  const Case cases[] = {
      {.env = {"TERM=xterm-16color"}, .colors = TerminalColors::k16},
      {.env = {"TERM=xterm"}, .colors = TerminalColors::k16},
      {.env = {"TERM=linux"}, .colors = TerminalColors::k16},
      {.env = {"TERM=xterm-256color"}, .colors = TerminalColors::k256},
      {.env = {"TERM=tmux-256color"}, .colors = TerminalColors::k256},
      {.env = {"TERM=xterm-direct"}, .colors = TerminalColors::kDirect},
      {.env = {"TERM=xterm-16color", "COLORTERM=truecolor"}, .colors = TerminalColors::kDirect},
      {.env = {"TERM=xterm-256color", "COLORTERM=24bit"}, .colors = TerminalColors::kDirect},
      {.env = {"TERM=xterm-256color", "COLORTERM=yes"}, .colors = TerminalColors::k256},
      {.env = {"TERM=no-such-terminal"}, .colors = TerminalColors::k16},
  };
  for (const Case& c : cases) {
    // The message reads env[0], so each case needs at least one variable.
    EXPECT_EQ(ColorsFromEnvironment(Environment(c.env)), c.colors) << c.env[0];
  }
}

}  // namespace
}  // namespace polydiv
