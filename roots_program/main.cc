// polydiv-roots [--plot] [--check] FILE.EKA...: the roots of the denominator in each
// .EKA file that polydiv wrote, and whether the model is stable.
#include <unistd.h>

#include <algorithm>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/exit_codes.h"
#include "common/roots_texts.h"
#include "common/runtime_error.h"
#include "common/text.h"
#include "platform/code_page_865.h"
#include "platform/diagnostics.h"
#include "platform/disk_file_system.h"
#include "platform/environment.h"
#include "platform/fd_byte_source.h"
#include "platform/interrupt.h"
#include "platform/terminal_console.h"
#include "roots/library_memory.h"
#include "roots_program/roots_pictures.h"
#include "roots_program/roots_program.h"

namespace {

// The run and its runtime error, told after the reports before it; a stop
// signal on the way throws Interrupted.
int Run(std::span<const std::string_view> args, const polydiv::RootsIo& io,
        polydiv::SurfaceRootsPictures& pictures) {
  try {
    try {
      return polydiv::RunRoots(args, io);
    } catch (const std::bad_alloc&) {
      throw polydiv::OutOfMemoryError();
    }
  } catch (const polydiv::RuntimeError& error) {
    pictures.Close();
    polydiv::FlushReports(io.console);
    io.diagnostics.Report(error.line());
    if (!error.cause().empty() && error.cause().path.empty()) {
      io.diagnostics.Report(error.cause().reason);
    }
    return error.code() == polydiv::kOutOfMemory ? int{polydiv::kOutOfMemory}
                                                 : int{polydiv::kExitIoError};
  }
}

// The run with the console, the files and the pictures it owns, all of
// them made here, so that memory that runs out while they are made is a
// runtime error too.
int RunOnTheSystem(std::span<const std::string_view> args, const polydiv::Environment& env,
                   const polydiv::Diagnostics& diagnostics) {
  polydiv::TerminalConsole console(env);
  polydiv::DiskFileSystem files;
  polydiv::FdByteSource standard_input(STDIN_FILENO);
  polydiv::SurfaceRootsPictures pictures(console, files, diagnostics);
  int code = polydiv::kExitSuccess;
  try {
    code = Run(args, {files, standard_input, console, diagnostics, pictures}, pictures);
    pictures.Close();
    if (!polydiv::FlushReports(console)) {
      diagnostics.Report(polydiv::roots_texts::kOutputFailed.text());
      code = std::max(code, int{polydiv::kExitIoError});
    }
  } catch (const polydiv::Interrupted& stop) {
    pictures.ReportInterrupt();
    code = stop.exit_code();
  }
  if (pictures.Started()) polydiv::EndStopTicks();
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  polydiv::IgnoreWriteSignals();
  polydiv::NoteOutOfMemory();
  polydiv::EndOnLibraryOutOfMemory("polydiv-roots");
  // Outside any operation of its own, a runtime error names the program.
  const polydiv::ErrorLocation program("polydiv-roots");
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const polydiv::Environment env = polydiv::Environment::OfProcess();
  polydiv::SetTextLanguage(polydiv::LanguageOf(env));
  const polydiv::Diagnostics diagnostics(
      polydiv::kRootsProgramName, STDERR_FILENO,
      polydiv::RenderingFor(env, polydiv::DestinationOf(STDERR_FILENO)));
  try {
    return RunOnTheSystem(args, env, diagnostics);
  } catch (const std::bad_alloc&) {
    const polydiv::RuntimeError error = polydiv::OutOfMemoryError();
    diagnostics.Report(error.line());
    diagnostics.Report(error.cause().reason);
    return polydiv::kOutOfMemory;
  }
}
