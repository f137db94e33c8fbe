#include "plot/surface/terminal_surface.h"

#include <unistd.h>

#include <utility>

#include "common/runtime_error.h"
#include "platform/interrupt.h"
#include "plot/surface/fd_write.h"
#include "plot/surface/terminal_image.h"
#include "plot/surface/tmux_passthrough.h"

namespace polydiv {
namespace {

// Alternate screen on, cursor hidden, screen cleared.
constexpr std::string_view kEnter = "\033[?1049h\033[?25l\033[H\033[2J";
// Cursor shown, alternate screen off: the text screen from before is back.
constexpr std::string_view kLeave = "\033[?25h\033[?1049l";
constexpr std::string_view kHome = "\033[H";

// A write given up after a stop signal is the stop, not a failed write.
[[noreturn]] void WriteFailed() {
  CheckInterrupt();
  RaiseRuntimeError(kWriteError);
}

}  // namespace

TerminalSurface::TerminalSurface(int input, int output, Environment env)
    : input_(input), output_(output), env_(std::move(env)) {}

TerminalSurface::~TerminalSurface() { Close(); }

bool TerminalSurface::Open() {
  if (open_) return true;
  if (!graphics_) graphics_ = DetectTerminalGraphics(input_, output_, env_);
  if (!WriteAll(output_, kEnter)) WriteFailed();
  restore_settings_ = tcgetattr(input_, &settings_) == 0;
  if (restore_settings_) {
    termios quiet = settings_;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL);
    tcsetattr(input_, TCSANOW, &quiet);
  }
  open_ = true;
  return true;
}

void TerminalSurface::Show(const Picture& picture, std::string_view) {
  if (!open_) return;
  std::string bytes(kHome);
  bytes += PaintPicture(picture, *graphics_, WindowSizeOf(output_), env_);
  if (graphics_->tmux_passthrough) bytes = WrapForTmux(bytes);
  if (!WriteAll(output_, bytes)) WriteFailed();
}

void TerminalSurface::Close() noexcept {
  if (!open_.exchange(false)) return;
  WriteAll(output_, kLeave);
  if (restore_settings_) tcsetattr(input_, TCSANOW, &settings_);
}

}  // namespace polydiv
