#include "driver/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace polydiv {
namespace {

TEST(ParseCommandLine, OptionsFirstThenAtMostTwoArguments) {
  using Action = CommandLine::Action;
  const struct {
    std::vector<std::string_view> args;
    Action action;
    int choice;
    std::vector<std::string_view> arguments;
    std::string error;
  } cases[] = {
      {{}, Action::kRun, 0, {}, ""},
      {{"ar1.dat", "out"}, Action::kRun, 0, {"ar1.dat", "out"}, ""},
      {{"--choice=2", "ar1.dat"}, Action::kRun, '2', {"ar1.dat"}, ""},
      {{"--choice", "3", "ar1.dat", "out"}, Action::kRun, '3', {"ar1.dat", "out"}, ""},
      {{"--choice=1", "--choice=2"}, Action::kRun, '2', {}, ""},  // the last one counts
      // "-" alone is a name; after "--" and after the first argument every
      // argument is one.
      {{"-", "out"}, Action::kRun, 0, {"-", "out"}, ""},
      {{"--choice=3", "--", "-models.dat", "out"}, Action::kRun, '3', {"-models.dat", "out"}, ""},
      {{"ar1.dat", "--help"}, Action::kRun, 0, {"ar1.dat", "--help"}, ""},
      {{"", "out"}, Action::kRun, 0, {"", "out"}, ""},
      {{"--help", "--bogus"}, Action::kHelp, 0, {}, ""},
      {{"--version"}, Action::kVersion, 0, {}, ""},
      {{"--bogus", "ar1.dat"}, Action::kUsageError, 0, {}, "unknown option --bogus"},
      {{"-h"}, Action::kUsageError, 0, {}, "unknown option -h"},
      {{"--choice=4", "ar1.dat"}, Action::kUsageError, 0, {}, "--choice 4: K is one of 1, 2, 3"},
      {{"--choice="}, Action::kUsageError, 0, {}, "--choice : K is one of 1, 2, 3"},
      {{"--choice", "12"}, Action::kUsageError, 0, {}, "--choice 12: K is one of 1, 2, 3"},
      {{"--choice"}, Action::kUsageError, 0, {}, "--choice needs K, one of 1, 2, 3"},
      {{"ar1.dat", "out", "extra"}, Action::kUsageError, 0, {}, "one argument too many: extra"},
      {{"--", "a", "b", "c"}, Action::kUsageError, 0, {}, "one argument too many: c"},
  };
  for (const auto& c : cases) {
    const std::string what = c.args.empty() ? "(none)" : std::string(c.args[0]);
    const CommandLine line = ParseCommandLine(c.args);
    EXPECT_EQ(line.action, c.action) << what;
    EXPECT_EQ(line.error, c.error) << what;
    if (c.action != Action::kRun) continue;
    EXPECT_EQ(line.choice, c.choice) << what;
    EXPECT_EQ(line.arguments, c.arguments) << what;
  }
}

TEST(ParseCommandLine, TheHelpTextBeginsWithTheUsage) {
  EXPECT_TRUE(std::string_view(kHelpText).starts_with(
      "Usage: polydiv [--choice=K] [--terms=K] [--csv] [--strict] [--english] [DATAFILE [OUTDIR]]\n"
      "       polydiv --help | --version\n"));
}

// K of --terms is the last term, 1 to 100000 in plain digits; anything else
// is a usage error, as a bad --choice is.
TEST(ParseCommandLine, TermsAndCsv) {
  const CommandLine plain = ParseCommandLine(std::vector<std::string_view>{"m.dat"});
  EXPECT_EQ(plain.last_term, 40);
  EXPECT_FALSE(plain.csv);
  const struct {
    std::vector<std::string_view> args;
    int last_term;  // 0: a usage error
    std::string error;
  } cases[] = {
      {{"--terms=1000", "--csv", "m.dat"}, 1000, ""},
      {{"--csv", "--terms", "1", "m.dat"}, 1, ""},
      {{"--terms=100000"}, 100000, ""},
      {{"--terms=007"}, 7, ""},
      {{"--terms=40", "--terms=5"}, 5, ""},  // the last one counts
      {{"--terms=0"}, 0, "--terms 0: K is a whole number from 1 to 100000"},
      {{"--terms=100001"}, 0, "--terms 100001: K is a whole number from 1 to 100000"},
      {{"--terms=99999999999999999999"},
       0,
       "--terms 99999999999999999999: K is a whole number from 1 to 100000"},
      {{"--terms=-5"}, 0, "--terms -5: K is a whole number from 1 to 100000"},
      {{"--terms=+5"}, 0, "--terms +5: K is a whole number from 1 to 100000"},
      {{"--terms=1e3"}, 0, "--terms 1e3: K is a whole number from 1 to 100000"},
      {{"--terms= 5"}, 0, "--terms  5: K is a whole number from 1 to 100000"},
      {{"--terms="}, 0, "--terms : K is a whole number from 1 to 100000"},
      {{"--terms", "m.dat"}, 0, "--terms m.dat: K is a whole number from 1 to 100000"},
      {{"--terms"}, 0, "--terms needs K, a whole number from 1 to 100000"},
      {{"--terms5"}, 0, "unknown option --terms5"},
      {{"--csv=yes"}, 0, "unknown option --csv=yes"},
  };
  for (const auto& c : cases) {
    const std::string what(c.args[0]);
    const CommandLine line = ParseCommandLine(c.args);
    EXPECT_EQ(line.error, c.error) << what;
    if (c.last_term == 0) {
      EXPECT_EQ(line.action, CommandLine::Action::kUsageError) << what;
      continue;
    }
    EXPECT_EQ(line.action, CommandLine::Action::kRun) << what;
    EXPECT_EQ(line.last_term, c.last_term) << what;
  }
  EXPECT_TRUE(ParseCommandLine(std::vector<std::string_view>{"--csv", "m.dat"}).csv);
  EXPECT_FALSE(ParseCommandLine(std::vector<std::string_view>{"--", "--csv"}).csv);
}

TEST(ParseCommandLine, StrictIsAnOptionAmongTheOthers) {
  const std::vector<std::string_view> args = {"--strict", "--choice=2", "m.dat"};
  const CommandLine line = ParseCommandLine(args);
  EXPECT_EQ(line.action, CommandLine::Action::kRun);
  EXPECT_TRUE(line.strict);
  EXPECT_EQ(line.choice, '2');
  EXPECT_FALSE(ParseCommandLine(std::vector<std::string_view>{"--", "--strict"}).strict);
  EXPECT_FALSE(ParseCommandLine(std::vector<std::string_view>{"m.dat"}).strict);
}

}  // namespace
}  // namespace polydiv
