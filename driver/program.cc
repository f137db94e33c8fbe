#include "driver/program.h"

#include <memory>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include "driver/data_file.h"
#include "driver/data_reader.h"
#include "driver/exit_status.h"
#include "platform/failure_report.h"
#include "series/eureka_file.h"
#include "series/output_name.h"
#include "series/result_plot.h"
#include "series/series_expansion.h"
#include "series/spreadsheet_file.h"

namespace polydiv {
namespace {

constexpr int kEsc = 27;

static_assert(kSpreadsheetTerms <= kMaxTerms && kPlotTerms <= kMaxTerms);

// The state of one run.
struct RunState {
  std::string output_dir;  // whole: it becomes part of every path
  // The data file's name where a failure names it.
  std::string data_name = std::string(kStandardInputName);
  bool to_spreadsheet = false;
  bool to_eureka = false;
  ExitStatus status;
};

std::string DataFileName(std::span<const std::string_view> args, Console& console) {
  std::string name(args.empty() ? std::string_view() : args[0]);
  if (name.empty()) {
    console.Write("Indtast navn p\x86 datafil: ");
    name = console.ReadLine().value_or("");
  }
  return name;
}

void Note(FileOutcome outcome, ExitStatus& status) {
  if (outcome == FileOutcome::kNotCreated) status.Fail(kExitCannotCreate);
}

// The .PRN file and the plot of a complete block, from the one expansion of
// its series: each term is listed as soon as it is known, so a term out of
// range (runtime error 205) comes after the terms before it, and the plot
// shows the same terms.
void WriteSpreadsheetAndPlot(const BlockState& block, const BlockOutputs& outputs,
                             ExitStatus& status, Console& console, FileSystem& files,
                             const PlotStep& plot) {
  SeriesExpansion series(block);
  if (!series.has_power_series()) {
    ReportNoPowerSeries(outputs.spreadsheet, console);
    status.Fail(kExitDataError);
    return;
  }
  if (std::optional<SpreadsheetFile> file =
          SpreadsheetFile::Open(outputs.spreadsheet, files, console)) {
    for (int k = 0; k < kSpreadsheetTerms; ++k) file->Add(k, series.Term(k));
    Note(file->Finish(), status);
  } else {
    status.Fail(kExitCannotCreate);
  }
  if (plot) plot(PlotInput{outputs.picture, series.First<kPlotTerms>()}, console);
}

void Run(RunState& state, std::span<const std::string_view> args, int choice, Console& console,
         FileSystem& files, const PlotStep& plot) {
  state.output_dir = FormOutputDir(args.size() >= 2 ? args[1] : std::string_view());
  const std::string name = DataFileName(args, console);

  std::unique_ptr<ByteSource> opened;
  if (!name.empty() && name != "-") {  // "-" is standard input, as an empty name
    FileSystem::Opened file = files.OpenDataFile(name);
    if (!file.source) {
      console.Write("Fejl - datafil <");
      console.Write(name);
      console.WriteLine(
          "> kan ikke \x86"
          "bnes");
      console.ReportFailure(name, file.reason.Text());
      state.status.Fail(kExitNoInput);
      return;
    }
    opened = std::move(file.source);
    state.data_name = name;
  } else {
    files.KeepStandardInput();
  }
  DataFile data(opened ? *opened : console.DataFromStandardInput());

  console.Write("Data til Regneark / Eureka / Begge (1/2/3): ");
  for (;;) {
    const int key = choice != 0 ? choice : console.ReadKey();
    if (key == kEsc || key == Console::kEndOfInput) {
      console.EndLine();
      console.WriteLine("Program afbrudt");
      return;
    }
    if (key >= '1' && key <= '3') {
      state.to_spreadsheet = key != '2';
      state.to_eureka = key != '1';
      break;
    }
  }

  BlockState block;
  while (!data.AtEnd()) {
    Hentdata(block, data, console);
    // "After Hentdata": the line that ends every block's echo and summary in
    // the transcript, whether the block is complete or not.
    console.WriteLine("Efter Hentdata");
    if (!block.Complete()) {
      console.WriteLine("Ingen behandling");
      continue;
    }
    const BlockOutputs outputs = NameOutputs(block.output_name, state.output_dir);
    if (state.to_spreadsheet) {
      WriteSpreadsheetAndPlot(block, outputs, state.status, console, files, plot);
    }
    if (state.to_eureka) {
      Note(WriteEurekaFile(block, outputs.eureka, files, console), state.status);
    }
  }
}

}  // namespace

std::string FormOutputDir(std::string_view argument) {
  std::string dir(argument);
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

namespace {

// A planned end reports its reason, after the lines that explain it.
int RunToEnd(RunState& state, std::span<const std::string_view> args, int choice, Console& console,
             FileSystem& files, const PlotStep& plot) {
  try {
    Run(state, args, choice, console, files, plot);
    console.Flush();
    return state.status.Ending(kExitSuccess);
  } catch (const Interrupted&) {
    throw;
  } catch (const ProgramEnd& end) {
    if (!end.reason().empty()) console.ReportFailure(state.data_name, end.reason());
    console.Flush();
    return state.status.Ending(end.exit_code());
  }
}

// The runtime error's line on the console and its cause on standard error;
// both on standard error where standard output fails. A Ctrl-C meanwhile
// ends the run as a Ctrl-C does.
int ReportRuntimeError(const RuntimeError& error, Console& console) {
  const FailureCause& cause = error.cause();
  if (!console.OutputFailed()) {
    try {
      console.WriteLine(error.line());
      if (!cause.empty()) console.ReportFailure(cause.path, cause.reason);
      console.Flush();
      return error.code();
    } catch (const Interrupted& interrupted) {
      console.ReportInterrupt();
      return interrupted.exit_code();
    } catch (const RuntimeError&) {
    }
  }
  console.ReportWithoutOutput(error.line(), cause);
  return error.code();
}

}  // namespace

int RunProgram(std::span<const std::string_view> args, int choice, Console& console,
               FileSystem& files, const PlotStep& plot) {
  RunState state;
  try {
    return RunToEnd(state, args, choice, console, files, plot);
  } catch (const Interrupted& interrupted) {
    console.ReportInterrupt();
    return interrupted.exit_code();
  } catch (const RuntimeError& error) {
    return ReportRuntimeError(error, console);
  } catch (const std::bad_alloc&) {
    return ReportRuntimeError(OutOfMemoryError(), console);
  }
}

}  // namespace polydiv
