// FramebufferDevice: this program's graphics layer. It draws into a 640 x 480
// Picture of palette indices and leaves showing it to a Surface: InitGraph
// opens the surface (GraphResult fails when it cannot), ShowPicture hands it
// the finished picture, CloseGraph closes it. When the surface wants no
// pixels, the drawing operations do nothing at all, so a plot nobody sees
// costs next to nothing.
//
// Drawing: everything off the screen is clipped, at any 16-bit coordinate.
// Colors above 15 use their low four bits. Every line is solid and one pixel
// wide, and every fill solid: the only styles the plot asks for.
#pragma once

#include <cstdint>
#include <string_view>

#include "plot/graphics_device.h"
#include "plot/palette.h"
#include "plot/picture.h"
#include "plot/surface.h"

namespace polydiv {

// What InitGraph reports as detected: the one adapter and mode it knows.
inline constexpr std::int16_t kFramebufferDriver = 1;
inline constexpr std::int16_t kFramebufferMode = 0;

class FramebufferDevice final : public GraphicsDevice {
 public:
  // `surface` may be nullptr: then there is no graphics, as with a surface
  // that cannot open. The caller keeps the surface alive.
  explicit FramebufferDevice(Surface* surface) : surface_(surface) {}

  void InitGraph(std::int16_t& driver, std::int16_t& mode, std::string_view path) override;
  std::int16_t GraphResult() override { return result_; }
  void SetFillStyle(std::uint16_t /*pattern*/, std::uint16_t color) override {
    fill_color_ = PaletteIndex(color);
  }
  void SetLineStyle(std::uint16_t, std::uint16_t, std::uint16_t) override {}
  void SetColor(std::uint16_t color) override { color_ = PaletteIndex(color); }
  void Bar(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) override;
  void OutTextXY(std::int16_t x, std::int16_t y, std::string_view text) override;
  void Line(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) override;
  void Circle(std::int16_t x, std::int16_t y, std::uint16_t radius) override;
  void CloseGraph() override;
  void ShowPicture(std::string_view name) override;
  void RedrawPicture() override;
  // Colors set meanwhile are reset by InitGraph before anything is drawn again.
  bool DrawsNothing() const override { return !draws_; }

  const Picture& picture() const { return picture_; }

 private:
  void SetPixel(int x, int y) {
    if (x >= 0 && x < Picture::kWidth && y >= 0 && y < Picture::kHeight) {
      picture_.at(x, y) = color_;
    }
  }

  void NoteDrawn(std::uint8_t color) { picture_.drawn[color] = ++operations_; }

  Surface* surface_;
  bool open_ = false;
  bool draws_ = false;  // open, and the surface wants the pixels
  std::int16_t result_ = kGraphicsNotDetected;
  std::uint8_t color_ = kWhite;
  std::uint8_t fill_color_ = kWhite;
  std::uint32_t operations_ = 0;
  Picture picture_;
};

}  // namespace polydiv
