// The pictures of polydiv-roots --plot on Linux: drawn into the framebuffer
// and shown on the surface the environment asks for, as polydiv shows its
// plot (surface/surface_choice.h), waiting for Enter on standard input.
// Nothing is set up before the first picture, so a run without --plot
// touches neither the terminal nor the signals.
#pragma once

#include <memory>
#include <string_view>

#include "platform/diagnostics.h"
#include "platform/file_system.h"
#include "platform/terminal_console.h"
#include "plot/framebuffer_device.h"
#include "plot/plot_window.h"
#include "plot/surface.h"
#include "rootplot/root_plot.h"
#include "roots/certified_roots.h"
#include "roots/eureka_file.h"
#include "roots_program/roots_program.h"

namespace polydiv {

// The picture of a file's roots: each at the figures the report shows.
RootPicture PictureOfRoots(const EurekaFile& file, const CertifiedRoots& roots);

class SurfaceRootsPictures : public RootsPictures {
 public:
  // The reports so far on `console` go out before each picture, whose wait
  // it is; the pictures' files are written through `files`, under the rules
  // of the run that read the .EKA files through it, and what a surface cannot
  // do is said through `diagnostics`. All three must outlive it.
  SurfaceRootsPictures(TerminalConsole& console, FileSystem& files, const Diagnostics& diagnostics)
      : console_(console), files_(files), diagnostics_(diagnostics) {}
  ~SurfaceRootsPictures() override { Close(); }
  SurfaceRootsPictures(const SurfaceRootsPictures&) = delete;
  SurfaceRootsPictures& operator=(const SurfaceRootsPictures&) = delete;

  // A stop signal during the wait throws Interrupted; a failing write to the
  // terminal is a RuntimeError, one of a PNG file a picture not stored.
  bool Show(std::string_view name, const EurekaFile& file, const CertifiedRoots& roots) override;
  bool StoredEveryPicture() const override;
  bool Prepare() override;

  // After Interrupted: "^C" and the terminal as it was.
  void ReportInterrupt();
  // The text screen back and the terminal restored; harmless when repeated.
  void Close();
  // True once the first picture has set up the signals.
  bool Started() const { return started_; }

 private:
  TerminalConsole& console_;
  // None of the pictures' files replaces a file the run read or a picture
  // it wrote (a later file of the same name gets none, 73).
  FileSystem& files_;
  const Diagnostics& diagnostics_;
  std::unique_ptr<Surface> surface_;
  std::unique_ptr<FramebufferDevice> device_;
  PlotWindow window_;
  bool started_ = false;
  bool picture_not_written_ = false;
};

}  // namespace polydiv
