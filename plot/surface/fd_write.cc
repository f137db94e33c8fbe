#include "plot/surface/fd_write.h"

#include <unistd.h>

#include <cerrno>

#include "platform/interrupt.h"

namespace polydiv {

bool WriteAll(int fd, std::string_view bytes) noexcept {
  const char* next = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t written = write(fd, next, left);
    if (written < 0) {
      // After a stop, a terminal that takes no bytes is given up.
      if (errno == EINTR && !StopGraceOver()) continue;
      return false;
    }
    next += written;
    left -= static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace polydiv
