// PngSurface: stores every shown picture as a 640 x 480 PNG file
// "<dir>/<name>.png", replaced atomically, and hands it on to the surface it
// wraps: the terminal, or off-screen when the files are all that is wanted.
#pragma once

#include <memory>
#include <string>

#include "plot/surface.h"

namespace polydiv {

class PngSurface : public Surface {
 public:
  PngSurface(std::string dir, std::unique_ptr<Surface> inner);

  // False when `dir` is not a directory this process may write into, or when
  // the wrapped surface cannot open.
  bool Open() override;
  bool WantsPixels() const override { return true; }
  // A picture without a name is stored as "plot.png". A name the file system
  // refuses (too long with ".png", a NUL byte, a directory of that name) is
  // named on standard error and the picture is shown without its file; a file
  // that cannot be written is runtime error 101.
  void Show(const Picture& picture, std::string_view name) override;
  void Redraw() override { inner_->Redraw(); }
  void Close() override { inner_->Close(); }
  bool StoredEveryPicture() const override { return stored_every_picture_; }

  // The file a picture of this name goes to.
  std::string PathFor(std::string_view name) const;

 private:
  std::string dir_;
  std::unique_ptr<Surface> inner_;
  bool stored_every_picture_ = true;
};

}  // namespace polydiv
