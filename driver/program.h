// The run of polydiv: the output directory and data file from the command
// line (or the prompt), the one menu keystroke, and the block loop that hands
// every complete block to the chosen outputs.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "common/block_state.h"
#include "driver/exit_status.h"
#include "platform/console.h"
#include "platform/fd_byte_source.h"
#include "platform/output_file.h"

namespace polydiv {

// The state of one run, owned by RunProgram.
struct RunState {
  BlockState block;
  std::string OutputDir;  // whole: it becomes part of every path
  // The data file's name where a failure names it.
  std::string DataName = std::string(kStandardInputName);
  bool ToSpreadsheet = false;
  bool ToEureka = false;
  ExitStatus Status;
  // What no output of the run replaces: the data file, the files written.
  RunFiles Files;
};

// The outputs' plot step, between the .PRN and the .EKA file of a block.
using PlotStep = std::function<void(BlockState&, Console&)>;

// Runs the program on `args` (DATAFILE and OUTDIR, both optional) and
// returns its exit code. `choice` is the menu key given on the command line
// ('1', '2' or '3'; the prompt is written and no key read), 0 to read it.
// Every early end, runtime error and interrupt is turned into its console line
// and exit code here.
int RunProgram(std::span<const std::string_view> args, Console& console,
               const PlotStep& plot = nullptr, int choice = 0);

// The output directory as given, with "/" appended unless it is empty or ends
// in "/": only "/" separates directories.
std::string FormOutputDir(std::string_view argument);

}  // namespace polydiv
