#include "surface/png_surface.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <utility>

#include "common/runtime_error.h"
#include "painting/png_image.h"
#include "platform/diagnostics.h"

namespace polydiv {

PngSurface::PngSurface(std::string dir, std::unique_ptr<Surface> inner, FileSystem& files,
                       const Diagnostics& diagnostics)
    : dir_(std::move(dir)), inner_(std::move(inner)), files_(files), diagnostics_(diagnostics) {}

std::optional<std::string> WhyPngDirectoryUnwritable(const std::string& dir) {
  struct stat info {};
  if (dir.empty()) return "no directory given";
  if (stat(dir.c_str(), &info) != 0) return SystemReason(errno);
  if (!S_ISDIR(info.st_mode)) return SystemReason(ENOTDIR);
  if (access(dir.c_str(), W_OK | X_OK) != 0) return SystemReason(errno);
  return std::nullopt;
}

// A directory that cannot take the files is named on standard error with the
// reason, before the missing-driver message of the console.
bool PngSurface::Open() {
  if (const std::optional<std::string> reason = WhyPngDirectoryUnwritable(dir_)) {
    diagnostics_.ReportFailure(dir_, *reason);
    return false;
  }
  return inner_->Open();
}

std::string PngSurface::PathFor(std::string_view name) const {
  std::string path = dir_;
  if (!path.ends_with('/')) path += '/';
  path += name.empty() ? std::string_view("plot") : name;
  path += ".png";
  return path;
}

void PngSurface::Show(const Picture& picture, std::string_view name) {
  const std::string path = PathFor(name);
  const std::optional<std::string> bytes = EncodePng(picture);
  // The framebuffer's picture is always one libpng can encode: it fails
  // only where its memory runs out.
  if (!bytes) RaiseOutOfMemory();
  const WriteResult result = files_.TryWriteWhole(path, *bytes);
  switch (result.outcome) {
    case WriteResult::Outcome::kWritten:
      break;
    case WriteResult::Outcome::kNotCreated:
      // The run goes on, as it does for a .PRN or .EKA name refused. The name
      // comes from the data: shown as the console shows it.
      stored_every_picture_ = false;
      diagnostics_.ReportFailure(path, result.reason.Text());
      break;
    case WriteResult::Outcome::kFailed:
      RaiseRuntimeError(kWriteError, {path, result.reason.Text()});
  }
  inner_->Show(picture, name);
}

}  // namespace polydiv
