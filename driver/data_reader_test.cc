/*
 * Checks the line splitting of DataFile and the block reading of Hentdata on bytes held in memory.
 * ReadBlock runs one block through a fresh source, file and console and hands back the output, the
 * block and whether the file was used up. Tests that need several blocks from one file, or the
 * output of a run that ends early, set up these objects themselves, since the read position lives
 * in the DataFile. Expected output is compared as exact text, so a change of spacing in the echo
 * or the summary shows up here.
 */
#include "driver/data_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/doubles/platform/memory_byte_source.h"
#include "tests/doubles/platform/string_console.h"

namespace polydiv {
namespace {

struct Read {
  std::string echo_and_summary;
  BlockState block;
  bool at_end;
};

Read ReadBlock(const std::string& bytes) {
  StringConsole console;
  MemoryByteSource source(bytes);
  DataFile file(source);
  BlockState block;
  Hentdata(block, file, console);
  // AtEnd is asked after the block is read, so at_end tells whether lines remain behind it.
  return {.echo_and_summary = console.output(), .block = block, .at_end = file.AtEnd()};
}

std::vector<double> Values(const Coefficients& a, int max) {
  std::vector<double> v;
  // A max of -1 gives an empty vector. A max above the block's own count reads the unfilled
  // coefficients as well.
  for (int i = 0; i <= max; ++i) v.push_back(a[i].value());
  return v;
}

TEST(DataFile, LineEndsCtrlZAndLongLines) {
  // In "d\r\r\n" the first CR ends "d", as no LF follows it, and the CR LF after it makes an empty
  // line. The 45 bytes cut from the long line do not turn up as a line, and "z" lies behind the
  // Ctrl-Z.
  std::string bytes = "a\r\nb\rc\nd\r\r\n" + std::string(300, 'x') + "\ny\x1Az\r\n";
  MemoryByteSource source(bytes);
  DataFile file(source);
  std::vector<std::string> lines;
  while (!file.AtEnd()) lines.push_back(file.ReadLine().str());
  EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "c", "d", "", std::string(255, 'x'), "y"}));
}

// AtEnd must be right before any ReadLine, because Hentdata reads its first line without asking.
TEST(DataFile, EmptyFileAndCtrlZFirstAreAtTheirEnd) {
  for (std::string bytes : {"", "\x1A", "\x1A#RUN\r\n"}) {
    MemoryByteSource source(bytes);
    DataFile file(source);
    EXPECT_TRUE(file.AtEnd());
  }
}

TEST(Hentdata, TheFourLineBlockEchoesAndSummarises) {
  Read r = ReadBlock("#OUTPUT=ar1\r\n#N= 1\r\n#D= 1 -0.5\r\n#RUN\r\n");
  // The space after "N:" is the padding of an 8-wide field, not part of the label; "-0.50000"
  // fills its field and so touches the number before it.
  EXPECT_EQ(r.echo_and_summary,
            "#OUTPUT=ar1\n#N= 1\n#D= 1 -0.5\n#RUN\n"
            "max N:0 max D:1\nN: 1.00000\nD: 1.00000-0.50000\n");
  EXPECT_EQ(r.block.output_name, "ar1");
  EXPECT_EQ(Values(r.block.n, r.block.max_n), (std::vector<double>{1.0}));
  EXPECT_EQ(Values(r.block.d, r.block.max_d), (std::vector<double>{1.0, -0.5}));
  EXPECT_EQ(r.block.max_degree, 1);
  EXPECT_TRUE(r.block.run_seen);
  EXPECT_TRUE(r.block.Complete());
  EXPECT_TRUE(r.at_end);
}

TEST(Hentdata, ABlockEndsAtItsRunLineAndTheNextBlockStartsRightAfter) {
  StringConsole console;
  MemoryByteSource source("#RUN\r\n\r\n#OUTPUT=x\r\n");
  DataFile file(source);
  BlockState block;
  Hentdata(block, file, console);
  EXPECT_TRUE(block.run_seen);
  EXPECT_FALSE(file.AtEnd());
  // The same block is passed again: run_seen must fall back to false, and the blank line counts as
  // the first line of this second block.
  Hentdata(block, file, console);
  EXPECT_FALSE(block.run_seen);  // read to the end of the file
  EXPECT_EQ(block.output_name, "x");
  EXPECT_FALSE(block.Complete());
  EXPECT_EQ(console.output(),
            "#RUN\nmax N:-1 max D:-1\nN:\nD:\n"
            "\n#OUTPUT=x\nmax N:-1 max D:-1\nN:\nD:\n");
}

struct NumbersCase {
  const char* line;
  std::vector<double> values;
};

