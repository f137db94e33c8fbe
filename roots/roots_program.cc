/*
 * Runs the command line of polydiv-roots: it reads the options, then takes the named files one by
 * one through reading, parsing, solving, reporting and, if asked for, a picture. RunRoots does the
 * parsing and hands each name to Solve, which returns an exit code for that file. A failing file
 * does not stop the others; the largest code wins. The flags for a report already written, for
 * missing graphics and for stability live in RunRoots and are passed by reference, so they carry
 * over from file to file.
 */
#include "roots/roots_program.h"

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "common/roots_texts.h"
#include "platform/failure_report.h"
#include "roots/certified_roots.h"
#include "roots/eka_file.h"
#include "roots/roots_report.h"

namespace polydiv {
namespace {

// The first entry is also printed alone after a usage error, so the synopsis must stay at the
// front.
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

// A file the system would not give, in the form polydiv writes its failures:
// "polydiv-roots: x.EKA: filen kan ikke åbnes: No such file or directory".
std::string SystemFailure(std::string_view name, std::string reason, int error) {
  // An error number of 0 means there is no system reason to add, and the line ends after the given
  // text.
  if (error != 0) reason.append(": ").append(SystemReason(error));
  return FailureLine(kRootsProgramName, name, reason);
}

// The name of a file's picture: its own name without the directory and
// from the first "." on.
std::string PictureName(std::string_view arg) {
  if (arg == "-") return "standardinddata";
  // Without a "/" rfind gives npos, and npos + 1 wraps to 0, so the whole argument is kept.
  // "out/ar1.v2.EKA" becomes "ar1.v2.EKA" here and "ar1" after the cut at the first dot.
  std::string_view name = arg.substr(arg.rfind('/') + 1);
  name = name.substr(0, name.find('.'));
  // A name such as ".EKA" has nothing before its first dot and falls back to "roots".
  return std::string(name.empty() ? std::string_view("roots") : name);
}

struct Plotting {
  RootsPictures* pictures = nullptr;  // null without --plot
  bool missing = false;               // no graphics: told once, then no more pictures
};

// One file: its report, headed by an empty line when another came before,
// then its picture; `stable` is cleared when its model is not stable.
int Solve(std::string_view arg, RootsFiles& files, RootsOutput& output, bool& reported,
          Plotting& plotting, bool& stable) {
  // Messages and the report use this name, while reading and KeepInput need the argument itself,
  // with "-" left as it is.
  const std::string_view name = arg == "-" ? roots_texts::kStandardInput.text() : arg;
  const ReadResult read = files.Read(arg);
  switch (read.status) {
    case ReadResult::kOk:
      break;
    case ReadResult::kCannotOpen:
      output.Problem(SystemFailure(name, std::string(roots_texts::kCannotOpen.text()), read.error));
      return kExitNoInput;
    case ReadResult::kCannotRead:
      output.Problem(SystemFailure(name, std::string(roots_texts::kCannotRead.text()), read.error));
      return kExitNoInput;
    case ReadResult::kTooLarge:
      output.Problem(std::string(name) + ": " + std::string(roots_texts::kTooLarge.text()));
      return kExitDataError;
  }
  const auto parsed = ParseEkaFile(read.bytes);
  if (const auto* error = std::get_if<EkaError>(&parsed)) {
    // The form "name:line: message" points at the offending line, as in "bad.EKA:8: ...".
    output.Problem(std::string(name) + ":" + std::to_string(error->line) + ": " + error->message);
    return kExitDataError;
  }
  const auto& file = std::get<EkaFile>(parsed);
  const auto roots = SolveCertified(file.exact);
  // No result means the roots could not be settled; nothing has been reported for this file yet,
  // so only the problem line appears.
  if (!roots) {
    output.Problem(std::string(name) + ": " + std::string(roots_texts::kUnsettled.text()));
    return kExitSoftware;
  }
  // Written only once this file is solved, so a failed file leaves no stray empty line and the
  // first report has none above it.
  if (reported) output.Report("");
  reported = true;
  for (const auto& line : RootReport(name, file, *roots)) output.Report(line);
  // Only ever cleared, so one model that is not stable counts for the whole run whatever follows
  // it.
  if (!StableModel(file, *roots)) stable = false;
  // After missing graphics later files return 0 here; the earlier kExitUnavailable survives
  // through the maximum in RunRoots.
  if (plotting.pictures == nullptr || plotting.missing) return 0;
  plotting.pictures->KeepInput(arg);
  if (!plotting.pictures->Show(PictureName(arg), file, *roots)) {
    plotting.missing = true;
    output.Problem("polydiv-roots: " + std::string(roots_texts::kNoGraphics.text()));
    return kExitUnavailable;
  }
  return kExitSuccess;
}

}  // namespace

// NOLINTNEXTLINE(readability-function-cognitive-complexity): one flat branch for each option
int RunRoots(std::span<const std::string_view> args, RootsFiles& files, RootsOutput& output,
             RootsPictures& pictures) {
  std::vector<std::string_view> names;
  bool options = true;
  bool check = false;
  Plotting plotting;
  // Every argument is read before the first file is opened, so an option may follow the files it
  // applies to. --help, --version and an unknown option return at once, and whichever comes first
  // decides.
  for (const std::string_view arg : args) {
    if (options && arg == "--") {
      options = false;
    } else if (options && arg == "--plot") {
      plotting.pictures = &pictures;
    } else if (options && arg == "--check") {
      check = true;
    } else if (options && arg == "--english") {
      SetTextLanguage(Language::kEnglish);
    } else if (options && arg == "--help") {
      for (const auto line : kUsage) output.Report(line);
      return kExitSuccess;
    } else if (options && arg == "--version") {
      output.Report("polydiv-roots " POLYDIV_VERSION);
      // The size test lets a lone "-" through as the name of standard input.
      return kExitSuccess;
    } else if (options && arg.size() > 1 && arg.starts_with('-')) {
      output.Problem("polydiv-roots: unknown option " + std::string(arg));
      output.Problem(kUsage[0]);
      return kExitUsage;
    } else {
      names.push_back(arg);
    }
  }
  if (names.empty()) {
    output.Problem(kUsage[0]);
    return kExitUsage;
  }
  // Asked before any file is read, so a run whose pictures could not be stored ends without a
  // report.
  if (plotting.pictures != nullptr && !plotting.pictures->Prepare()) return kExitCannotCreate;
  int code = kExitSuccess;
  bool reported = false;
  bool stable = true;
  for (const std::string_view name : names) {
    code = std::max(code, Solve(name, files, output, reported, plotting, stable));
  }
  // Asked after the last file, since a picture may fail to be stored although Show returned true.
  if (!pictures.StoredEveryPicture()) code = std::max(code, int{kExitCannotCreate});
  // Below every failure's code, so a failure still wins.
  if (check && !stable) code = std::max(code, int{kExitNotStable});
  return code;
}

}  // namespace polydiv
