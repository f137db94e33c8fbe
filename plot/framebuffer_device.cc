#include "plot/framebuffer_device.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "plot/font_8x8.h"
#include "plot/palette.h"

namespace polydiv {
namespace {

// Bresenham's walk from (major_from, minor_from) to (major_to, minor_to):
// every pixel along the major axis, a step along the minor one where the
// error says. It always runs from the lower major end, so a line drawn
// either way round puts the same pixels. A template, so that the flat and
// the steep line each get a loop of their own.
template <typename PutPixel>
void WalkLine(int major_from, int minor_from, int major_to, int minor_to, PutPixel put) {
  if (major_from > major_to) {
    std::swap(major_from, major_to);
    std::swap(minor_from, minor_to);
  }
  const int major_span = major_to - major_from;
  const int minor_span = std::abs(minor_to - minor_from);
  const int step = minor_to >= minor_from ? 1 : -1;
  int error = 2 * minor_span - major_span;
  for (int major = major_from, minor = minor_from; major <= major_to; ++major) {
    put(major, minor);
    if (error > 0) {
      minor += step;
      error -= 2 * major_span;
    }
    error += 2 * minor_span;
  }
}

}  // namespace

void FramebufferDevice::InitGraph(std::int16_t& driver, std::int16_t& mode, std::string_view) {
  open_ = surface_ != nullptr && surface_->Open();
  if (!open_) {
    result_ = kGraphicsNotDetected;
    draws_ = false;
    return;
  }
  result_ = kGraphicsOk;
  if (driver == kDetect) driver = kFramebufferDriver;
  mode = kFramebufferMode;
  color_ = kWhite;
  fill_color_ = kWhite;
  draws_ = surface_->WantsPixels();
  if (draws_) {
    picture_.pixels.fill(0);
    picture_.texts.clear();
    picture_.circles.clear();
    picture_.drawn.fill(0);
    operations_ = 0;
  }
}

void FramebufferDevice::Bar(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  if (!draws_) return;
  int left = std::max<int>(std::min(x1, x2), 0);
  int right = std::min<int>(std::max(x1, x2), Picture::kWidth - 1);
  int top = std::max<int>(std::min(y1, y2), 0);
  int bottom = std::min<int>(std::max(y1, y2), Picture::kHeight - 1);
  NoteDrawn(fill_color_);
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) picture_.at(x, y) = fill_color_;
  }
  std::erase_if(picture_.texts, [&](const PictureText& t) {
    const int width = kGlyphSize * static_cast<int>(t.text.size());
    return t.x <= right && t.x + width > left && t.y <= bottom && t.y + kGlyphSize > top;
  });
  std::erase_if(picture_.circles, [&](const PictureCircle& c) {
    return c.x - c.radius <= right && c.x + c.radius >= left && c.y - c.radius <= bottom &&
           c.y + c.radius >= top;
  });
}

void FramebufferDevice::OutTextXY(std::int16_t x, std::int16_t y, std::string_view text) {
  if (!draws_) return;
  if (!text.empty()) picture_.texts.push_back({x, y, color_, std::string(text)});
  NoteDrawn(color_);
  BlitText(text, x, y, [this](int px, int py, bool ink) {
    if (ink) SetPixel(px, py);
  });
}

// A flat line walks along x, a steep one along y.
void FramebufferDevice::Line(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  if (!draws_) return;
  if (std::max(x1, x2) < 0 || std::min(x1, x2) >= Picture::kWidth || std::max(y1, y2) < 0 ||
      std::min(y1, y2) >= Picture::kHeight) {
    return;
  }
  NoteDrawn(color_);
  if (std::abs(x2 - x1) >= std::abs(y2 - y1)) {
    WalkLine(x1, y1, x2, y2, [this](int x, int y) { SetPixel(x, y); });
  } else {
    WalkLine(y1, x1, y2, x2, [this](int y, int x) { SetPixel(x, y); });
  }
}

void FramebufferDevice::Circle(std::int16_t cx, std::int16_t cy, std::uint16_t radius) {
  if (!draws_) return;
  NoteDrawn(color_);
  picture_.circles.push_back({cx, cy, radius, color_});
  ForEachCirclePixel(cx, cy, radius, [this](int x, int y) { SetPixel(x, y); });
}

void FramebufferDevice::CloseGraph() {
  if (surface_ != nullptr) surface_->Close();
  open_ = false;
  draws_ = false;
}

void FramebufferDevice::ShowPicture(std::string_view name) {
  if (open_) surface_->Show(picture_, name);
}

void FramebufferDevice::RedrawPicture() {
  if (open_) surface_->Redraw();
}

}  // namespace polydiv
