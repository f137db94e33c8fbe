// WriteEurekaFile: the .EKA file of a block, which hands the denominator D to
// the outside equation solver as a polynomial P(x) with lettered coefficients
// and complex roots switched on, or as an equation of degree 0.
#pragma once

#include "common/block_state.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "series/file_outcome.h"
#include "series/output_name.h"

namespace polydiv {

// Writes the block's texts and D into `target`. A file that cannot be
// created is reported with "Fejl i filnavn - ikke dannet <NAME>". The success
// line follows the file complete under its name.
FileOutcome WriteEurekaFile(const BlockState& block, const OutputTarget& target, FileSystem& files,
                            Console& console);

}  // namespace polydiv
