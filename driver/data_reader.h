// Hentdata reads one parameter block of the data file into the block state,
// echoing every line as read and ending with the three summary lines.
//
// Directives, matched in upper case anywhere in a line: "#OUTPUT=",
// "#TEKST1=", "#TEKST2=", "#N=", "#D=" (only the first of them found, in this
// order, has an effect) and "#RUN", which ends the block unless the line was a
// coefficient line, whose numbers consume it whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "common/block_state.h"
#include "common/bounded_text.h"
#include "common/coefficients.h"
#include "driver/data_file.h"
#include "platform/console.h"

namespace polydiv {

enum class Directive { kNone, kOutput, kTekst1, kTekst2, kN, kD };

// The directive of a line that has an effect, and where it stands.
struct FoundDirective {
  Directive directive = Directive::kNone;
  std::size_t at = 0;   // its "#"
  std::size_t end = 0;  // the first byte after its "="
  bool coefficients() const { return directive == Directive::kN || directive == Directive::kD; }
};

FoundDirective FindDirective(std::string_view line);

// The text of a directive, "#OUTPUT=" for kOutput.
std::string_view DirectiveText(Directive directive);

// What the reader says about a line where it most likely does not read what
// its writer meant: the line's number in the file and the message.
using ReadWarning = std::function<void(int line, std::string_view message)>;

// Where a block stands in its data file and what it held, for the lines on
// standard error about it.
struct BlockLines {
  int first = 0;           // its first line, counted from 1
  int d = 0;               // the line of the #D= that counts, 0 where there is none
  bool directive = false;  // a line with a directive in capitals
  // A directive or a number: more than blank lines and comments (lines that
  // begin with ";" or hold no digit).
  bool content = false;
  // A line without a directive, and no comment, holds "," or ";" next to a
  // digit, as a spreadsheet's export does.
  bool comma_separated = false;
};

// `warn`, where given, hears of each line that most likely does not say what
// was meant (data_warnings.h) and of a second #N= or #D= line of the block.
BlockLines Hentdata(BlockState& block, DataFile& file, Console& console,
                    const ReadWarning& warn = {});

// Takes the numbers of data_line (runs of "+-.0123456789") as the coefficients
// of B^0, B^1, ... and leaves data_line empty. Count is the highest index
// filled, -1 for none. A bad number, or more numbers than a polynomial holds,
// writes its message and ends the run (ProgramEnd with exit code 65).
void ReadCoefficients(LineText& data_line, Coefficients& a, std::int16_t& count, Console& console);

}  // namespace polydiv
