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

// True when a primary device attributes reply ("ESC [ ? 62 ; 4 ; 22 c")
// lists parameter 4, sixel graphics.
bool DeviceAttributesHaveSixel(std::string_view reply);

// Asks the terminal for its primary device attributes (ESC [ c) and waits at
// most `timeout_ms` for the reply; empty when none came. `input` and `output`
// must be the same terminal. Skipped (empty) while typed keys are waiting, so
// none of them is swallowed. The terminal settings are as before afterwards.
std::string AskDeviceAttributes(int input, int output, int timeout_ms);

// What tmux says about the pane this process runs in.
struct TmuxPane {
  bool passthrough = false;  // allow-passthrough is on
  std::string client_term;   // TERM of the terminal tmux is shown in
};

// Reads tmux's answer to "#{allow-passthrough}|#{client_termname}".
TmuxPane ParseTmuxAnswer(std::string_view answer);

// Runs `tmux display-message` with the given environment; a tmux that is
// missing, fails or is slow counts as passthrough off.
TmuxPane AskTmux(Environment& env);

// The whole detection: the environment, then tmux where TMUX is set, then the
// device attributes when nothing so far found pixels and both descriptors
// are the same terminal.
TerminalGraphics DetectTerminalGraphics(int input, int output, Environment& env);

}  // namespace polydiv
