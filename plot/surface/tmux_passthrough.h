// WrapForTmux: makes tmux hand graphics sequences on to the terminal it runs
// in. tmux itself understands only text and its own control sequences; a
// device control, application program command or operating system command
// string (ESC P, ESC _, ESC ]) reaches the outer terminal only inside
// "ESC P tmux; ... ESC \" with each ESC in it doubled. The rest, cursor
// movement and text, is left for tmux.
#pragma once

#include <string>
#include <string_view>

namespace polydiv {

std::string WrapForTmux(std::string_view bytes);

}  // namespace polydiv
