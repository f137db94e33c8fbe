// The colors a terminal has, and the one table of how a color is asked of
// it in SGR: as one of the 16 of SGR 30-37 and 90-97, as the nearest of the
// 240 of the 256-color set that a color theme leaves alone, or directly.
#pragma once

#include <string>

#include "common/rgb.h"

namespace polydiv {

enum class TerminalColors { k16, k256, kDirect };

enum class SgrLayer { kForeground, kBackground };

// The SGR parameters that make `color` the foreground or background in
// `colors`, without the CSI and the final "m": "31", "38;5;203",
// "48;2;255;85;85". For 16 colors, the nearest of their common RGB values.
std::string SgrColor(Rgb color, SgrLayer layer, TerminalColors colors);

// The whole sequence that resets the attributes and shows `foreground` on
// `background`: "ESC [ 0 ; fg ; bg m".
std::string SgrColors(Rgb foreground, Rgb background, TerminalColors colors);

}  // namespace polydiv
