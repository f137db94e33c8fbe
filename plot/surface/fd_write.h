// WriteAll: writes bytes to a file descriptor in as few write(2) calls as the
// kernel allows, going on after a signal or a partial write. Safe to call
// from a signal handler, so a terminal can be restored on any way out.
#pragma once

#include <string_view>

namespace polydiv {

// False when the descriptor refuses the bytes (closed pipe, full disk, ...).
bool WriteAll(int fd, std::string_view bytes) noexcept;

}  // namespace polydiv
