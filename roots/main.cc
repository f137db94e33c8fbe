// polydiv-roots [--plot] [--check] FILE.EKA...: the roots of the denominator in each
// .EKA file that polydiv wrote, and whether the model is stable.
#include <algorithm>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "common/exit_codes.h"
#include "common/roots_texts.h"
#include "common/runtime_error.h"
#include "common/text.h"
#include "platform/environment.h"
#include "platform/interrupt.h"
#include "roots/certified_roots.h"
#include "roots/roots_io.h"
#include "roots/roots_pictures.h"
#include "roots/roots_program.h"

// Interrupted and RuntimeError both end in an exit code rather than a return, so the closing steps
// after the try block run for them as for a normal finish.
int main(int argc, char** argv) {
  polydiv::IgnoreWriteSignals();
  polydiv::NoteOutOfMemory();
  // Set before any root work, since a block that GMP or FLINT got from an earlier allocator would
  // otherwise reach these realloc and free functions.
  polydiv::EndOnLibraryOutOfMemory("polydiv-roots");
  // Outside any operation of its own, a runtime error names the program.
  const polydiv::ErrorLocation program("polydiv-roots");
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  polydiv::SetTextLanguage(polydiv::LanguageOf(polydiv::Environment::OfProcess()));
  polydiv::FdRootsFiles files;
  polydiv::FdRootsOutput output;
  // Built on output, so declared after it and destroyed before it.
  polydiv::SurfaceRootsPictures pictures(output);
  int code = polydiv::kExitSuccess;
  try {
    try {
      code = polydiv::RunRoots(args, files, output, pictures);
    } catch (const std::bad_alloc&) {
      // Thrown from the inner try because a handler beside this one could not catch it; the outer
      // ones can.
      throw polydiv::OutOfMemoryError();
    }
  } catch (const polydiv::Interrupted& stop) {
    pictures.ReportInterrupt();
    code = stop.exit_code();
  } catch (const polydiv::RuntimeError& error) {
    pictures.Close();
    output.Problem("polydiv-roots: " + error.line());
    if (!error.cause().empty() && error.cause().path.empty()) {
      output.Problem("polydiv-roots: " + error.cause().reason);
    }
    // Out of memory keeps its own code; every other runtime error becomes kExitIoError.
    code = error.code() == polydiv::kOutOfMemory ? int{polydiv::kOutOfMemory}
                                                 : int{polydiv::kExitIoError};
  }
  pictures.Close();
  if (!output.Flush()) {
    output.Problem("polydiv-roots: " + std::string(polydiv::roots_texts::kOutputFailed.text()));
    // The larger code wins, so a failed flush turns success into an error without lowering a
    // higher code already set.
    code = std::max(code, int{polydiv::kExitIoError});
  }
  if (pictures.Started()) polydiv::EndStopTicks();
  return code;
}
