#include "plot/surface/png_surface.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "common/runtime_error.h"
#include "platform/code_page_865.h"
#include "platform/fd_write.h"
#include "plot/surface/png_image.h"

namespace polydiv {

PngSurface::PngSurface(std::string dir, std::unique_ptr<Surface> inner)
    : dir_(std::move(dir)), inner_(std::move(inner)) {}

// A directory that cannot take the files is named on standard error with the
// reason, before the missing-driver message of the console.
bool PngSurface::Open() {
  const char* reason = nullptr;
  struct stat info {};
  if (dir_.empty()) {
    reason = "no directory given";
  } else if (stat(dir_.c_str(), &info) != 0) {  // NOLINT(bugprone-branch-clone): errno tells which
    reason = std::strerror(errno);
  } else if (!S_ISDIR(info.st_mode)) {
    reason = std::strerror(ENOTDIR);
  } else if (access(dir_.c_str(), W_OK | X_OK) != 0) {
    reason = std::strerror(errno);
  }
  if (reason != nullptr) {
    WriteAll(
        STDERR_FILENO,
        "polydiv: the plot's PNG files cannot be written into '" + dir_ + "': " + reason + "\n",
        StopRule::kStopAfterGrace);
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
  switch (TryWritePng(picture, path)) {
    case OutputFile::Outcome::kWritten:
      break;
    case OutputFile::Outcome::kNotCreated: {
      // The run goes on, as it does for a .PRN or .EKA name refused. The name
      // comes from the data: shown as the console shows it.
      stored_every_picture_ = false;
      std::string line = "polydiv: the plot's PNG file '";
      Render(path, RenderingForLocale(), line);
      line += "' cannot be created; not stored\n";
      WriteAll(STDERR_FILENO, line, StopRule::kStopAfterGrace);
      break;
    }
    case OutputFile::Outcome::kFailed:
      RaiseRuntimeError(kWriteError);
  }
  inner_->Show(picture, name);
}

}  // namespace polydiv
