#include "plot/surface/png_surface.h"

#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "common/runtime_error.h"
#include "plot/png_image.h"

namespace polydiv {

PngSurface::PngSurface(std::string dir, std::unique_ptr<Surface> inner)
    : dir_(std::move(dir)), inner_(std::move(inner)) {}

bool PngSurface::Open() {
  struct stat info {};
  bool writable = !dir_.empty() && stat(dir_.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
                  access(dir_.c_str(), W_OK | X_OK) == 0;
  return writable && inner_->Open();
}

std::string PngSurface::PathFor(std::string_view name) const {
  std::string path = dir_;
  if (!path.ends_with('/')) path += '/';
  path += name.empty() ? std::string_view("plot") : name;
  path += ".png";
  return path;
}

void PngSurface::Show(const Picture& picture, std::string_view name) {
  if (!WritePng(picture, PathFor(name))) RaiseRuntimeError(kWriteError);
  inner_->Show(picture, name);
}

}  // namespace polydiv
