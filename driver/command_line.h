// The command line of polydiv: options first (--choice=K or --choice K,
// --terms=K or --terms K, --csv, --strict, --english, --help, --version), "--" ends
// them, then at most two arguments, DATAFILE and OUTDIR.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/text.h"

namespace polydiv {

// The last term of the .PRN file without --terms, and the most it may ask.
inline constexpr int kDefaultLastTerm = 40;
inline constexpr int kMostLastTerm = 100000;

struct CommandLine {
  enum class Action { kRun, kHelp, kVersion, kUsageError };
  Action action = Action::kRun;
  // The menu key that --choice gives ('1', '2' or '3'), 0 when the menu asks.
  int choice = 0;
  // --strict: a warning about the data file ends the run as a bad number does.
  bool strict = false;
  // --terms: the .PRN file and its listing hold t0 .. t(last_term).
  int last_term = kDefaultLastTerm;
  // --csv: a CSV table beside each .PRN file.
  bool csv = false;
  // --english (or POLYDIV_LANG=en, which main adds): the texts in English.
  Language language = Language::kDanish;
  std::vector<std::string_view> arguments;
  // What is wrong, for kUsageError.
  std::string error;
};

CommandLine ParseCommandLine(std::span<const std::string_view> args);

// The help text of --help; its first two lines are the usage text.
extern const char kHelpText[];

}  // namespace polydiv
