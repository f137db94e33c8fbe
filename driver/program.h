// The run of polydiv: the output directory and data file from the command
// line (or the prompt), the one menu keystroke, and the block loop that hands
// every complete block to the chosen outputs.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "driver/command_line.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "series/result_plot.h"

namespace polydiv {

// The outputs' plot step, between the .PRN and the .EKA file of a block.
using PlotStep = std::function<void(const PlotInput&, Console&)>;

// Runs the program on the arguments of `line` (DATAFILE and OUTDIR, both
// optional) and returns its exit code. Its choice is the menu key given on
// the command line ('1', '2' or '3'; the prompt is written and no key read),
// 0 to read it; with strict a warning about the data ends the run (65).
// The files are reached through `files`; `plot` shows a block's plot (none:
// no plot is shown). Every early end, runtime error and interrupt is turned
// into its console line and exit code here, and named on standard error with
// its place in the data: "polydiv: models.dat:12: explode: term 38 grows
// beyond 1.7E+38".
int RunProgram(const CommandLine& line, Console& console, FileSystem& files, const PlotStep& plot);

// The output directory as given, with "/" appended unless it is empty or ends
// in "/": only "/" separates directories.
std::string FormOutputDir(std::string_view argument);

}  // namespace polydiv
