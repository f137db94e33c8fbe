// tmux and the terminal it runs in. tmux itself understands only text and its
// own control sequences; a device control, application program command or
// operating system command string (ESC P, ESC _, ESC ]), as pixel graphics
// are, reaches the outer terminal only inside "ESC P tmux; ... ESC \" with
// each ESC in it doubled, and only where the pane allows passthrough. tmux
// tells that, and which terminal it is shown in, when asked.
#pragma once

#include <string>
#include <string_view>

#include "platform/environment.h"

namespace polydiv {

// Wraps the strings of `bytes` for tmux to pass on; the rest, cursor
// movement and text, is left for tmux.
std::string WrapForTmux(std::string_view bytes);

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

}  // namespace polydiv
