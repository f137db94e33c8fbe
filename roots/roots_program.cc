#include "roots/roots_program.h"

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "platform/failure_report.h"
#include "roots/eka_file.h"
#include "roots/roots_report.h"

namespace polydiv {
namespace {

constexpr std::string_view kUsage[] = {
    "Usage: polydiv-roots FILE.EKA...",
    "Reads the .EKA files that polydiv writes (- for standard input) and shows for each",
    "its texts, the degree of P(x), every complex root sorted by modulus and the verdict:",
    "\"stabil:\" when every root lies outside the unit circle, else \"ikke stabil:\".",
    "Exit code 0 whatever the verdicts; 65 for a file that is not a .EKA file, 66 for one",
    "that cannot be read. See man polydiv-roots.",
};

constexpr std::string_view kStandardInput = "(standardinddata)";
constexpr std::string_view kProgram = "polydiv-roots";

// A file the system would not give, in the form polydiv writes its failures:
// "polydiv-roots: x.EKA: filen kan ikke åbnes: No such file or directory".
std::string SystemFailure(std::string_view name, std::string reason, int error) {
  if (error != 0) reason.append(": ").append(SystemReason(error));
  return FailureLine(kProgram, name, reason);
}

// One file: its report, headed by an empty line when another came before.
int Solve(std::string_view arg, RootsFiles& files, RootsOutput& output, bool& reported) {
  const std::string_view name = arg == "-" ? kStandardInput : arg;
  const ReadResult read = files.Read(arg);
  switch (read.status) {
    case ReadResult::kOk:
      break;
    case ReadResult::kCannotOpen:
      output.Problem(SystemFailure(name,
                                   "filen kan ikke \x86"
                                   "bnes",
                                   read.error));
      return kRootsNoInput;
    case ReadResult::kCannotRead:
      output.Problem(SystemFailure(name, "filen kan ikke l\x91ses", read.error));
      return kRootsNoInput;
    case ReadResult::kTooLarge:
      output.Problem(std::string(name) + ": filen er for stor til at v\x91re en .EKA-fil");
      return kRootsBadFile;
  }
  const auto parsed = ParseEkaFile(read.bytes);
  if (const auto* error = std::get_if<EkaError>(&parsed)) {
    output.Problem(std::string(name) + ":" + std::to_string(error->line) + ": " + error->message);
    return kRootsBadFile;
  }
  const auto report = RootReport(name, std::get<EkaFile>(parsed));
  if (!report) {
    output.Problem(std::string(name) +
                   ": r\x9B"
                   "dderne kunne ikke beregnes");
    return kRootsSoftware;
  }
  if (reported) output.Report("");
  reported = true;
  for (const auto& line : *report) output.Report(line);
  return 0;
}

}  // namespace

int RunRoots(std::span<const std::string_view> args, RootsFiles& files, RootsOutput& output) {
  std::vector<std::string_view> names;
  bool options = true;
  for (const std::string_view arg : args) {
    if (options && arg == "--") {
      options = false;
    } else if (options && arg == "--help") {
      for (const auto line : kUsage) output.Report(line);
      return 0;
    } else if (options && arg == "--version") {
      output.Report("polydiv-roots " POLYDIV_VERSION);
      return 0;
    } else if (options && arg.size() > 1 && arg.starts_with('-')) {
      output.Problem("polydiv-roots: unknown option " + std::string(arg));
      output.Problem(kUsage[0]);
      return kRootsUsage;
    } else {
      names.push_back(arg);
    }
  }
  if (names.empty()) {
    output.Problem(kUsage[0]);
    return kRootsUsage;
  }
  int code = 0;
  bool reported = false;
  for (const std::string_view name : names) {
    code = std::max(code, Solve(name, files, output, reported));
  }
  return code;
}

}  // namespace polydiv
