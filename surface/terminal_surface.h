// TerminalSurface: shows the picture on the terminal of standard output. At
// the first Open it finds out once what the terminal can show (see
// terminal_capabilities.h), so make one per run. While open, the picture has the
// alternate screen to itself, the cursor is hidden and typed characters are
// not echoed over it; Close brings back the text screen, the cursor and the
// exact terminal settings from before Open. The screen is black from the
// first moment, and the hint "Tryk Enter" stands under the picture.
#pragma once

#include <memory>
#include <optional>

#include "painting/painter.h"
#include "platform/code_page_865.h"
#include "platform/environment.h"
#include "platform/terminal_settings.h"
#include "platform/type_ahead.h"
#include "plot/surface.h"
#include "terminal/terminal_capabilities.h"

namespace polydiv {

class TerminalSurface : public Surface {
 public:
  // `input` and `output` are the terminal's descriptors (0 and 1 in the
  // program); `env` names the terminal; what is typed at it while it is
  // asked goes to `type_ahead` where that takes it, which must outlive the
  // surface.
  TerminalSurface(int input, int output, Environment env, TypeAhead* type_ahead = nullptr);
  ~TerminalSurface() override;
  TerminalSurface(const TerminalSurface&) = delete;
  TerminalSurface& operator=(const TerminalSurface&) = delete;

  // A failing write to the terminal is runtime error 101.
  bool Open() override;
  bool WantsPixels() const override { return true; }
  // Sends the whole picture in one go, fitted to the window as it is now;
  // runtime error 101 when that fails.
  void Show(const Picture& picture, std::string_view name) override;
  // Sends the last picture again, on a cleared screen, when the window is not
  // the size it was painted for; a call for an unchanged window does nothing.
  void Redraw() override;
  // Never throws, and gives up writing once a stop signal's grace time is
  // over, so it serves every way out (interrupt.h).
  void Close() noexcept override;

  // What the first Open found; empty before it.
  const std::optional<TerminalCapabilities>& capabilities() const { return capabilities_; }

 private:
  int input_;
  int output_;
  Environment env_;
  TypeAhead* type_ahead_;
  // The picture's texts in the terminal's character set.
  Rendering text_;
  void Paint();

  std::optional<TerminalCapabilities> capabilities_;
  // The painter for those capabilities.
  std::unique_ptr<Painter> painter_;
  std::unique_ptr<Picture> picture_;
  // The window the picture on screen was fitted to.
  WindowSize painted_;
  bool open_ = false;
  // The terminal's settings from before Open, back at Close.
  std::optional<TerminalSettings> settings_;
};

}  // namespace polydiv
