// WriteSpreadsheetFile: the .PRN file of a block, 41 terms t0..t40 one per
// line in the 17-character scientific form, and the term listing on the
// console.
#pragma once

#include "common/bounded_text.h"
#include "driver/block_state.h"
#include "platform/console.h"

namespace polydiv {

// Stores the file's name ("<name>.PRN") in block.OutputName. A file that cannot
// be created is reported with "Fejl i filnavn - ikke dannet <...>".
void WriteSpreadsheetFile(BlockState& block, const NameText& output_dir, Console& console);

}  // namespace polydiv