TEST(Hentdata, NumbersOfACoefficientLine) {
  // The longest list fills B^0 to B^20, the last index there is; one number more is an error,
  // tested further down.
  const NumbersCase cases[] = {
      {.line = "#N=1 -0.5", .values = {1.0, -0.5}},
      {.line = "#N=0,5", .values = {0.0, 5.0}},    // a comma separates
      {.line = "#N=1E-3", .values = {1.0, -3.0}},  // no exponents
      {.line = "2 #N=3", .values = {2.0, 3.0}},    // a digit before the directive counts
      {.line = "#N= . 4", .values = {0.0, 4.0}},   // a lone point is 0
      {.line = "#N=", .values = {}},
      {.line = "#N=x#RUN", .values = {}},  // "#RUN" is consumed with the line
      {.line = "#N=1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21",
       .values = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}},
      // A run of 40 characters is a number.
      {.line = "#N=-0.5000000000000000000000000000000000000 2", .values = {-0.5, 2.0}},
  };
  for (const auto& c : cases) {
    Read r = ReadBlock(std::string(c.line) + "\r\n");
    EXPECT_EQ(Values(r.block.n, r.block.max_n), c.values) << c.line;
    // No case ends its block by "#RUN"; the reader stops because the file does.
    EXPECT_FALSE(r.block.run_seen) << c.line;
  }
}

TEST(Hentdata, ALaterCoefficientLineReplacesTheWholeArray) {
  Read r = ReadBlock("#N=1 2 3\r\n#N=4\r\n#D=1 2\r\n#D=\r\n");
  // Reads past max_n on purpose: the 2 and 3 of the first line must be gone, not just left out of
  // the count.
  EXPECT_EQ(Values(r.block.n, 2), (std::vector<double>{4.0, 0.0, 0.0}));
  EXPECT_EQ(r.block.max_n, 0);
  EXPECT_EQ(r.block.max_d, -1);
  EXPECT_EQ(r.block.d[0].value(), 0.0);
  // The larger of max_n, 0, and max_d, -1.
  EXPECT_EQ(r.block.max_degree, 0);
}

TEST(Hentdata, DirectivePrecedenceAndTexts) {
  std::string long_text(100, 't');
  // A text runs to the end of its line, so "#N=5" is part of it and sets no coefficient.
  Read r = ReadBlock("#TEKST1=a #N=5 #RUN\r\n");
  EXPECT_EQ(r.block.tekst1.view(), "a #N=5 #RUN");
  EXPECT_EQ(r.block.max_n, -1);
  EXPECT_TRUE(r.block.run_seen);  // "#RUN" after a text still ends the block

  r = ReadBlock("#N=7 #OUTPUT=name  \r\n");  // "#OUTPUT=" is looked for first
  EXPECT_EQ(r.block.output_name, "name");
  EXPECT_EQ(r.block.max_n, -1);

  // Trimming the name stops at the tab. "#run" in small letters does not end the block, "#RUN"
  // inside a comment does, and the "x" behind it is left unread.
  r = ReadBlock("#OUTPUT= lead\t  \r\n#TEKST2=" + long_text + "\r\n#run\r\ncomment #RUN here\r\nx");
  EXPECT_EQ(r.block.output_name, " lead\t");
  EXPECT_EQ(r.block.tekst2.view(), std::string(80, 't'));
  EXPECT_TRUE(r.block.run_seen);
  EXPECT_FALSE(r.at_end);
  // A text saved as UTF-8 keeps no half of the character at its limit.
  r = ReadBlock("#TEKST1=" + std::string(79, 'x') + "\xC3\xA6\r\n");
  // 79 bytes and a two-byte character make 81, one over the limit of 80, so both bytes of the
  // character go.
  EXPECT_EQ(r.block.tekst1.view(), std::string(79, 'x'));

  // The number and "#RUN" are there, so the empty name alone keeps the block from being complete.
  r = ReadBlock("#OUTPUT=\r\n#D=1\r\n#RUN");
  EXPECT_TRUE(r.block.output_name.empty());
  EXPECT_FALSE(r.block.Complete());

  // A name becomes a path: it is kept whole, beyond the line's 255 bytes.
  r = ReadBlock("#OUTPUT=" + std::string(300, 'n') + "  \r\n");
  EXPECT_EQ(r.block.output_name, std::string(300, 'n'));
}

// One number in either polynomial is enough. The second block has both lines but no number, and
// the third has no "#RUN".
TEST(Hentdata, CompletenessNeedsANameANumberAndRun) {
  EXPECT_TRUE(ReadBlock("#OUTPUT=x\r\n#D=0.5\r\n#RUN\r\n").block.Complete());  // N all zero
  EXPECT_FALSE(ReadBlock("#OUTPUT=x\r\n#N=\r\n#D=\r\n#RUN\r\n").block.Complete());
  EXPECT_FALSE(ReadBlock("#OUTPUT=x\r\n#N=1\r\n").block.Complete());
}

TEST(Hentdata, SummaryFieldsSpaceTheCoefficients) {
  Read r = ReadBlock("#N=1 -2 10 -10.5 0\r\n");
  // The width of 8 is a minimum: "-10.50000" takes 9 characters and is not cut.
  EXPECT_EQ(r.echo_and_summary,
            "#N=1 -2 10 -10.5 0\nmax N:4 max D:-1\nN: 1.00000-2.0000010.00000-10.50000 0.00000\n"
            "D:\n");
}

