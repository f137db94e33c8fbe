#include "surface/surface_choice.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <string_view>
#include <utility>

#include "surface/offscreen_surface.h"
#include "surface/png_surface.h"
#include "surface/terminal_surface.h"

namespace polydiv {
namespace {

// No graphics: InitGraph fails and the missing-driver message follows. A
// value that was not understood is named on standard error first, so that a
// typing error is found at once.
class MissingSurface : public Surface {
 public:
  MissingSurface(std::string complaint, const Diagnostics& diagnostics)
      : complaint_(std::move(complaint)), diagnostics_(diagnostics) {}
  bool Open() override {
    if (!complaint_.empty()) diagnostics_.Report(complaint_);
    return false;
  }
  bool WantsPixels() const override { return false; }
  void Show(const Picture&, std::string_view) override {}
  void Close() override {}

 private:
  std::string complaint_;
  const Diagnostics& diagnostics_;
};

// Whether `a` and `b` name one directory: the same device and inode where
// both exist ("png", "./png", its absolute path), else the same text.
bool SameDirectory(const std::string& a, const char* b) {
  struct stat first {};
  struct stat second {};
  if (::stat(a.c_str(), &first) == 0 && ::stat(b, &second) == 0) {
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
  }
  return a == b;
}

}  // namespace

SurfacePlan PlanSurface(const Environment& env, bool output_is_terminal) {
  using Screen = SurfacePlan::Screen;
  SurfacePlan plan;
  // A terminal without a name, or a dumb one, gets no escape sequence at all.
  const char* term = env.Get("TERM");
  const bool drawable = term != nullptr && *term != '\0' && std::string_view(term) != "dumb";
  const Screen terminal = drawable ? Screen::kTerminal : Screen::kOffscreen;
  const char* graphics = env.Get("POLYDIV_GRAPHICS");
  std::string_view choice = graphics != nullptr ? graphics : "";
  if (choice.empty() || choice == "auto") {
    plan.screen = output_is_terminal ? terminal : Screen::kOffscreen;
  } else if (choice == "terminal") {
    plan.screen = terminal;
  } else if (choice.starts_with("png:")) {
    plan.screen = Screen::kOffscreen;
    plan.png_dirs.emplace_back(choice.substr(4));
  } else {
    return plan;
  }
  // The same directory twice would store each picture twice, the second
  // time over a file the run wrote.
  const char* plot_dir = env.Get("POLYDIV_PLOT_DIR");
  if (plot_dir != nullptr && *plot_dir != '\0' &&
      (plan.png_dirs.empty() || !SameDirectory(plan.png_dirs.front(), plot_dir))) {
    plan.png_dirs.emplace_back(plot_dir);
  }
  return plan;
}

std::optional<FailureCause> CheckPlotDirectory(const Environment& env, bool output_is_terminal) {
  const char* plot_dir = env.Get("POLYDIV_PLOT_DIR");
  if (plot_dir == nullptr || *plot_dir == '\0') return std::nullopt;
  if (PlanSurface(env, output_is_terminal).screen == SurfacePlan::Screen::kNone)
    return std::nullopt;
  std::optional<std::string> reason = WhyPngDirectoryUnwritable(plot_dir);
  if (!reason) return std::nullopt;
  return FailureCause{plot_dir, std::move(*reason)};
}

std::unique_ptr<Surface> MakeSurface(Environment env, int input, int output, FileSystem& files,
                                     const Diagnostics& diagnostics, TypeAhead* type_ahead) {
  SurfacePlan plan = PlanSurface(env, isatty(output) != 0);
  std::unique_ptr<Surface> surface;
  switch (plan.screen) {
    case SurfacePlan::Screen::kNone: {
      const char* graphics = env.Get("POLYDIV_GRAPHICS");
      std::string complaint;
      if (graphics != nullptr && std::string_view(graphics) != "none") {
        complaint = "POLYDIV_GRAPHICS=" + std::string(graphics) +
                    " is not understood (auto, terminal, png:DIR or none)";
      }
      return std::make_unique<MissingSurface>(std::move(complaint), diagnostics);
    }
    case SurfacePlan::Screen::kOffscreen:
      surface = std::make_unique<OffscreenSurface>();
      break;
    case SurfacePlan::Screen::kTerminal:
      surface = std::make_unique<TerminalSurface>(input, output, std::move(env), type_ahead);
      break;
  }
  for (std::string& dir : plan.png_dirs) {
    surface = std::make_unique<PngSurface>(std::move(dir), std::move(surface), files, diagnostics);
  }
  return surface;
}

}  // namespace polydiv
