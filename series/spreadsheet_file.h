// SpreadsheetFile: the .PRN file of a block, the terms t0..tK (41 unless
// --terms says) one per line in the 17-character scientific form, and the
// term listing on the console.
#pragma once

#include "common/real.h"
#include "common/text.h"
#include "common/texts.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "series/output_name.h"
#include "series/term_file.h"

namespace polydiv {

// The terms t0..t40 of the file without --terms.
inline constexpr int kSpreadsheetTerms = 41;

// The form of the .PRN file, for TermFile.
struct SpreadsheetLines {
  // Every step of the file is the spreadsheet writer's, for a runtime
  // error's line: a failing console write as much as the file's.
  static constexpr const char* kLocation = "WriteSpreadsheetFile";
  static constexpr const Text& kDone = texts::kSpreadsheetFile;
  // "Fil åbnet: NAME" on the console.
  static void Begin(const OutputTarget& target, OutputFile& file, Console& console);
  // The term's line in the file and in the listing.
  static void Add(int k, Real term, OutputFile& file, Console& console);
};

using SpreadsheetFile = TermFile<SpreadsheetLines>;

// The line of a block whose N/D has no power series, instead of its .PRN
// file: "Fejl - ingen potensrække (D[0] = 0) - ikke dannet <NAME>". Its
// line on standard error is the caller's, which knows the block's place in
// the data file.
void ReportNoPowerSeries(const OutputTarget& target, Console& console);

}  // namespace polydiv
