#include "surface/terminal_surface.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "common/runtime_error.h"
#include "common/texts.h"
#include "painting/terminal_image.h"
#include "platform/fd_write.h"
#include "platform/interrupt.h"
#include "plot/palette.h"
#include "plot/picture.h"
#include "terminal/terminal_colors.h"
#include "terminal/tmux_passthrough.h"

namespace polydiv {
namespace {

// Alternate screen on, cursor hidden.
constexpr std::string_view kEnter = "\033[?1049h\033[?25l";
// Colors reset, cursor shown, alternate screen off: the text screen from
// before is back.
constexpr std::string_view kLeave = "\033[0m\033[?25h\033[?1049l";

// The picture's black as background and its light grey for the hint, in
// the colors the terminal has; a clear then fills the screen with black.
std::string ColorsOf(TerminalColors colors) {
  return SgrColors(kPalette[kLightGray], kPalette[kBlack], colors);
}

// The picture and the restore of the text screen are also written on the way
// out after a stop, until its grace time is over.
bool WriteToTerminal(int fd, std::string_view bytes) {
  return WriteAll(fd, bytes, StopRule::kStopAfterGrace).complete();
}

// The restore where the terminal took no more bytes (its output stopped with
// Ctrl-S, or a terminal that does not read): what of the picture still waits
// is dropped, the output is started again, and the restore goes out behind a
// CAN, which ends any sequence the picture was cut off in. A few tries only:
// the run is ending.
void RestoreAfterStall(int fd) {
  if (tcflush(fd, TCOFLUSH) != 0) return;
  // Output stopped by the terminal's own stop character is started again by
  // stopping and starting it from this side.
  tcflow(fd, TCOOFF);
  tcflow(fd, TCOON);
  std::string bytes = "\030";
  bytes += kLeave;
  std::size_t written = 0;
  for (int tries = 0; tries < 4 && written < bytes.size(); ++tries) {
    const ssize_t count = write(fd, bytes.data() + written, bytes.size() - written);
    if (count > 0) written += static_cast<std::size_t>(count);
    if (count < 0 && errno != EINTR && errno != EAGAIN) return;
  }
}

// A write given up after a stop signal is the stop, not a failed write.
[[noreturn]] void WriteFailed() {
  CheckInterrupt();
  RaiseRuntimeError(kWriteError);
}

}  // namespace

TerminalSurface::TerminalSurface(int input, int output, Environment env, TypeAhead* type_ahead)
    : input_(input),
      output_(output),
      env_(std::move(env)),
      type_ahead_(type_ahead),
      text_(RenderingFor(env_, Destination::kTerminal)) {}

TerminalSurface::~TerminalSurface() { Close(); }

bool TerminalSurface::Open() {
  if (open_) return true;
  if (!capabilities_) {
    capabilities_ = DetectTerminalCapabilities(input_, output_, env_, type_ahead_);
    painter_ = PainterFor(*capabilities_, text_);
  }
  std::string enter(kEnter);
  enter += ColorsOf(capabilities_->colors);
  enter += "\033[H\033[2J";
  if (!WriteToTerminal(output_, enter)) WriteFailed();
  settings_.emplace(input_);
  if (settings_->saved()) {
    termios quiet = settings_->original();
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL);
    settings_->Change(quiet);
  }
  open_ = true;
  return true;
}

void TerminalSurface::Show(const Picture& picture, std::string_view) {
  if (!open_) return;
  picture_ = std::make_unique<Picture>(picture);
  Paint();
}

void TerminalSurface::Redraw() {
  if (open_ && picture_ && capabilities_->WindowOf(output_) != painted_) Paint();
}

void TerminalSurface::Paint() {
  const WindowSize window = capabilities_->WindowOf(output_);
  painted_ = window;
  const Painting painting = painter_->Paint(*picture_, window);
  const std::string colors = ColorsOf(capabilities_->colors);
  // Cleared first, so nothing of an earlier picture or size stays in view.
  std::string bytes(colors);
  bytes += "\033[H\033[2J";
  bytes += painting.bytes;
  bytes += colors;
  bytes += "\033[" + std::to_string(painting.rows + 1) + ";1H";
  bytes += texts::kPressEnter.text();
  if (capabilities_->tmux_passthrough) bytes = WrapForTmux(bytes);
  if (!WriteToTerminal(output_, bytes)) WriteFailed();
}

void TerminalSurface::Close() noexcept {
  if (!open_) return;
  open_ = false;
  // The settings come back before the text screen does: whoever sees the
  // plot close (a person, a script at the terminal) may type at once, and
  // what it types must meet the terminal as it was.
  settings_.reset();
  if (!WriteToTerminal(output_, kLeave)) RestoreAfterStall(output_);
}

}  // namespace polydiv
