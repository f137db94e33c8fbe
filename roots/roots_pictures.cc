#include "roots/roots_pictures.h"

#include "platform/environment.h"
#include "platform/interrupt.h"
#include "plot/surface/surface_choice.h"

namespace polydiv {

RootPicture PictureOfRoots(const EkaFile& file, const CertifiedRoots& roots) {
  RootPicture picture;
  picture.title = file.tekst1;
  picture.stable = !roots.on_or_inside;
  for (const auto& root : roots.roots) picture.roots.push_back({root.value, root.outside});
  return picture;
}

bool SurfaceRootsPictures::Show(std::string_view name, const EkaFile& file,
                                const CertifiedRoots& roots) {
  if (console_ == nullptr) {
    // A Ctrl-C while a picture is up must bring the terminal back first.
    InstallSignalHandlers();
    surface_ = MakeSurface(Environment::OfProcess(), 0, 1, files_, diagnostics_);
    device_ = std::make_unique<FramebufferDevice>(surface_.get());
    window_.Init();
    console_ = std::make_unique<TerminalConsole>();
  }
  // The report belongs on the text screen, before the picture.
  output_.Flush();
  return PlotInverseRoots(PictureOfRoots(file, roots), name, window_, *device_, *console_);
}

bool SurfaceRootsPictures::Prepare() {
  const auto problem = CheckPlotDirectory(Environment::OfProcess(), isatty(STDOUT_FILENO) != 0);
  if (problem) diagnostics_.ReportFailure(problem->path, problem->reason);
  return !problem;
}

void SurfaceRootsPictures::KeepInput(std::string_view name) {
  // The file is opened once more by its name for the file system's record;
  // its content was read already.
  if (name == "-") {
    files_.KeepStandardInput();
  } else {
    files_.OpenDataFile(std::string(name));
  }
}

bool SurfaceRootsPictures::StoredEveryPicture() const {
  return surface_ == nullptr || surface_->StoredEveryPicture();
}

void SurfaceRootsPictures::ReportInterrupt() {
  Close();
  if (console_ != nullptr) console_->ReportInterrupt();
}

void SurfaceRootsPictures::Close() {
  if (surface_ != nullptr) surface_->Close();
  if (console_ != nullptr) console_->RestoreTerminal();
}

}  // namespace polydiv