TEST(Hentdata, ControlAndHighBytesAreEchoedAsRead) {
  // The length is given because the bytes include a NUL, where a plain C string would end.
  std::string line("#TEKST1=\x86\x1B[2J\0z", 14);
  Read r = ReadBlock(line + "\r\n");
  EXPECT_EQ(r.echo_and_summary.substr(0, line.size() + 1), line + "\n");
  EXPECT_EQ(r.block.tekst1.view(), line.substr(8));
}

struct BadCase {
  const char* line;
  const char* message;
};

TEST(Hentdata, ABadNumberEndsTheRunWithItsMessage) {
  // Signs are number characters, so "1-2" is one run and bad as a whole, while in "1 - 2" the 1 is
  // taken and the lone "-" is reported.
  const BadCase cases[] = {
      {.line = "#N=1-2", .message = "Fejl i inddata tal:1-2\n"},
      {.line = "#D=1.2.3", .message = "Fejl i inddata tal:1.2.3\n"},
      {.line = "#N=1 - 2", .message = "Fejl i inddata tal:-\n"},
      {.line = "#N=+", .message = "Fejl i inddata tal:+\n"},
      // A run beyond the 40 characters of a number is bad as a whole, shown whole.
      {.line = "#N=99999999999999999999999999999999999999999999",
       .message = "Fejl i inddata tal:99999999999999999999999999999999999999999999\n"},
      {.line = "#N= 00000000000000000000000000000000000000012",
       .message = "Fejl i inddata tal:00000000000000000000000000000000000000012\n"},  // 41: not 0
      {.line = "#N= -0.50000000000000000000000000000000000000-1.2.3",
       .message = "Fejl i inddata tal:-0.50000000000000000000000000000000000000-1.2.3\n"},
      {.line = "#N=1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22",
       .message = "Fejl i inddata: mere end 21 tal p\x86 linjen\n"},
  };
  for (const auto& c : cases) {
    StringConsole console;
    std::string bytes = std::string(c.line) + "\r\n#RUN\r\n";
    MemoryByteSource source(bytes);
    DataFile file(source);
    BlockState block;
    try {
      Hentdata(block, file, console);
      // Without this a case that returns normally would skip the check of the exit code.
      ADD_FAILURE() << "no end for " << c.line;
    } catch (const ProgramEnd& end) {
      EXPECT_EQ(end.exit_code(), 65);
    }
    // Nothing may follow the message: neither the echo of the "#RUN" line nor the summary.
    EXPECT_EQ(console.output(), std::string(c.line) + "\n" + c.message) << c.line;
  }
}

// The reader counts the lines, and knows of each block where it starts, the
// line of its #D= and whether it holds more than comments; a warning names
// the line it is about.
TEST(Hentdata, EachBlockKnowsItsLinesAndEachWarningItsLine) {
  StringConsole console;
  MemoryByteSource source(
      "; a comment, 2 digits\r\n#OUTPUT=a\r\n#D= 1\r\n#D= 2\r\n#RUN\r\n"
      "\r\n; only comments, 0,5\r\n"
      "#OUTPUT=b\r\n#RUN\r\n"
      "x,1,2\r\n");
  DataFile file(source);
  BlockState block;
  std::vector<int> warned;
  const ReadWarning warn = [&warned](int line, std::string_view) { warned.push_back(line); };
  const struct {
    int first, d;
    bool directive, content, comma_separated;
  } want[] = {{.first = 1, .d = 4, .directive = true, .content = true, .comma_separated = false},
              {.first = 6, .d = 0, .directive = true, .content = true, .comma_separated = false},
              {.first = 10, .d = 0, .directive = false, .content = true, .comma_separated = true}};
  for (const auto& w : want) {
    const BlockLines lines = Hentdata(block, file, console, warn);
    EXPECT_EQ(lines.first, w.first);
    EXPECT_EQ(lines.d, w.d) << w.first;
    EXPECT_EQ(lines.directive, w.directive) << w.first;
    EXPECT_EQ(lines.content, w.content) << w.first;
    EXPECT_EQ(lines.comma_separated, w.comma_separated) << w.first;
  }
  EXPECT_TRUE(file.AtEnd());
  EXPECT_EQ(file.line_number(), 10);
  EXPECT_EQ(warned, std::vector<int>{4});  // the second #D=
  // Blank lines and comments alone hold nothing.
  MemoryByteSource comments("\r\n; 1,5 and 2\r\n\t\r\n");
  DataFile comment_file(comments);
  // None of the three lines counts: the first is empty, the second begins with ";" and the third
  // has no digit.
  EXPECT_FALSE(Hentdata(block, comment_file, console, warn).content);
}

}  // namespace
}  // namespace polydiv
