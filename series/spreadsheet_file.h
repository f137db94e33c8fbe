// WriteSpreadsheetFile: the .PRN file of a block, 41 terms t0..t40 one per
// line in the 17-character scientific form, and the term listing on the
// console.
#pragma once

#include <string_view>

#include "common/block_state.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "series/file_outcome.h"

namespace polydiv {

// The terms t0..t40 of the file.
inline constexpr int kSpreadsheetTerms = 41;
static_assert(kSpreadsheetTerms <= kMaxTerms);

// Stores the file's name ("<name>.PRN") in block.OutputName. A file that cannot
// be created is reported with "Fejl i filnavn - ikke dannet <...>"; a block
// whose N/D has no power series with "Fejl - ingen potensrække (D[0] = 0) -
// ikke dannet <...>", before any file is touched. The success line follows
// the file complete under its name.
FileOutcome WriteSpreadsheetFile(BlockState& block, std::string_view output_dir, FileSystem& files,
                                 Console& console);

}  // namespace polydiv
