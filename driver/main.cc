// polydiv [DATAFILE [OUTDIR]]: expands the transfer functions of a data file
// into their power series and writes them for a spreadsheet, the plot and the
// equation solver.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "driver/program.h"
#include "platform/interrupt.h"
#include "platform/terminal_console.h"
#include "plot/framebuffer_device.h"
#include "plot/graphics_device.h"
#include "plot/plot_window.h"
#include "plot/surface/surface_choice.h"
#include "series/result_plot.h"

namespace {

constexpr char kUsage[] =
    "Usage: polydiv [DATAFILE [OUTDIR]]\n"
    "Expands each model N(B)/D(B) of DATAFILE into its power series and writes\n"
    "OUTDIR/<name>.PRN (41 terms), a plot of 40 terms and OUTDIR/<name>.EKA.\n"
    "Without DATAFILE the name is asked for; an empty name reads standard input.\n"
    "See man polydiv for the data file format, the outputs and the exit codes.\n";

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

}  // namespace

int main(int argc, char** argv) {
  HoldClosedStandardStreams();
  std::vector<std::string_view> args(argv + 1, argv + argc);
  if (!args.empty() && (args[0] == "--help" || args[0] == "--version")) {
    std::fputs(args[0] == "--help" ? kUsage : "polydiv " POLYDIV_VERSION "\n", stdout);
    return 0;
  }
  polydiv::InstallSignalHandlers();
  polydiv::TerminalConsole console;
  // The graphics layer: every plot is drawn into a framebuffer and shown on
  // the surface that the environment and standard output call for.
  auto surface = polydiv::MakeSurface(polydiv::Environment::OfProcess(), 0, 1);
  polydiv::FramebufferDevice device(surface.get());
  polydiv::UseGraphicsDevice(&device);
  polydiv::UsePlotConsole(&console);

  int code = polydiv::RunProgram(args, console, polydiv::PlotResult);

  surface->Close();
  console.RestoreTerminal();
  polydiv::UsePlotConsole(nullptr);
  polydiv::UseGraphicsDevice(nullptr);
  return code;
}
