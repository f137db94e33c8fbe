// Surface: where the finished picture of the graphics screen is shown. The
// framebuffer device draws every plot into a Picture; a surface is opened by
// InitGraph, shows the picture once per plot when the program next waits for
// the user, and is closed by CloseGraph (and on every way out of the program).
#pragma once

#include <string_view>

#include "plot/picture.h"

namespace polydiv {

class Surface {
 public:
  virtual ~Surface() = default;

  // Enters graphics mode; false when no picture can be shown (the
  // missing-driver case: GraphResult then reports a failure).
  virtual bool Open() = 0;

  // False when nobody will see the pixels: the device may then skip drawing.
  virtual bool WantsPixels() const = 0;

  // Shows the finished picture. `name` names the plot for surfaces that
  // store pictures (a PNG file "<name>.png"); it may be empty.
  virtual void Show(const Picture& picture, std::string_view name) = 0;

  // The window the picture is shown in has changed its size: a surface that
  // fits the picture to it draws the last one again.
  virtual void Redraw() {}

  // Leaves graphics mode: the text screen from before Open is back. Safe to
  // call when not open, and more than once.
  virtual void Close() = 0;

  // False once a picture that was to be stored as a file could not be.
  virtual bool StoredEveryPicture() const { return true; }
};

}  // namespace polydiv
