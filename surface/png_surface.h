// PngSurface: stores every shown picture as a 640 x 480 PNG file
// "<dir>/<name>.png" through the run's file system (never seen half-written,
// never over a file the run must keep), and hands it on to the surface it
// wraps: the terminal, or off-screen when the files are all that is wanted.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/diagnostics.h"
#include "platform/file_system.h"
#include "plot/surface.h"

namespace polydiv {

// Why `dir` cannot take the PNG files (strerror's text): it is missing, no
// directory, or this process may not write into it; nullopt when it can.
std::optional<std::string> WhyPngDirectoryUnwritable(const std::string& dir);

class PngSurface : public Surface {
 public:
  // `files` and `diagnostics` must outlive it.
  PngSurface(std::string dir, std::unique_ptr<Surface> inner, FileSystem& files,
             const Diagnostics& diagnostics);

  // False when `dir` is not a directory this process may write into (named
  // on standard error with the reason), or when the wrapped surface cannot
  // open.
  bool Open() override;
  bool WantsPixels() const override { return true; }
  // A picture without a name is stored as "plot.png". A file not created (a
  // name the file system refuses, a directory of that name, a file the run
  // must keep) is named on standard error with the reason and the picture is
  // shown without it; a file that cannot be written is runtime error 101.
  void Show(const Picture& picture, std::string_view name) override;
  void Redraw() override { inner_->Redraw(); }
  void Close() override { inner_->Close(); }
  // Also false when a surface it wraps (another directory) missed one.
  bool StoredEveryPicture() const override {
    return stored_every_picture_ && inner_->StoredEveryPicture();
  }

  // The file a picture of this name goes to.
  std::string PathFor(std::string_view name) const;

 private:
  std::string dir_;
  std::unique_ptr<Surface> inner_;
  FileSystem& files_;
  const Diagnostics& diagnostics_;
  bool stored_every_picture_ = true;
};

}  // namespace polydiv
