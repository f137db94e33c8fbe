// TestSurface: a Surface for tests of the graphics layer that counts the
// calls made on it and keeps the last picture shown with its name.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "plot/picture.h"
#include "plot/surface.h"

namespace polydiv {

class TestSurface : public Surface {
 public:
  explicit TestSurface(bool opens = true, bool wants_pixels = true)
      : opens_(opens), wants_pixels_(wants_pixels) {}

  bool Open() override {
    ++opened;
    return opens_;
  }
  bool WantsPixels() const override { return wants_pixels_; }
  void Show(const Picture& picture, std::string_view name) override {
    ++shown;
    shown_picture = std::make_unique<Picture>(picture);
    shown_name = name;
  }
  void Close() override { ++closed; }

  int opened = 0;
  int shown = 0;
  int closed = 0;
  std::unique_ptr<Picture> shown_picture;
  std::string shown_name;

 private:
  bool opens_;
  bool wants_pixels_;
};

}  // namespace polydiv
