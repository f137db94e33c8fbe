#include "roots_program/roots_program.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "common/roots_texts.h"
#include "common/runtime_error.h"
#include "platform/diagnostics.h"
#include "roots/certified_roots.h"
#include "roots/eureka_file.h"
#include "roots/roots_report.h"

namespace polydiv {
namespace {

constexpr std::string_view kUsage[] = {
    "Usage: polydiv-roots [--plot] [--check] [--english] FILE.EKA...",
    "Reads the .EKA files that polydiv writes (- for standard input) and shows for each",
    "its texts, the degree of P(x), every complex root sorted by modulus and the verdict:",
    "\"stabil:\" when every root lies outside the unit circle, else \"ikke stabil:\".",
    "Every digit shown is exact and the verdict is decided exactly. --plot also shows",
    "the inverse roots 1/z with the unit circle, as polydiv shows its plot (Enter goes on).",
    "Exit code 0 whatever the verdicts, or with --check 1 when a model is not stable;",
    "65 for a file that is not a .EKA file, 66 for one that cannot be read, the largest",
    "of them when several happened. --english (or POLYDIV_LANG=en) writes the report",
    "and the picture's captions in English. See man polydiv-roots.",
};

// A file read whole, or why it was not.
struct ReadResult {
  enum Status { kOk, kCannotOpen, kCannotRead, kTooLarge };
  Status status = kOk;
  std::string bytes;
  std::string reason;  // the system's, for kCannotOpen and kCannotRead
};

// The bytes of `source` up to one beyond the limit, which tells a file that
// is too large.
ReadResult ReadWhole(ByteSource& source) {
  ReadResult result;
  try {
    for (int byte;
         result.bytes.size() <= kRootsMaxFileSize && (byte = source.Get()) != ByteSource::kEnd;) {
      result.bytes.push_back(static_cast<char>(byte));
    }
  } catch (const RuntimeError& error) {
    if (error.code() != kReadError) throw;
    return {ReadResult::kCannotRead, "", error.cause().reason};
  }
  if (result.bytes.size() > kRootsMaxFileSize) return {ReadResult::kTooLarge, "", ""};
  return result;
}

// The file `arg` names, "-" standard input, each kept from being replaced
// by a picture of the run.
ReadResult Read(std::string_view arg, const RootsIo& io) {
  if (arg == "-") {
    io.files.KeepStandardInput();
    return ReadWhole(io.standard_input);
  }
  const FileSystem::Opened opened = io.files.OpenDataFile(std::string(arg));
  if (opened.source == nullptr) {
    // A directory opens, but cannot be read.
    const bool unreadable = opened.reason.system_error() == EISDIR;
    return {unreadable ? ReadResult::kCannotRead : ReadResult::kCannotOpen, "",
            opened.reason.Text()};
  }
  return ReadWhole(*opened.source);
}

// A line on standard error after the reports before it, so that the two
// streams keep their order on a terminal.
void Problem(const RootsIo& io, std::string_view line) {
  FlushReports(io.console);
  io.diagnostics.WriteLine(line);
}

// "polydiv-roots: x.EKA: filen kan ikke åbnes: No such file or directory".
void Problem(const RootsIo& io, std::string_view name, std::string reason,
             std::string_view system) {
  FlushReports(io.console);
  io.diagnostics.ReportFailure(name, reason.append(": ").append(system));
}

// A line of the report; one that standard output does not take is lost.
void Report(Console& console, std::string_view line) {
  try {
    console.WriteLine(line);
  } catch (const RuntimeError&) {
    if (!console.OutputFailed()) throw;
  }
}

// The name of a file's picture: its own name without the directory and
// from the first "." on.
std::string PictureName(std::string_view arg) {
  if (arg == "-") return "standardinddata";
  std::string_view name = arg.substr(arg.rfind('/') + 1);
  name = name.substr(0, name.find('.'));
  return std::string(name.empty() ? std::string_view("roots") : name);
}

struct Plotting {
  RootsPictures* pictures = nullptr;  // null without --plot
  bool missing = false;               // no graphics: told once, then no more pictures
};

// One file: its report, headed by an empty line when another came before,
// then its picture; `stable` is cleared when its model is not stable.
int Solve(std::string_view arg, const RootsIo& io, bool& reported, Plotting& plotting,
          bool& stable) {
  const std::string_view name = arg == "-" ? roots_texts::kStandardInput.text() : arg;
  const ReadResult read = Read(arg, io);
  switch (read.status) {
    case ReadResult::kOk:
      break;
    case ReadResult::kCannotOpen:
      Problem(io, name, std::string(roots_texts::kCannotOpen.text()), read.reason);
      return kExitNoInput;
    case ReadResult::kCannotRead:
      Problem(io, name, std::string(roots_texts::kCannotRead.text()), read.reason);
      return kExitNoInput;
    case ReadResult::kTooLarge:
      Problem(io, std::string(name) + ": " + std::string(roots_texts::kTooLarge.text()));
      return kExitDataError;
  }
  const auto parsed = ParseEurekaFile(read.bytes);
  if (const auto* error = std::get_if<EurekaError>(&parsed)) {
    Problem(io, std::string(name) + ":" + std::to_string(error->line) + ": " + error->message);
    return kExitDataError;
  }
  const auto& file = std::get<EurekaFile>(parsed);
  const auto roots = SolveCertified(file.exact);
  if (!roots) {
    Problem(io, std::string(name) + ": " + std::string(roots_texts::kUnsettled.text()));
    return kExitSoftware;
  }
  if (reported) Report(io.console, "");
  reported = true;
  for (const auto& line : RootReport(name, file, *roots)) Report(io.console, line);
  if (!StableModel(file, *roots)) stable = false;
  if (plotting.pictures == nullptr || plotting.missing) return 0;
  if (!plotting.pictures->Show(PictureName(arg), file, *roots)) {
    plotting.missing = true;
    Problem(io, "polydiv-roots: " + std::string(roots_texts::kNoGraphics.text()));
    return kExitUnavailable;
  }
  return kExitSuccess;
}

// What the command line asks: the files, the options, or an exit at once
// (--help, --version, a usage error).
struct RootsOptions {
  std::vector<std::string_view> names;
  bool plot = false;
  bool check = false;
  std::optional<int> exit;
};

RootsOptions ParseOptions(std::span<const std::string_view> args, const RootsIo& io) {
  RootsOptions parsed;
  bool options = true;
  for (const std::string_view arg : args) {
    if (!options || arg == "-" || !arg.starts_with('-')) {
      parsed.names.push_back(arg);
    } else if (arg == "--") {
      options = false;
    } else if (arg == "--plot") {
      parsed.plot = true;
    } else if (arg == "--check") {
      parsed.check = true;
    } else if (arg == "--english") {
      SetTextLanguage(Language::kEnglish);
    } else if (arg == "--help") {
      for (const auto line : kUsage) Report(io.console, line);
      parsed.exit = kExitSuccess;
      return parsed;
    } else if (arg == "--version") {
      Report(io.console, "polydiv-roots " POLYDIV_VERSION);
      parsed.exit = kExitSuccess;
      return parsed;
    } else {
      Problem(io, "polydiv-roots: unknown option " + std::string(arg));
      Problem(io, kUsage[0]);
      parsed.exit = kExitUsage;
      return parsed;
    }
  }
  if (parsed.names.empty()) {
    Problem(io, kUsage[0]);
    parsed.exit = kExitUsage;
  }
  return parsed;
}

}  // namespace

int RunRoots(std::span<const std::string_view> args, const RootsIo& io) {
  const RootsOptions options = ParseOptions(args, io);
  if (options.exit) return *options.exit;
  Plotting plotting;
  if (options.plot) plotting.pictures = &io.pictures;
  if (plotting.pictures != nullptr && !plotting.pictures->Prepare()) return kExitCannotCreate;
  int code = kExitSuccess;
  bool reported = false;
  bool stable = true;
  for (const std::string_view name : options.names) {
    code = std::max(code, Solve(name, io, reported, plotting, stable));
  }
  if (!io.pictures.StoredEveryPicture()) code = std::max(code, int{kExitCannotCreate});
  // Below every failure's code, so a failure still wins.
  if (options.check && !stable) code = std::max(code, int{kExitNotStable});
  return code;
}

bool FlushReports(Console& console) {
  try {
    console.Flush();
  } catch (const RuntimeError&) {
    if (!console.OutputFailed()) throw;
  }
  return !console.OutputFailed();
}

}  // namespace polydiv
