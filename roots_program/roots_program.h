// polydiv-roots [--plot] [--check] FILE.EKA...: solves the .EKA files that
// polydiv writes and says for each model whether it is stable; with --plot it
// also shows a picture of each model's roots, with --check its exit code says
// whether every model is stable. The files and the two output streams are
// reached through the platform's interfaces, the pictures through one of its
// own, so that the whole run can be driven in memory.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "common/exit_codes.h"
#include "platform/byte_source.h"
#include "platform/console.h"
#include "platform/diagnostics.h"
#include "platform/file_system.h"
#include "roots/certified_roots.h"
#include "roots/eureka_file.h"

namespace polydiv {

// The program's name at the head of its lines on standard error.
inline constexpr std::string_view kRootsProgramName = "polydiv-roots";

// The pictures of --plot, one after each report.
class RootsPictures {
 public:
  virtual ~RootsPictures() = default;
  // Shows the picture of a file's roots (`name` names it, as a PNG file
  // "<name>.png") until the user presses Enter; false when there are no
  // graphics, which the run then tells once and stops asking for.
  virtual bool Show(std::string_view name, const EurekaFile& file, const CertifiedRoots& roots) = 0;
  // Before the first file: false, its reason told on standard error, where
  // the pictures could not be stored (a POLYDIV_PLOT_DIR that cannot be
  // written), so that the run ends before it begins, as polydiv's does.
  virtual bool Prepare() { return true; }
  // False once a picture that was to be stored as a file could not be.
  virtual bool StoredEveryPicture() const { return true; }
};

// What a run reaches: the .EKA files through `files` (which keeps the run's
// rules for the pictures' files too), standard input for "-", the reports on
// `console`, the problems on `diagnostics` (in the program's name), and the
// pictures of --plot.
struct RootsIo {
  FileSystem& files;
  ByteSource& standard_input;
  Console& console;
  const Diagnostics& diagnostics;
  RootsPictures& pictures;
};

// The largest file read; a .EKA file of polydiv's is under 2 KiB.
inline constexpr std::size_t kRootsMaxFileSize = 1 << 20;

// Solves every file named (an empty line between two reports) and returns
// the exit code: 0 when every file was solved (and, with --plot, shown),
// whatever the verdicts, but with --check 1 when a model is not stable; else
// the largest code of what went wrong. With --plot and pictures that cannot
// be stored, 73 before the first file.
int RunRoots(std::span<const std::string_view> args, const RootsIo& io);

// Writes out the reports on the console. Standard output that fails ends no
// run: the files are still solved and their problems told, and the run's end
// says so; false from then on.
bool FlushReports(Console& console);

}  // namespace polydiv
