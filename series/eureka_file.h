// WriteEurekaFile: the .EKA file of a block, which hands the denominator D to
// the outside equation solver as a polynomial P(x) with lettered coefficients
// and complex roots switched on, or as an equation of degree 0.
#pragma once

#include <string_view>

#include "common/block_state.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "series/file_outcome.h"

namespace polydiv {

// Stores the file's name ("<name>.EKA") in block.OutputName. A file that cannot
// be created is reported with "Fejl i filnavn - ikke dannet <...>". The success
// line follows the file complete under its name.
FileOutcome WriteEurekaFile(BlockState& block, std::string_view output_dir, FileSystem& files,
                            Console& console);

}  // namespace polydiv
