// Hentdata reads one parameter block of the data file into the block state,
// echoing every line as read and ending with the three summary lines.
//
// Directives, matched in upper case anywhere in a line: "#OUTPUT=",
// "#TEKST1=", "#TEKST2=", "#N=", "#D=" (only the first of them found, in this
// order, has an effect) and "#RUN", which ends the block unless the line was a
// coefficient line, whose numbers consume it whole.
#pragma once

#include <cstdint>

#include "common/block_state.h"
#include "common/bounded_text.h"
#include "common/coefficients.h"
#include "driver/data_file.h"
#include "platform/console.h"

namespace polydiv {

void Hentdata(BlockState& block, DataFile& file, Console& console);

// Takes the numbers of data_line (runs of "+-.0123456789") as the coefficients
// of B^0, B^1, ... and leaves data_line empty. Count is the highest index
// filled, -1 for none. A bad number, or more numbers than a polynomial holds,
// writes its message and ends the run (ProgramEnd with exit code 65).
void ReadCoefficients(LineText& data_line, Coefficients& a, std::int16_t& count, Console& console);

}  // namespace polydiv
