// polydiv [--choice=K] [--english] [DATAFILE [OUTDIR]]: expands the transfer functions of a data
// file into their power series and writes them for a spreadsheet, the plot and the equation solver.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/exit_codes.h"
#include "common/runtime_error.h"
#include "driver/command_line.h"
#include "driver/program.h"
#include "platform/diagnostics.h"
#include "platform/disk_file_system.h"
#include "platform/environment.h"
#include "platform/fd_write.h"
#include "platform/interrupt.h"
#include "platform/terminal_console.h"
#include "plot/framebuffer_device.h"
#include "plot/plot_window.h"
#include "series/result_plot.h"
#include "surface/surface_choice.h"

namespace {

// A standard stream that was closed when the program started would be taken
// by the next file opened, and console text would land in an output file.
// /dev/null, opened for reading, holds its place: reading meets the end and
// writing fails, as on the closed stream.
void HoldClosedStandardStreams() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) == -1) {
      int held = ::open("/dev/null", O_RDONLY);
      if (held >= 0 && held != fd) {
        ::dup2(held, fd);
        ::close(held);
      }
    }
  }
}

// The usage text: the help text's first two lines.
std::string_view Usage() {
  const std::string_view help = polydiv::kHelpText;
  return help.substr(0, help.find('\n', help.find('\n') + 1) + 1);
}

// The help text or the version on standard output; where standard output
// does not take them, that is a failed write, reported as any other.
int Print(std::string_view text, const polydiv::Diagnostics& diagnostics) {
  if (polydiv::WriteAll(STDOUT_FILENO, text, polydiv::StopRule::kIgnore).complete()) {
    return polydiv::kExitSuccess;
  }
  const polydiv::RuntimeError error(
      polydiv::kWriteError, polydiv::ErrorLocation::Current(),
      {std::string(polydiv::kStandardOutputName), polydiv::SystemReason(errno)});
  diagnostics.ReportRuntimeError(error.line(), error.cause());
  return error.code();
}

// Out of memory outside the run's own report of it (while the console, the
// file system or the surface is made or closed): its line where the
// console's would be, then its cause.
int ReportOutOfMemory(const polydiv::Diagnostics& diagnostics) {
  const polydiv::RuntimeError error = polydiv::OutOfMemoryError();
  const std::string line = error.line() + "\n";
  if (polydiv::WriteAll(STDOUT_FILENO, line, polydiv::StopRule::kIgnore).complete()) {
    diagnostics.Report(error.cause().reason);
  } else {
    diagnostics.ReportRuntimeError(error.line(), error.cause());
  }
  return error.code();
}

// The run itself, with the console, the graphics and the plot window it owns;
// all of them are gone, their clean-up done, when it returns.
int Run(const polydiv::CommandLine& line, polydiv::Environment env,
        const polydiv::Diagnostics& diagnostics) {
  const bool output_is_terminal = isatty(STDOUT_FILENO) != 0;
  // A plot directory that cannot be written would end the run at its first
  // plot, after the first block's files: the run ends before it begins.
  if (const auto problem = polydiv::CheckPlotDirectory(env, output_is_terminal)) {
    diagnostics.ReportFailure(problem->path, problem->reason);
    return polydiv::kExitCannotCreate;
  }
  polydiv::TerminalConsole console(env);
  // Only a plot on the terminal is seen where the console is; the console's
  // wait tells the user about any other.
  const bool on_terminal = polydiv::PlanSurface(env, output_is_terminal).screen ==
                           polydiv::SurfacePlan::Screen::kTerminal;
  console.ShowPlotsOn(on_terminal ? STDOUT_FILENO : -1);
  // The run's files: the data file, the outputs and the plots' PNG files,
  // under one set of rules of what the run must not replace.
  polydiv::DiskFileSystem files;
  // The graphics layer: every plot is drawn into a framebuffer and shown on
  // the surface that the environment and standard output call for. Its keys
  // come from the terminal the console's wait reads, and data typed there
  // while the terminal is asked go back to the console.
  auto surface = polydiv::MakeSurface(std::move(env), console.KeyTerminal(), STDOUT_FILENO, files,
                                      diagnostics, &console);
  // On the heap, as the framebuffer is large: where memory runs out, that
  // is an allocation that fails, not a stack that cannot grow.
  const auto device = std::make_unique<polydiv::FramebufferDevice>(surface.get());
  // The one plot window of the run: its settings carry over from plot to plot.
  polydiv::PlotWindow plot;
  plot.Init();
  const polydiv::PlotStep plot_step = [&plot, &device = *device](const polydiv::PlotInput& input,
                                                                 polydiv::Console& plot_console) {
    polydiv::PlotResult(input, plot_console, plot, device);
  };

  int code = polydiv::RunProgram(line, console, files, plot_step);
  // A plot's PNG file that could not be created counts as an output file not
  // created, where the run had no failure of its own.
  if (code == polydiv::kExitSuccess && !surface->StoredEveryPicture()) {
    code = polydiv::kExitCannotCreate;
  }

  surface->Close();
  console.RestoreTerminal();
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  polydiv::IgnoreWriteSignals();
  polydiv::NoteOutOfMemory();
  HoldClosedStandardStreams();
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  polydiv::CommandLine line = polydiv::ParseCommandLine(args);
  // The environment, read once, and the program's one writer on standard
  // error, rendered for the locale as the console is.
  polydiv::Environment env = polydiv::Environment::OfProcess();
  if (polydiv::LanguageOf(env) == polydiv::Language::kEnglish) {
    line.language = polydiv::Language::kEnglish;
  }
  const polydiv::Diagnostics diagnostics(
      polydiv::kProgramName, STDERR_FILENO,
      polydiv::RenderingFor(env, polydiv::DestinationOf(STDERR_FILENO)));
  switch (line.action) {
    case polydiv::CommandLine::Action::kHelp:
      return Print(polydiv::kHelpText, diagnostics);
    case polydiv::CommandLine::Action::kVersion:
      return Print("polydiv " POLYDIV_VERSION "\n", diagnostics);
    case polydiv::CommandLine::Action::kUsageError:
      diagnostics.Report(line.error);
      diagnostics.WriteLines(std::string(Usage()) + "Try 'polydiv --help' for more.\n");
      return polydiv::kExitUsage;
    case polydiv::CommandLine::Action::kRun:
      break;
  }
  polydiv::InstallSignalHandlers();
  int code = polydiv::kExitSuccess;
  try {
    code = Run(line, std::move(env), diagnostics);
  } catch (const std::bad_alloc&) {
    code = ReportOutOfMemory(diagnostics);
  }
  // Everything is written and the terminal restored by now.
  polydiv::EndStopTicks();
  return code;
}
