#include "driver/program.h"

#include <memory>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include "common/texts.h"
#include "driver/data_file.h"
#include "driver/data_reader.h"
#include "driver/exit_status.h"
#include "platform/diagnostics.h"
#include "series/eureka_file.h"
#include "series/output_name.h"
#include "series/result_plot.h"
#include "series/series_expansion.h"
#include "series/spreadsheet_file.h"
#include "series/table_file.h"

namespace polydiv {
namespace {

constexpr int kEsc = 27;

// How the lines about the data's contents name standard input, as compilers do.
constexpr std::string_view kStandardInputLabel = "<stdin>";

static_assert(kSpreadsheetTerms <= kMaxTerms && kPlotTerms <= kMaxTerms);
static_assert(kDefaultLastTerm == kSpreadsheetTerms - 1);

// The state of one run. It outlives the run's end, so that the lines on
// standard error about that end can still say where in the data it came.
struct RunState {
  bool strict = false;               // a warning ends the run
  int last_term = kDefaultLastTerm;  // of the .PRN file and the table
  bool table = false;                // a CSV table beside each .PRN file
  std::string output_dir;            // whole: it becomes part of every path
  // The data file's name where a failure names it.
  std::string data_name = std::string(kStandardInputName);
  // The data file's name before ":LINE" in the lines about its contents.
  std::string data_label = std::string(kStandardInputLabel);
  bool to_spreadsheet = false;
  bool to_eureka = false;
  ExitStatus status;
  std::unique_ptr<ByteSource> opened;
  std::optional<DataFile> data;
  BlockState block;
  BlockLines lines;         // of the block
  bool block_read = false;  // the block is read whole and goes to its outputs
  int failed_term = -1;     // the term whose working out stopped the run
};

// "models.dat:12" or "models.dat", and the model, where a line on standard
// error about the data points.
struct Place {
  std::string path;
  std::string model;
};

Place PlaceAt(const RunState& state, int line) {
  std::string path = state.data_label;
  if (line > 0) path.append(1, ':').append(std::to_string(line));
  return {path, state.block.output_name};
}

// Where the run is in the data: the line being read, or the block's #D= line
// (its first where it has none) once the block goes to its outputs; nullopt
// before the first line.
std::optional<Place> CurrentPlace(const RunState& state) {
  if (!state.data) return std::nullopt;
  const int line = !state.block_read    ? state.data->line_number()
                   : state.lines.d != 0 ? state.lines.d
                                        : state.lines.first;
  if (line == 0) return std::nullopt;
  return PlaceAt(state, line);
}

// "polydiv: models.dat:12: explode: MESSAGE".
void ReportAt(const Place& place, std::string_view message, Console& console) {
  console.ReportFailure(place.path, place.model.empty()
                                        ? std::string(message)
                                        : place.model + ": " + std::string(message));
}

// A warning about the data at `line` (0: the whole file); with --strict an
// error that ends the run, after what the console showed so far.
void Warn(const RunState& state, int line, std::string_view message, Console& console) {
  const std::string path = PlaceAt(state, line).path;
  if (state.strict) {
    console.ReportFailure(path, "error: " + std::string(message) + " [--strict]");
    throw ProgramEnd(kExitDataError);
  }
  console.ReportFailure(path, "warning: " + std::string(message));
}

// Why a block that holds more than comments gets "Ingen behandling".
std::string IncompleteReason(const BlockState& block) {
  std::string missing;
  const auto add = [&missing](std::string_view what) {
    if (!missing.empty()) missing += ", ";
    missing += what;
  };
  if (block.output_name.empty()) add("no #OUTPUT= name");
  if (block.max_degree < 0) add("no coefficient (no number on a #N= or #D= line)");
  if (!block.run_seen) add("no #RUN line at its end");
  // It quotes the console's line in the run's language.
  return "the block is not processed (\"" + std::string(texts::kNoProcessing.text()) +
         "\"): it has " + missing +
         "; a model needs #OUTPUT=NAME, #N= and #D= with their numbers, and #RUN as its last "
         "line";
}

std::string NoDirective(const BlockLines& lines) {
  return std::string(
             "no directive in the file (#OUTPUT=, #N=, #D=, #RUN), so it holds no "
             "model") +
         (lines.comma_separated ? "; it looks like comma-separated values, but a model is a "
                                  "block of #OUTPUT=, #N=, #D= and #RUN lines"
                                : "") +
         "; see man polydiv";
}

// The line about a runtime error at the place in the data where it stopped
// the run.
std::string RuntimeErrorMessage(const RuntimeError& error, int failed_term) {
  if (failed_term >= 0 && error.code() == kRealOverflow) {
    return "term " + std::to_string(failed_term) + " grows beyond 1.7E+38";
  }
  std::string line = error.line();  // "Runtime error 205 at SeriesTerm."
  line.front() = 'r';
  line.pop_back();
  return "stopped by " + line;
}

std::string DataFileName(std::span<const std::string_view> args, Console& console) {
  std::string name(args.empty() ? std::string_view() : args[0]);
  if (name.empty()) {
    console.Write(texts::kDataFilePrompt.text());
    name = console.ReadLine().value_or("");
  }
  return name;
}

void Note(FileOutcome outcome, ExitStatus& status) {
  if (outcome == FileOutcome::kNotCreated) status.Fail(kExitCannotCreate);
}

// The .PRN file (and with --csv its table) and the plot of a complete block,
// from the one expansion of its series: each term is listed as soon as it is
// known, so a term out of range (runtime error 205) comes after the terms
// before it and leaves neither file, and the plot shows the same terms.
void WriteSpreadsheetAndPlot(RunState& state, const BlockOutputs& outputs, Console& console,
                             FileSystem& files, const PlotStep& plot) {
  SeriesExpansion series(state.block);
  if (!series.has_power_series()) {
    ReportNoPowerSeries(outputs.spreadsheet, console);
    ReportAt(*CurrentPlace(state),
             "no power series (D[0] = 0); " + outputs.spreadsheet.path + " not created", console);
    state.status.Fail(kExitDataError);
    return;
  }
  try {
    std::optional<SpreadsheetFile> file =
        SpreadsheetFile::Open(outputs.spreadsheet, files, console);
    if (!file) state.status.Fail(kExitCannotCreate);
    std::optional<TableFile> table;
    if (state.table) {
      table = TableFile::Open(outputs.table, files, console);
      if (!table) state.status.Fail(kExitCannotCreate);
    }
    if (file || table) {
      for (int k = 0; k <= state.last_term; ++k) {
        const Real term = series.Term(k);
        if (file) file->Add(k, term);
        if (table) table->Add(k, term);
      }
      if (file) Note(file->Finish(), state.status);
      if (table) Note(table->Finish(), state.status);
    }
    if (plot) plot(PlotInput{outputs.picture, series.First<kPlotTerms>()}, console);
  } catch (const RuntimeError& error) {
    if (error.location() == "SeriesTerm") state.failed_term = series.known();
    throw;
  }
}

// The warnings about a block as a whole, once it is read: why it is not
// processed, or that it has no N where its terms are wanted.
void CheckBlock(const RunState& state, bool any_directive, Console& console) {
  const BlockState& block = state.block;
  if (!block.Complete()) {
    // Without any directive, #RUN among them, the block ran to the end of the
    // file: the file holds only this one block.
    if (!any_directive) {
      Warn(state, 0, NoDirective(state.lines), console);
    } else if (state.lines.content) {
      Warn(state, state.lines.first, IncompleteReason(block), console);
    }
  } else if (state.to_spreadsheet && block.max_n < 0 && block.d[0] != Real(0.0)) {
    // (A D that starts with 0 has no power series at all, and says so.)
    Warn(state, state.lines.first,
         "the block has no #N= line with a number, so N is 0 and every term is 0; write #N= 1 "
         "for N(B) = 1",
         console);
  }
}

// Every block of the data file, each to its outputs.
void WorkThroughBlocks(RunState& state, Console& console, FileSystem& files, const PlotStep& plot) {
  DataFile& data = *state.data;
  const ReadWarning warn = [&state, &console](int line, std::string_view message) {
    Warn(state, line, message, console);
  };
  bool any_directive = false;
  bool any_block = false;
  while (!data.AtEnd()) {
    state.block_read = false;
    state.lines = Hentdata(state.block, data, console, warn);
    state.block_read = true;
    any_block = true;
    any_directive = any_directive || state.lines.directive;
    // "After Hentdata": the line that ends every block's echo and summary in
    // the transcript, whether the block is complete or not.
    console.WriteLine(texts::kAfterHentdata.text());
    if (!state.block.Complete()) console.WriteLine(texts::kNoProcessing.text());
    CheckBlock(state, any_directive, console);
    if (!state.block.Complete()) continue;
    const BlockOutputs outputs = NameOutputs(state.block.output_name, state.output_dir);
    if (state.to_spreadsheet) WriteSpreadsheetAndPlot(state, outputs, console, files, plot);
    if (state.to_eureka) {
      Note(WriteEurekaFile(state.block, outputs.eureka, files, console), state.status);
    }
  }
  if (!any_block) {
    Warn(state, 0,
         "the file is empty, so it holds no model; a model is a block of #OUTPUT=, #N=, #D= "
         "and #RUN lines; see man polydiv",
         console);
  }
}

void Run(RunState& state, std::span<const std::string_view> args, int choice, Console& console,
         FileSystem& files, const PlotStep& plot) {
  state.output_dir = FormOutputDir(args.size() >= 2 ? args[1] : std::string_view());
  const std::string name = DataFileName(args, console);

  if (!name.empty() && name != "-") {  // "-" is standard input, as an empty name
    FileSystem::Opened file = files.OpenDataFile(name);
    if (!file.source) {
      console.Write(texts::kDataFileErrorBefore.text());
      console.Write(name);
      console.WriteLine(texts::kDataFileErrorAfter.text());
      console.ReportFailure(name, file.reason.Text());
      state.status.Fail(kExitNoInput);
      return;
    }
    state.opened = std::move(file.source);
    state.data_name = name;
    state.data_label = name;
  } else {
    files.KeepStandardInput();
  }
  state.data.emplace(state.opened ? *state.opened : console.DataFromStandardInput());

  console.Write(texts::kMenu.text());
  for (;;) {
    const int key = choice != 0 ? choice : console.ReadKey();
    if (key == kEsc || key == Console::kEndOfInput) {
      console.EndLine();
      console.WriteLine(texts::kStopped.text());
      return;
    }
    if (key >= '1' && key <= '3') {
      state.to_spreadsheet = key != '2';
      state.to_eureka = key != '1';
      break;
    }
  }

  WorkThroughBlocks(state, console, files, plot);
}

// Names, on standard error, where in the data a runtime error stopped the
// run; `console` may be the one whose output failed.
void ReportRuntimeErrorPlace(const RunState& state, const RuntimeError& error, Console& console) {
  if (const std::optional<Place> place = CurrentPlace(state)) {
    ReportAt(*place, RuntimeErrorMessage(error, state.failed_term), console);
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
int RunToEnd(RunState& state, const CommandLine& line, Console& console, FileSystem& files,
             const PlotStep& plot) {
  try {
    Run(state, line.arguments, line.choice, console, files, plot);
    console.Flush();
    return state.status.Ending(kExitSuccess);
  } catch (const Interrupted&) {
    throw;
  } catch (const ProgramEnd& end) {
    if (!end.reason().empty()) {
      if (const std::optional<Place> place = CurrentPlace(state)) {
        ReportAt(*place, end.reason(), console);
      } else {
        console.ReportFailure(state.data_name, end.reason());
      }
    }
    console.Flush();
    return state.status.Ending(end.exit_code());
  }
}

// The runtime error's line on the console, its cause and its place in the
// data on standard error; all on standard error where standard output fails.
// A Ctrl-C meanwhile ends the run as a Ctrl-C does.
int ReportRuntimeError(const RunState& state, const RuntimeError& error, Console& console) {
  const FailureCause& cause = error.cause();
  if (!console.OutputFailed()) {
    try {
      console.WriteLine(error.line());
      if (!cause.empty()) console.ReportFailure(cause.path, cause.reason);
      ReportRuntimeErrorPlace(state, error, console);
      console.Flush();
      return error.code();
    } catch (const Interrupted& interrupted) {
      console.ReportInterrupt();
      return interrupted.exit_code();
    } catch (const RuntimeError&) {
    }
  }
  console.ReportWithoutOutput(error.line(), cause);
  try {
    // The console's output has failed: only its line on standard error
    // still goes out.
    ReportRuntimeErrorPlace(state, error, console);
  } catch (const RuntimeError&) {
  } catch (const ProgramEnd&) {
  }
  return error.code();
}

}  // namespace

int RunProgram(const CommandLine& line, Console& console, FileSystem& files, const PlotStep& plot) {
  // Every run says its language, so a run in process takes none from the last.
  SetTextLanguage(line.language);
  RunState state;
  state.strict = line.strict;
  state.last_term = line.last_term;
  state.table = line.csv;
  try {
    return RunToEnd(state, line, console, files, plot);
  } catch (const Interrupted& interrupted) {
    console.ReportInterrupt();
    return interrupted.exit_code();
  } catch (const RuntimeError& error) {
    return ReportRuntimeError(state, error, console);
  } catch (const std::bad_alloc&) {
    return ReportRuntimeError(state, OutOfMemoryError(), console);
  }
}

}  // namespace polydiv
