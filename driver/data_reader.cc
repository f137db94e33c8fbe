/*
 * Turns the lines of one block into a BlockState and prints a summary of it. Hentdata takes lines
 * until one still holds "#RUN" after it was handled, or the file ends. FindDirective picks the
 * directive, NoteLine records what kind of line it was, and the switch stores the value.
 * ReadCoefficients empties the line it reads, so whatever needs the text of a coefficient line
 * comes before it. A bad number leaves by ProgramEnd, before the summary is written.
 */
#include "driver/data_reader.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "common/exit_codes.h"
#include "common/number_forms.h"
#include "common/texts.h"
#include "driver/data_warnings.h"

namespace polydiv {
namespace {

// The order here is the precedence, whatever the order on the line: "#N=7 #OUTPUT=name" is an
// #OUTPUT= line, and its 7 is not read.
constexpr std::pair<std::string_view, Directive> kSearchOrder[] = {
    {"#OUTPUT=", Directive::kOutput}, {"#TEKST1=", Directive::kTekst1},
    {"#TEKST2=", Directive::kTekst2}, {"#N=", Directive::kN},
    {"#D=", Directive::kD},
};

bool IsNumberCharacter(char c) {
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

void WriteCoefficientLine(std::string_view label, const Coefficients& a, int max,
                          Console& console) {
  console.Write(label);
  // Fields are 8 wide with nothing between them, so 1 and -0.5 come out as " 1.00000-0.50000".
  // With max at -1 only the label is written.
  for (int i = 0; i <= max; ++i) console.Write(FormatFixed(a[i], 8, 5));
  console.EndLine();
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A line without a directive that holds a digit and is no comment, which
// begins with ";": "1 -0.5", "N= 1", "ar1,1,-0.5".
bool HoldsNumber(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t");
  return first != std::string_view::npos && line[first] != ';' &&
         std::any_of(line.begin(), line.end(), IsDigit);
}

// A "," or ";" next to a digit, as in "1,-0.5" or "1;2".
bool HasSeparatorNextToDigit(std::string_view line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] != ',' && line[i] != ';') continue;
    if ((i > 0 && IsDigit(line[i - 1])) || (i + 1 < line.size() && IsDigit(line[i + 1]))) {
      return true;
    }
  }
  return false;
}

std::string SecondLine(Directive directive, int first) {
  const std::string text(DirectiveText(directive));
  return "a second " + text + " line in the block replaces the " + text + " of line " +
         std::to_string(first) + ", which is not used; one " + text +
         " line holds all the coefficients, up to 21";
}

// What `line`, whose directive that counts is `found`, adds to what the
// block holds.
void NoteLine(std::string_view line, const FoundDirective& found, BlockLines& lines) {
  if (found.directive != Directive::kNone || line.find("#RUN") != std::string_view::npos) {
    lines.directive = true;
    lines.content = true;
  } else {
    // A comment such as "; 1,5" holds no number by this test, so its comma does not mark the block
    // as comma-separated either.
    const bool number = HoldsNumber(line);
    lines.content = lines.content || number;
    lines.comma_separated = lines.comma_separated || (number && HasSeparatorNextToDigit(line));
  }
}

}  // namespace

FoundDirective FindDirective(std::string_view line) {
  for (const auto& [text, directive] : kSearchOrder) {
    const std::size_t at = line.find(text);
    if (at != std::string_view::npos) return {directive, at, at + text.size()};
  }
  return {};
}

std::string_view DirectiveText(Directive directive) {
  for (const auto& [text, each] : kSearchOrder) {
    if (each == directive) return text;
  }
  return {};
}

