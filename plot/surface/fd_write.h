// WriteAll: writes bytes to a file descriptor in as few write(2) calls as the
// kernel allows, going on after a signal or a partial write. It throws
// nothing, so it may serve the clean-up on every way out of the program.
#pragma once

#include <string_view>

namespace polydiv {

// False when the descriptor refuses the bytes (closed pipe, full disk, ...).
bool WriteAll(int fd, std::string_view bytes) noexcept;

}  // namespace polydiv
