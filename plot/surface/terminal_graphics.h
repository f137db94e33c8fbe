// TerminalGraphics: what a terminal can show, found once per run. Where the
// terminal draws pixels (sixel, kitty, iTerm2) the picture goes out at its own
// size; otherwise it is drawn with block symbols in the colours the terminal
// has. Inside tmux, pixels for the terminal outside it must be wrapped so that
// tmux passes them on.
#pragma once

#include <string>
#include <string_view>

#include "plot/surface/environment.h"

namespace polydiv {

enum class PixelProtocol { kNone, kSixel, kKitty, kIterm2 };
enum class TerminalColours { k16, k256, kDirect };

struct TerminalGraphics {
  PixelProtocol pixels = PixelProtocol::kNone;
  TerminalColours colours = TerminalColours::k16;
  bool tmux_passthrough = false;
  friend bool operator==(const TerminalGraphics&, const TerminalGraphics&) = default;
};

// What the terminal database makes of the environment (TERM, COLORTERM,
// TERM_PROGRAM, ...), without asking the terminal.
TerminalGraphics GraphicsFromEnvironment(Environment& env);

// What a terminal answered to the queries sent with its device attributes
// query: the size of its text area and of one character cell in pixels
// (0 where it gave none).
struct TerminalAnswers {
  std::string device_attributes;  // "ESC [ ? ... c", empty when none came
  int area_width = 0;
  int area_height = 0;
  int cell_width = 0;
  int cell_height = 0;
};

// True when a primary device attributes reply ("ESC [ ? 62 ; 4 ; 22 c")
// lists parameter 4, sixel graphics.
bool DeviceAttributesHaveSixel(std::string_view reply);

// Asks the terminal for its primary device attributes (ESC [ c), after the
// text area (ESC [ 14 t) and cell size (ESC [ 16 t) queries when `ask_size`,
// and waits at most `timeout_ms` for the device attributes, which every
// terminal answers last. `input` and `output` must be the same terminal.
// Skipped (nothing answered) while typed keys are waiting, so none of them is
// swallowed. The terminal settings are as before afterwards. A stop signal
// ends the wait at once (Interrupted), as every wait for input does.
TerminalAnswers AskTerminal(int input, int output, bool ask_size, int timeout_ms);

// What tmux says about the pane this process runs in.
struct TmuxPane {
  bool passthrough = false;  // allow-passthrough is on
  std::string client_term;   // TERM of the terminal tmux is shown in
};

// Reads tmux's answer to "#{allow-passthrough}|#{client_termname}".
TmuxPane ParseTmuxAnswer(std::string_view answer);

// Runs `tmux display-message` with the given environment; a tmux that is
// missing, fails or is slow counts as passthrough off. A stop signal ends the
// wait at once (Interrupted).
TmuxPane AskTmux(Environment& env);

// The whole detection: the environment, then tmux where TMUX is set, then the
// device attributes when nothing so far found pixels and both descriptors
// are the same terminal. Where the window does not tell its size in pixels,
// the same round trip asks the terminal for its cell size, stored in
// `cell_width` and `cell_height` (0 when it did not say).
TerminalGraphics DetectTerminalGraphics(int input, int output, Environment& env, int& cell_width,
                                        int& cell_height);

}  // namespace polydiv
