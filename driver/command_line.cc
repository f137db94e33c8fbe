#include "driver/command_line.h"

#include <optional>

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

// K of "--choice=K" at args[i], or of "--choice K", with i moved on to K;
// nullopt where K is missing.
std::optional<std::string_view> ChoiceKey(std::span<const std::string_view> args, std::size_t& i) {
  if (args[i] != "--choice") return args[i].substr(9);
  if (i + 1 < args.size()) return args[++i];
  return std::nullopt;
}

}  // namespace

const char kHelpText[] =
    "Usage: polydiv [--choice=K] [--strict] [DATAFILE [OUTDIR]]\n"
    "       polydiv --help | --version\n"
    "Expands every model N(B)/D(B) of DATAFILE into its power series:\n"
    "OUTDIR/<name>.PRN (41 terms), a plot of 40 terms, OUTDIR/<name>.EKA (D).\n"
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
    if (arg == "--help") return Only(CommandLine::Action::kHelp);
    if (arg == "--version") return Only(CommandLine::Action::kVersion);
    if (arg == "--strict") {
      line.strict = true;
      continue;
    }
    if (arg == "--choice" || arg.starts_with("--choice=")) {
      const std::optional<std::string_view> taken = ChoiceKey(args, i);
      if (!taken) return UsageError("--choice needs K, one of 1, 2, 3");
      const std::string_view key = *taken;
      if (key != "1" && key != "2" && key != "3") {
        return UsageError("--choice " + std::string(key) + ": K is one of 1, 2, 3");
      }
      line.choice = static_cast<unsigned char>(key[0]);
      continue;
    }
    if (arg.size() > 1 && arg[0] == '-') return UsageError("unknown option " + std::string(arg));
    break;  // the first argument ends the options
  }
  for (; i < args.size(); ++i) line.arguments.push_back(args[i]);
  if (line.arguments.size() > 2) {
    return UsageError("one argument too many: " + std::string(line.arguments[2]));
  }
  return line;
}

}  // namespace polydiv
