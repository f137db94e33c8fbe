#include "roots_program/roots_pictures.h"

#include <unistd.h>

#include <utility>

#include "common/exit_codes.h"
#include "common/runtime_error.h"
#include "platform/diagnostics.h"
#include "platform/environment.h"
#include "platform/interrupt.h"
#include "surface/surface_choice.h"

namespace polydiv {

RootPicture PictureOfRoots(const EurekaFile& file, const CertifiedRoots& roots) {
  RootPicture picture;
  picture.title = file.tekst1;
  picture.stable = !roots.on_or_inside;
  for (const auto& root : roots.roots) picture.roots.push_back({root.value, root.outside});
  return picture;
}

bool SurfaceRootsPictures::Show(std::string_view name, const EurekaFile& file,
                                const CertifiedRoots& roots) {
  ErrorLocation here("PlotInverseRoots");
  if (!started_) {
    // A Ctrl-C while a picture is up must bring the terminal back first.
    InstallSignalHandlers();
    started_ = true;
    Environment env = Environment::OfProcess();
    // A picture on the terminal stands above its own hint; the console's wait
    // tells the user only of a picture shown elsewhere.
    const bool on_terminal =
        PlanSurface(env, isatty(STDOUT_FILENO) != 0).screen == SurfacePlan::Screen::kTerminal;
    console_.ShowPlotsOn(on_terminal ? STDOUT_FILENO : -1);
    surface_ = MakeSurface(std::move(env), STDIN_FILENO, STDOUT_FILENO, files_, diagnostics_);
    device_ = std::make_unique<FramebufferDevice>(surface_.get());
    window_.Init();
  }
  // The report belongs on the text screen, before the picture.
  FlushReports(console_);
  try {
    return PlotInverseRoots(PictureOfRoots(file, roots), name, window_, *device_, console_);
  } catch (const RuntimeError& error) {
    // A picture's file that could not be written (a full disk, the file
    // size limit) is a picture not stored, as one whose name is refused: the
    // other files are still solved. Standard output failing is the run's end.
    const FailureCause& cause = error.cause();
    if (error.code() != kWriteError || cause.path.empty() || cause.path == kStandardOutputName) {
      throw;
    }
    diagnostics_.ReportFailure(cause.path, cause.reason);
    picture_not_written_ = true;
    return true;
  }
}

bool SurfaceRootsPictures::Prepare() {
  const auto problem = CheckPlotDirectory(Environment::OfProcess(), isatty(STDOUT_FILENO) != 0);
  if (problem) diagnostics_.ReportFailure(problem->path, problem->reason);
  return !problem;
}

bool SurfaceRootsPictures::StoredEveryPicture() const {
  return !picture_not_written_ && (surface_ == nullptr || surface_->StoredEveryPicture());
}

void SurfaceRootsPictures::ReportInterrupt() {
  Close();
  console_.ReportInterrupt();
}

void SurfaceRootsPictures::Close() {
  if (surface_ != nullptr) surface_->Close();
  if (started_) console_.RestoreTerminal();
}

}  // namespace polydiv
