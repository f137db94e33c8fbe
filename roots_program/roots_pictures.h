// The pictures of polydiv-roots --plot on Linux: drawn into the framebuffer
// and shown on the surface the environment asks for, as polydiv shows its
// plot (plot/surface/surface_choice.h), waiting for Enter on standard input.
// Nothing is set up before the first picture, so a run without --plot
// touches neither the terminal nor the signals.
#pragma once

#include <unistd.h>

#include <memory>
#include <string_view>

#include "platform/disk_file_system.h"
#include "platform/environment.h"
#include "platform/failure_report.h"
#include "platform/terminal_console.h"
#include "plot/framebuffer_device.h"
#include "plot/plot_window.h"
#include "plot/surface.h"
#include "rootplot/root_plot.h"
#include "roots_program/roots_io.h"
#include "roots_program/roots_program.h"

namespace polydiv {

// The picture of a file's roots: each at the figures the report shows.
RootPicture PictureOfRoots(const EurekaFile& file, const CertifiedRoots& roots);

class SurfaceRootsPictures : public RootsPictures {
 public:
  // The reports so far go out before each picture.
  explicit SurfaceRootsPictures(FdRootsOutput& output) : output_(output) {}
  ~SurfaceRootsPictures() override { Close(); }
  SurfaceRootsPictures(const SurfaceRootsPictures&) = delete;
  SurfaceRootsPictures& operator=(const SurfaceRootsPictures&) = delete;

  // A stop signal during the wait throws Interrupted; a failing write to the
  // terminal is a RuntimeError, one of a PNG file a picture not stored.
  bool Show(std::string_view name, const EurekaFile& file, const CertifiedRoots& roots) override;
  bool StoredEveryPicture() const override;
  bool Prepare() override;
  void KeepInput(std::string_view name) override;

  // After Interrupted: "^C" and the terminal as it was.
  void ReportInterrupt();
  // The text screen back and the terminal restored; harmless when repeated.
  void Close();
  // True once the first picture has set up the signals.
  bool Started() const { return console_ != nullptr; }

 private:
  FdRootsOutput& output_;
  // The pictures' files under polydiv's rules: none replaces the file just
  // read or a picture this run wrote (a later file of the same name gets
  // none, 73).
  DiskFileSystem files_;
  // What a picture's surface cannot do, in polydiv-roots's name.
  Diagnostics diagnostics_{kRootsProgramName, STDERR_FILENO,
                           RenderingFor(Environment::OfProcess(), DestinationOf(STDERR_FILENO))};
  std::unique_ptr<Surface> surface_;
  std::unique_ptr<FramebufferDevice> device_;
  PlotWindow window_;
  std::unique_ptr<TerminalConsole> console_;
  bool picture_not_written_ = false;
};

}  // namespace polydiv
