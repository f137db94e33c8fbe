#include "driver/program.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "driver/data_file.h"
#include "driver/data_reader.h"
#include "platform/failure_report.h"
#include "platform/fd_byte_source.h"
#include "platform/fd_write.h"
#include "series/eureka_file.h"
#include "series/spreadsheet_file.h"

namespace polydiv {
namespace {

constexpr int kEsc = 27;

// An opened data file that is not standard input.
class OpenedFile {
 public:
  OpenedFile(int fd, const std::string& path) : fd_(fd), source_(fd, path) {}
  ~OpenedFile() { ::close(fd_); }
  OpenedFile(const OpenedFile&) = delete;
  OpenedFile& operator=(const OpenedFile&) = delete;
  int fd() const { return fd_; }
  ByteSource& source() { return source_; }

 private:
  int fd_;
  FdByteSource source_;
};

// The data file, or the errno value of why it cannot be opened.
std::variant<std::unique_ptr<OpenedFile>, int> OpenForReading(const std::string& path) {
  // A NUL byte would cut the name: no such file can be opened.
  if (path.find('\0') != std::string::npos) return EINVAL;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat st {};
  const bool known = ::fstat(fd, &st) == 0;
  if (!known || S_ISDIR(st.st_mode)) {
    const int error = known ? EISDIR : errno;
    ::close(fd);
    return error;
  }
  return std::make_unique<OpenedFile>(fd, path);
}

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
  if (outcome == FileOutcome::kNoPowerSeries) status.Fail(kExitDataError);
}

void Run(RunState& state, std::span<const std::string_view> args, Console& console,
         const PlotStep& plot, int choice) {
  state.OutputDir = FormOutputDir(args.size() >= 2 ? args[1] : std::string_view());
  const std::string name = DataFileName(args, console);

  std::unique_ptr<OpenedFile> opened;
  if (!name.empty() && name != "-") {  // "-" is standard input, as an empty name
    auto file = OpenForReading(name);
    if (const int* error = std::get_if<int>(&file)) {
      console.Write("Fejl - datafil <");
      console.Write(name);
      console.WriteLine(
          "> kan ikke \x86"
          "bnes");
      console.ReportFailure(name, SystemReason(*error));
      state.Status.Fail(kExitNoInput);
      return;
    }
    opened = std::move(std::get<std::unique_ptr<OpenedFile>>(file));
    state.DataName = name;
  }
  // No output replaces the data file, under whatever name it is reached.
  state.Files.KeepDataFile(opened ? opened->fd() : STDIN_FILENO);
  DataFile data(opened ? opened->source() : console.DataFromStandardInput());

  console.Write("Data til Regneark / Eureka / Begge (1/2/3): ");
  for (;;) {
    const int key = choice != 0 ? choice : console.ReadKey();
    if (key == kEsc || key == Console::kEndOfInput) {
      console.EndLine();
      console.WriteLine("Program afbrudt");
      return;
    }
    if (key >= '1' && key <= '3') {
      state.ToSpreadsheet = key != '2';
      state.ToEureka = key != '1';
      break;
    }
  }

  BlockState& block = state.block;
  while (!data.AtEnd()) {
    Hentdata(block, data, console);
    // "After Hentdata": the line that ends every block's echo and summary in
    // the transcript, whether the block is complete or not.
    console.WriteLine("Efter Hentdata");
    if (!block.Complete()) {
      console.WriteLine("Ingen behandling");
      continue;
    }
    if (state.ToSpreadsheet) {
      const FileOutcome outcome = WriteSpreadsheetFile(block, state.OutputDir, console);
      Note(outcome, state.Status);
      if (plot && outcome != FileOutcome::kNoPowerSeries) plot(block, console);
    }
    if (state.ToEureka) Note(WriteEurekaFile(block, state.OutputDir, console), state.Status);
  }
}

// The last word of a run whose standard output failed: whatever standard
// error does with it, the run ends.
void WriteToStandardError(std::string_view line) {
  std::string text(line);
  text += '\n';
  WriteAll(STDERR_FILENO, text, StopRule::kStopAfterGrace);
}

}  // namespace

std::string FormOutputDir(std::string_view argument) {
  std::string dir(argument);
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

int RunProgram(std::span<const std::string_view> args, Console& console, const PlotStep& plot,
               int choice) {
  RunState state;
  try {
    Run(state, args, console, plot, choice);
    console.Flush();
    return state.Status.Ending(kExitSuccess);
  } catch (const Interrupted& interrupted) {
    console.ReportInterrupt();
    return interrupted.exit_code();
  } catch (const ProgramEnd& end) {
    if (!end.reason().empty()) console.ReportFailure(state.DataName, end.reason());
    console.Flush();
    return state.Status.Ending(end.exit_code());
  } catch (const RuntimeError& error) {
    const FailureCause& cause = error.cause();
    if (!console.OutputFailed()) {
      try {
        console.WriteLine(error.line());
        if (!cause.empty()) console.ReportFailure(cause.path, cause.reason);
        console.Flush();
        return error.code();
      } catch (const RuntimeError&) {
      }
    }
    WriteToStandardError(error.line());
    if (!cause.empty()) {
      WriteToStandardError(FailureLine(kProgramName, cause.path, cause.reason));
    }
    return error.code();
  }
}

}  // namespace polydiv
