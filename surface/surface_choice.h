// The surface InitGraph shows plots on, as the environment asks:
// POLYDIV_GRAPHICS unset, empty or "auto" is the terminal when standard output is
// one and off-screen otherwise; "terminal" is always the terminal; "png:DIR"
// stores every plot as a PNG file in DIR and shows nothing; "none", and any
// other value so that a typing error shows at once, is no surface at all (the
// missing-driver case). POLYDIV_PLOT_DIR=DIR also stores PNG files in DIR,
// whatever the surface. With TERM unset, empty or "dumb" the terminal is
// off-screen: such a terminal gets no escape sequence.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/runtime_error.h"
#include "platform/diagnostics.h"
#include "platform/environment.h"
#include "platform/file_system.h"
#include "platform/type_ahead.h"
#include "plot/surface.h"

namespace polydiv {

struct SurfacePlan {
  enum class Screen { kNone, kOffscreen, kTerminal };
  Screen screen = Screen::kNone;
  // Directories that get a PNG file of every plot, innermost first.
  std::vector<std::string> png_dirs;
  friend bool operator==(const SurfacePlan&, const SurfacePlan&) = default;
};

SurfacePlan PlanSurface(const Environment& env, bool output_is_terminal);

// The directory of POLYDIV_PLOT_DIR with the reason it cannot take the PNG
// files, where the plan would store them there; nullopt when it can, or
// when no plot goes there. Checked before the run, so that no file is
// written by a run that would end at its first plot.
std::optional<FailureCause> CheckPlotDirectory(const Environment& env, bool output_is_terminal);

// The surface for this run on the terminal `input`/`output` (0 and 1 in the
// program); its PNG files are written through `files`, and what it cannot
// do is said through `diagnostics`, both of which must outlive it, as must
// `type_ahead`, which takes what is typed at the terminal while it is asked
// where that is data. Writes and reads nothing: a terminal surface looks at
// the terminal at its first Open.
std::unique_ptr<Surface> MakeSurface(Environment env, int input, int output, FileSystem& files,
                                     const Diagnostics& diagnostics,
                                     TypeAhead* type_ahead = nullptr);

}  // namespace polydiv