void ReadCoefficients(LineText& data_line, Coefficients& a, std::int16_t& count, Console& console) {
  a.Clear();
  int index = -1;
  std::string_view line = data_line.view();
  while (!line.empty()) {
    // Any other character only separates: "0,5" gives 0 and 5. The scan starts at the front of the
    // line, so digits before the directive count too.
    if (!IsNumberCharacter(line.front())) {
      line.remove_prefix(1);
      continue;
    }
    std::size_t run = 0;
    while (run < line.size() && IsNumberCharacter(line[run])) ++run;
    const std::string_view number = line.substr(0, run);
    line.remove_prefix(run);
    // Tested before the write to a[index]: index 20 takes the 21st number, and a 22nd ends the
    // run.
    if (++index > Coefficients::kMaxIndex) {
      console.WriteLine(texts::kTooManyNumbers.text());
      throw ProgramEnd(kExitDataError, "more than 21 numbers on a line");
    }
    // A run longer than a number text is a bad number as a whole: cut, it
    // would be read as another value.
    ParsedReal parsed;
    if (number.size() <= NumberText::capacity()) {
      parsed = ParseReal(number);
    } else {
      // Any position but 0 means an error, so an overlong run takes the same way out below as a
      // failed parse.
      parsed.error_position = static_cast<int>(NumberText::capacity()) + 1;
    }
    a[index] = parsed.value;
    if (parsed.error_position != 0) {
      console.Write(texts::kBadNumber.text());
      console.WriteLine(number);
      throw ProgramEnd(kExitDataError, "bad number " + std::string(number));
    }
  }
  // The views into data_line are done with by now. Hentdata then finds no "#RUN" in the line, so
  // "#N=1 #RUN" does not end the block.
  data_line.clear();
  count = static_cast<std::int16_t>(index);
}

BlockLines Hentdata(BlockState& block, DataFile& file, Console& console, const ReadWarning& warn) {
  block.Reset();
  BlockLines lines;
  int n_line = 0;
  LineText line;
  for (;;) {
    // Reads without asking AtEnd first, so the caller must know that a line is left.
    line = file.ReadLine();
    console.WriteLine(line);
    const int number = file.line_number();
    if (lines.first == 0) lines.first = number;
    const FoundDirective found = FindDirective(line);
    NoteLine(line, found, lines);
    if (warn) {
      CheckDataLine(line, found, [&](std::string_view message) { warn(number, message); });
    }
    const std::string_view rest = line.view().substr(found.end);
    switch (found.directive) {
      // found.end was measured in the cut line, which is the start of the whole line, so the
      // offset holds in both.
      case Directive::kOutput: {
        // The name from the whole line: it becomes a path.
        block.output_name = file.WholeLine().substr(found.end);
        // Only spaces at the end go; a tab or a leading space stays in the name.
        while (!block.output_name.empty() && block.output_name.back() == ' ') {
          block.output_name.pop_back();
        }
        break;
      }
      case Directive::kTekst1:
        block.tekst1 = rest;
        break;
      case Directive::kTekst2:
        block.tekst2 = rest;
        break;
      case Directive::kN:
        if (warn && n_line != 0) warn(number, SecondLine(Directive::kN, n_line));
        n_line = number;
        ReadCoefficients(line, block.n, block.max_n, console);
        break;
      case Directive::kD:
        if (warn && lines.d != 0) warn(number, SecondLine(Directive::kD, lines.d));
        lines.d = number;
        ReadCoefficients(line, block.d, block.max_d, console);
        break;
      case Directive::kNone:
        break;
    }
    if (line.view().find("#RUN") != std::string_view::npos || file.AtEnd()) break;
  }
  block.run_seen = line.view().find("#RUN") != std::string_view::npos;
  block.max_degree = std::max(block.max_n, block.max_d);

  console.Write(texts::kMaxN.text());
  console.Write(FormatInteger(block.max_n, 0));
  console.Write(texts::kMaxD.text());
  console.WriteLine(FormatInteger(block.max_d, 0));
  WriteCoefficientLine(texts::kN.text(), block.n, block.max_n, console);
  WriteCoefficientLine(texts::kD.text(), block.d, block.max_d, console);
  return lines;
}

}  // namespace polydiv
