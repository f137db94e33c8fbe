/*
 * Checks which SGR parameters SgrColor picks for a color in each of the three color sets, then one
 * whole sequence of SgrColors. The cases run through a table whose expected string is also the
 * label of a failure.
 */
#include "terminal/terminal_colors.h"

#include <string>

#include "gtest/gtest.h"

namespace polydiv {
namespace {

// The palette's greys meet a grey of 232-255 in 256 colors, nearer than the
// cube's; a color between the 16 goes to the nearest of them.
TEST(SgrColor, AsksEachColorInTheTerminalsOwnSet) {
  struct Case {
    Rgb color;
    SgrLayer layer;
    TerminalColors colors;
    std::string sgr;
  };
  // In 256 colors, grey 0xAA (170) meets 248, which is 8 + 10 * 16 = 168, while the cube's nearest
  // level is 175. FF5555 meets the cube's (5, 1, 1): 16 + 36 * 5 + 6 + 1 = 203.
  const Case cases[] = {
      {.color = {0xAA, 0x00, 0x00},
       .layer = SgrLayer::kForeground,
       .colors = TerminalColors::k16,
       .sgr = "31"},
      {.color = {0x55, 0x55, 0xFF},
       .layer = SgrLayer::kBackground,
       .colors = TerminalColors::k16,
       .sgr = "104"},
      {.color = {0xF0, 0x60, 0x50},
       .layer = SgrLayer::kForeground,
       .colors = TerminalColors::k16,
       .sgr = "91"},
      {.color = {0xAA, 0xAA, 0xAA},
       .layer = SgrLayer::kForeground,
       .colors = TerminalColors::k256,
       .sgr = "38;5;248"},
      {.color = {0x55, 0x55, 0x55},
       .layer = SgrLayer::kBackground,
       .colors = TerminalColors::k256,
       .sgr = "48;5;240"},
      {.color = {0xFF, 0x55, 0x55},
       .layer = SgrLayer::kForeground,
       .colors = TerminalColors::k256,
       .sgr = "38;5;203"},
      {.color = {0x00, 0x00, 0x00},
       .layer = SgrLayer::kBackground,
       .colors = TerminalColors::k256,
       .sgr = "48;5;16"},
      {.color = {0xAA, 0x55, 0x00},
       .layer = SgrLayer::kBackground,
       .colors = TerminalColors::kDirect,
       .sgr = "48;2;170;85;0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SgrColor(c.color, c.layer, c.colors), c.sgr) << c.sgr;
  }
  // The 0 has to come first, as a reset after the colors would undo them.
  EXPECT_EQ(SgrColors({0xAA, 0xAA, 0xAA}, {0, 0, 0}, TerminalColors::k16), "\033[0;37;40m");
}

}  // namespace
}  // namespace polydiv
