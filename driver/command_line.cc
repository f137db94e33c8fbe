/*
 * Turns the argument list into a CommandLine in one pass from left to right: options are gathered
 * in one record until "--" or the first argument that is no option, and the rest is taken as it
 * stands. Help, version and a usage error end the pass at once with a fresh record, dropping the
 * options read so far. Helpers that read a value move the shared index themselves and hand a
 * failure back as text, empty for success. The arguments kept are views, so the caller's strings
 * must outlive the result.
 */
#include "driver/command_line.h"

#include <optional>
#include <string>
#include <utility>

namespace polydiv {
namespace {

CommandLine Only(CommandLine::Action action, std::string error = {}) {
  CommandLine line;
  line.action = action;
  line.error = std::move(error);
  return line;
}

CommandLine UsageError(std::string error) {
  return Only(CommandLine::Action::kUsageError, std::move(error));
}

// K of "--OPTION=K" at args[i], or of "--OPTION K", with i moved on to K;
// nullopt where K is missing.
std::optional<std::string_view> OptionValue(std::string_view option,
                                            std::span<const std::string_view> args,
                                            std::size_t& i) {
  // Needs args[i] to have passed IsOption: whatever is not the bare name then has '=' right after
  // it, which the + 1 skips. "--terms=7" gives "7", and "--terms=" an empty view that the caller
  // turns down.
  if (args[i] != option) return args[i].substr(option.size() + 1);
  // The next argument is taken whatever it looks like: "--terms --csv" gives "--csv", which then
  // fails as K.
  if (i + 1 < args.size()) return args[++i];
  return std::nullopt;
}

bool IsOption(std::string_view arg, std::string_view option) {
  // The '=' is required after the name, so "--terms5" does not match and ends as an unknown
  // option.
  return arg == option ||
         (arg.starts_with(option) && arg.size() > option.size() && arg[option.size()] == '=');
}

// K of --terms, digits only (no sign, no blanks), from 1 to kMostLastTerm;
// nullopt for anything else.
std::optional<int> LastTerm(std::string_view text) {
  if (text.empty()) return std::nullopt;
  int k = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    // k is at most 100000 here, so the new value is at most 1000009. Leading zeros keep it at 0,
    // so "007" gives 7.
    k = k * 10 + (c - '0');
    if (k > kMostLastTerm) return std::nullopt;  // before it could overflow
  }
  // "0" and "000" pass the loop and are turned down here.
  if (k < 1) return std::nullopt;
  return k;
}

// --terms or --choice with its K at args[i], i moved on past K, into `line`;
// what is wrong with K, empty when nothing is.
std::string TakeKeyedOption(std::span<const std::string_view> args, std::size_t& i,
                            CommandLine& line) {
  if (IsOption(args[i], "--terms")) {
    const std::optional<std::string_view> taken = OptionValue("--terms", args, i);
    // This message, the next one and the help text spell the limit out, so a change of
    // kMostLastTerm has to reach them too.
    if (!taken) return "--terms needs K, a whole number from 1 to 100000";
    const std::optional<int> k = LastTerm(*taken);
    if (!k) return "--terms " + std::string(*taken) + ": K is a whole number from 1 to 100000";
    line.last_term = *k;
    return {};
  }
  const std::optional<std::string_view> taken = OptionValue("--choice", args, i);
  if (!taken) return "--choice needs K, one of 1, 2, 3";
  const std::string_view key = *taken;
  // Compared as a whole, so "12" and an empty value fail and key[0] exists below.
  if (key != "1" && key != "2" && key != "3") {
    return "--choice " + std::string(key) + ": K is one of 1, 2, 3";
  }
  // The character's code is kept, not the digit's value, and differs from the 0 that lets the menu
  // ask.
  line.choice = static_cast<unsigned char>(key[0]);
  return {};
}

}  // namespace

const char kHelpText[] =
    "Usage: polydiv [--choice=K] [--terms=K] [--csv] [--strict] [--english] [DATAFILE [OUTDIR]]\n"
    "       polydiv --help | --version\n"
    "Expands every model N(B)/D(B) of DATAFILE into its power series:\n"
    "OUTDIR/<name>.PRN (41 terms), a plot of 40 terms, OUTDIR/<name>.EKA (D).\n"
    "--terms=K: the .PRN file and its listing hold t0..tK (1 <= K <= 100000).\n"
    "--csv: also OUTDIR/<name>.csv, the header lag,weight,cumulative and a row\n"
    "per term (cumulative: the step response t0+...+tk), beside each .PRN file.\n"
    "--english (or POLYDIV_LANG=en): the console's texts and the plot's captions\n"
    "in English; the files' contents stay as they are.\n"
    "DATAFILE '-' is standard input; without one (or with '') the name is asked for.\n"
    "Menu keys, or --choice=K: 1 .PRN and plot, 2 .EKA, 3 all three, Esc stop.\n"
    "Standard error warns, as 'FILE:LINE: warning: ...', of what is most likely a\n"
    "mistake: a decimal comma (0,5), an exponent (1e-3), a comment after the\n"
    "numbers, a directive not in capitals or not the first of its line, a second\n"
    "#N= or #D= in a block, a block without #N=, and why a block gets 'Ingen\n"
    "behandling'. --strict makes each warning an error: the run ends there (65).\n"
    "POLYDIV_GRAPHICS=auto|terminal|png:DIR|none  where the plot is shown\n"
    "POLYDIV_PLOT_DIR=DIR  every plot also as DIR/<name>.png\n"
    "Exit codes: 0 done, 1 no graphics, 64 usage error, 65 bad data, 66 data file\n"
    "unreadable, 73 an output file not created, 100/101/103 I/O error, 129/143\n"
    "SIGHUP/SIGTERM, 200-207 runtime error, 255 Ctrl-C.\n"
    "Manual: man polydiv (in the source tree: man ./polydiv.1)\n";

CommandLine ParseCommandLine(std::span<const std::string_view> args) {
  CommandLine line;
  std::size_t i = 0;
  for (; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--") {
      ++i;
      break;
    }
    // What follows is not looked at: "--help --bogus" is help, "--bogus --help" a usage error.
    if (arg == "--help") return Only(CommandLine::Action::kHelp);
    if (arg == "--version") return Only(CommandLine::Action::kVersion);
    if (arg == "--strict") {
      line.strict = true;
      continue;
    }
    if (arg == "--csv") {
      line.csv = true;
      continue;
    }
    if (arg == "--english") {
      line.language = Language::kEnglish;
      continue;
    }
    if (IsOption(arg, "--terms") || IsOption(arg, "--choice")) {
      // On success i stands on the last argument used, and the loop's own step moves past it.
      if (std::string error = TakeKeyedOption(args, i, line); !error.empty()) {
        return UsageError(std::move(error));
      }
      continue;
    }
    // The size test lets "-" alone through as a name; an empty argument passes as well.
    if (arg.size() > 1 && arg[0] == '-') return UsageError("unknown option " + std::string(arg));
    break;  // the first argument ends the options
  }
  // Goes on from where the options ended and tests for none, so "ar1.dat --help" gives two
  // arguments.
  for (; i < args.size(); ++i) line.arguments.push_back(args[i]);
  if (line.arguments.size() > 2) {
    return UsageError("one argument too many: " + std::string(line.arguments[2]));
  }
  return line;
}

}  // namespace polydiv
