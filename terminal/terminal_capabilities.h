// TerminalCapabilities: what a terminal can show, found once per run. Where
// the terminal draws pixels (sixel, kitty, iTerm2) the picture goes out as
// pixels; otherwise it is drawn with symbols in the colors the terminal has.
// Inside tmux, pixels for the terminal outside it must be wrapped so that
// tmux passes them on.
#pragma once

#include "platform/environment.h"
#include "platform/type_ahead.h"
#include "terminal/terminal_colors.h"
#include "terminal/terminal_query.h"

namespace polydiv {

enum class PixelProtocol { kNone, kSixel, kKitty, kIterm2 };

struct TerminalCapabilities {
  PixelProtocol pixels = PixelProtocol::kNone;
  TerminalColors colors = TerminalColors::k16;
  bool tmux_passthrough = false;
  // The largest sixel picture the terminal said it shows; 0 x 0 when it did
  // not say.
  PixelSize sixel_limit{};
  // One character cell as the terminal told it when asked; 0 x 0 when it
  // did not, or was not asked as its window tells the cell size itself.
  PixelSize cell{};

  // The window of the terminal on `fd` now, with the cell size told where
  // the window gives none.
  WindowSize WindowOf(int fd) const;

  friend bool operator==(const TerminalCapabilities&, const TerminalCapabilities&) = default;
};

// The colors of the terminal the environment names: direct color where
// COLORTERM says so (truecolor, 24bit), else by the `colors` of its terminfo
// entry (direct from 2^24, 256 from 256), else the 16 of SGR 30-37, 90-97.
TerminalColors ColorsFromEnvironment(const Environment& env);

// What the environment tells without asking the terminal: the pixel
// protocol by the terminal database of libchafa (TERM, TERM_PROGRAM, ...),
// the colors as above.
TerminalCapabilities CapabilitiesFromEnvironment(Environment& env);

// The whole detection: the environment, then tmux where TMUX is set, then the
// terminal's answers where both descriptors are the same terminal: its device
// attributes when nothing so far found pixels, its largest sixel picture
// where it may draw sixels, and its cell size where the window does not tell
// its size in pixels. What was typed there goes to `type_ahead` where that
// takes it (AskTerminal).
TerminalCapabilities DetectTerminalCapabilities(int input, int output, Environment& env,
                                                TypeAhead* type_ahead = nullptr);

}  // namespace polydiv
