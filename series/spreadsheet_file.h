// WriteSpreadsheetFile: the .PRN file of a block, 41 terms t0..t40 one per
// line in the 17-character scientific form, and the term listing on the
// console.
#pragma once

#include <string_view>

#include "driver/block_state.h"
#include "platform/console.h"
#include "series/file_outcome.h"

namespace polydiv {

// Stores the file's name ("<name>.PRN") in block.OutputName. A file that cannot
// be created is reported with "Fejl i filnavn - ikke dannet <...>"; a block
// whose N/D has no power series with "Fejl - ingen potensrække (D[0] = 0) -
// ikke dannet <...>", before any file is touched. The success line follows
// the file complete under its name.
FileOutcome WriteSpreadsheetFile(BlockState& block, std::string_view output_dir, Console& console);

}  // namespace polydiv
