/*
 * Feeds argument lists to ParseCommandLine and compares the action, the error text and the fields
 * with what is expected, which fixes the exact wording of the usage errors as well. Most checks
 * run from tables whose rows name just what differs from a plain run; the rest look at flags and
 * at the start of the help text. The views in the lists point at string literals, so they stay
 * valid after a list itself is gone.
 */
#include "driver/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace polydiv {
namespace {

TEST(ParseCommandLine, OptionsFirstThenAtMostTwoArguments) {
  using Action = CommandLine::Action;
  // The default member values let a row leave fields out: {.args = {"--version"}, .action =
  // Action::kVersion} still expects an empty error. Designated initialisers have to follow the
  // order of the members, so a new member's place matters to the rows.
  const struct {
    std::vector<std::string_view> args;
    Action action = Action::kRun;
    int choice = 0;
    std::vector<std::string_view> arguments{};
    std::string error{};
  } cases[] = {
      {.args = {}},
      {.args = {"ar1.dat", "out"}, .arguments = {"ar1.dat", "out"}},
      {.args = {"--choice=2", "ar1.dat"}, .choice = '2', .arguments = {"ar1.dat"}},
      {.args = {"--choice", "3", "ar1.dat", "out"}, .choice = '3', .arguments = {"ar1.dat", "out"}},
      // the last one counts
      {.args = {"--choice=1", "--choice=2"}, .choice = '2'},
      // "-" alone is a name; after "--" and after the first argument every
      // argument is one.
      {.args = {"-", "out"}, .arguments = {"-", "out"}},
      {.args = {"--choice=3", "--", "-models.dat", "out"},
       .choice = '3',
       .arguments = {"-models.dat", "out"}},
      {.args = {"ar1.dat", "--help"}, .arguments = {"ar1.dat", "--help"}},
      {.args = {"", "out"}, .arguments = {"", "out"}},
      {.args = {"--help", "--bogus"}, .action = Action::kHelp},
      {.args = {"--version"}, .action = Action::kVersion},
      {.args = {"--bogus", "ar1.dat"},
       .action = Action::kUsageError,
       .error = "unknown option --bogus"},
      {.args = {"-h"}, .action = Action::kUsageError, .error = "unknown option -h"},
      {.args = {"--choice=4", "ar1.dat"},
       .action = Action::kUsageError,
       .error = "--choice 4: K is one of 1, 2, 3"},
      {.args = {"--choice="},
       .action = Action::kUsageError,
       .error = "--choice : K is one of 1, 2, 3"},
      {.args = {"--choice", "12"},
       .action = Action::kUsageError,
       .error = "--choice 12: K is one of 1, 2, 3"},
      {.args = {"--choice"},
       .action = Action::kUsageError,
       .error = "--choice needs K, one of 1, 2, 3"},
      {.args = {"ar1.dat", "out", "extra"},
       .action = Action::kUsageError,
       .error = "one argument too many: extra"},
      {.args = {"--", "a", "b", "c"},
       .action = Action::kUsageError,
       .error = "one argument too many: c"},
  };
  for (const auto& c : cases) {
    // The label shows the first argument alone, so the rows that begin with "--choice" share one;
    // the error text tells them apart. An empty list has no args[0] and needs its own label.
    const std::string what = c.args.empty() ? "(none)" : std::string(c.args[0]);
    const CommandLine line = ParseCommandLine(c.args);
    EXPECT_EQ(line.action, c.action) << what;
    EXPECT_EQ(line.error, c.error) << what;
    // Help, version and usage errors come back as fresh records, so there are no parsed options or
    // arguments to compare.
    if (c.action != Action::kRun) continue;
    // The field is an int that holds a character's code, so the rows give '2' and not 2.
    EXPECT_EQ(line.choice, c.choice) << what;
    EXPECT_EQ(line.arguments, c.arguments) << what;
  }
}

TEST(ParseCommandLine, TheHelpTextBeginsWithTheUsage) {
  // Compared byte for byte with the line breaks, so an option added to the usage lines has to be
  // added here as well.
  EXPECT_TRUE(std::string_view(kHelpText).starts_with(
      "Usage: polydiv [--choice=K] [--terms=K] [--csv] [--strict] [--english] [DATAFILE [OUTDIR]]\n"
      "       polydiv --help | --version\n"));
}

// K of --terms is the last term, 1 to 100000 in plain digits; anything else
// is a usage error, as a bad --choice is.
TEST(ParseCommandLine, TermsAndCsv) {
  // The temporary list lives until the end of this statement, long enough for the parse; last_term
  // and csv are plain values in the result.
  const CommandLine plain = ParseCommandLine(std::vector<std::string_view>{"m.dat"});
  // Written as a number instead of kDefaultLastTerm, so that a change of the default shows up
  // here.
  EXPECT_EQ(plain.last_term, 40);
  EXPECT_FALSE(plain.csv);
  const struct {
    std::vector<std::string_view> args;
    // 0 is free to mark a failure because the smallest K accepted is 1.
    int last_term;  // 0: a usage error
    std::string error{};
  } cases[] = {
      {.args = {"--terms=1000", "--csv", "m.dat"}, .last_term = 1000},
      {.args = {"--csv", "--terms", "1", "m.dat"}, .last_term = 1},
      {.args = {"--terms=100000"}, .last_term = 100000},
      {.args = {"--terms=007"}, .last_term = 7},
      {.args = {"--terms=40", "--terms=5"}, .last_term = 5},  // the last one counts
      {.args = {"--terms=0"},
       .last_term = 0,
       .error = "--terms 0: K is a whole number from 1 to 100000"},
      {.args = {"--terms=100001"},
       .last_term = 0,
       .error = "--terms 100001: K is a whole number from 1 to 100000"},
      {.args = {"--terms=99999999999999999999"},
       .last_term = 0,
       .error = "--terms 99999999999999999999: K is a whole number from 1 to 100000"},
      {.args = {"--terms=-5"},
       .last_term = 0,
       .error = "--terms -5: K is a whole number from 1 to 100000"},
      {.args = {"--terms=+5"},
       .last_term = 0,
       .error = "--terms +5: K is a whole number from 1 to 100000"},
      {.args = {"--terms=1e3"},
       .last_term = 0,
       .error = "--terms 1e3: K is a whole number from 1 to 100000"},
      {.args = {"--terms= 5"},
       .last_term = 0,
       .error = "--terms  5: K is a whole number from 1 to 100000"},
      {.args = {"--terms="},
       .last_term = 0,
       .error = "--terms : K is a whole number from 1 to 100000"},
      {.args = {"--terms", "m.dat"},
       .last_term = 0,
       .error = "--terms m.dat: K is a whole number from 1 to 100000"},
      {.args = {"--terms"},
       .last_term = 0,
       .error = "--terms needs K, a whole number from 1 to 100000"},
      {.args = {"--terms5"}, .last_term = 0, .error = "unknown option --terms5"},
      {.args = {"--csv=yes"}, .last_term = 0, .error = "unknown option --csv=yes"},
  };
  for (const auto& c : cases) {
    // Every row has at least one argument, so args[0] exists without the test the other table
    // needs.
    const std::string what(c.args[0]);
    const CommandLine line = ParseCommandLine(c.args);
    // Checked for both kinds of row: one that should parse leaves error out and so expects it
    // empty.
    EXPECT_EQ(line.error, c.error) << what;
    if (c.last_term == 0) {
      EXPECT_EQ(line.action, CommandLine::Action::kUsageError) << what;
      // A failed parse still holds the default last_term of 40, which would not match the row's 0.
      continue;
    }
    EXPECT_EQ(line.action, CommandLine::Action::kRun) << what;
    EXPECT_EQ(line.last_term, c.last_term) << what;
  }
  // The table does not look at csv, so the flag is checked here, once as an option and once after
  // "--", where the same word is the first argument and sets nothing.
  EXPECT_TRUE(ParseCommandLine(std::vector<std::string_view>{"--csv", "m.dat"}).csv);
  EXPECT_FALSE(ParseCommandLine(std::vector<std::string_view>{"--", "--csv"}).csv);
}

TEST(ParseCommandLine, StrictIsAnOptionAmongTheOthers) {
  // Another option follows --strict, so this also shows that the parse goes on after a flag and
  // that both settings end up in one record.
  const std::vector<std::string_view> args = {"--strict", "--choice=2", "m.dat"};
  const CommandLine line = ParseCommandLine(args);
  EXPECT_EQ(line.action, CommandLine::Action::kRun);
  EXPECT_TRUE(line.strict);
  EXPECT_EQ(line.choice, '2');
  // After "--" the word is a data file's name, and the flag keeps its default.
  EXPECT_FALSE(ParseCommandLine(std::vector<std::string_view>{"--", "--strict"}).strict);
  EXPECT_FALSE(ParseCommandLine(std::vector<std::string_view>{"m.dat"}).strict);
}

}  // namespace
}  // namespace polydiv
