#include "roots/roots_pictures.h"

#include <unistd.h>

#include <utility>

#include "platform/environment.h"
#include "platform/interrupt.h"
#include "plot/surface/surface_choice.h"
#include "rootplot/root_plot.h"

namespace polydiv {

bool SurfaceRootsPictures::Show(std::string_view name, const EkaFile& file,
                                const CertifiedRoots& roots) {
  if (console_ == nullptr) {
    // A Ctrl-C while a picture is up must bring the terminal back first.
    InstallSignalHandlers();
    Environment env = Environment::OfProcess();
    console_ = std::make_unique<TerminalConsole>();
    // A picture on the terminal stands above its own hint; the console's wait
    // tells the user only of a picture shown elsewhere.
    const bool on_terminal =
        PlanSurface(env, isatty(STDOUT_FILENO) != 0).screen == SurfacePlan::Screen::kTerminal;
    console_->ShowPlotsOn(on_terminal ? STDOUT_FILENO : -1);
    surface_ = MakeSurface(std::move(env), STDIN_FILENO, STDOUT_FILENO, files_, diagnostics_);
    device_ = std::make_unique<FramebufferDevice>(surface_.get());
    window_.Init();
  }
  // The report belongs on the text screen, before the picture.
  output_.Flush();
  RootPicture picture;
  picture.title = file.tekst1;
  picture.stable = !roots.on_or_inside;
  for (const auto& root : roots.roots) picture.roots.push_back({root.value, root.outside});
  return PlotInverseRoots(picture, name, window_, *device_, *console_);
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
