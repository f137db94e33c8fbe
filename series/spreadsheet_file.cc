/*
 * Gives the .PRN file its lines and echoes each term to the console as a listing, or reports that
 * a block has no series to write.
 */
#include "series/spreadsheet_file.h"

#include "common/number_forms.h"
#include "common/runtime_error.h"
#include "common/texts.h"

namespace polydiv {

// The file is left untouched because it has no header: its first line is t0.
void SpreadsheetLines::Begin(const OutputTarget& target, OutputFile& /*file*/, Console& console) {
  console.Write(texts::kFileOpened.text());
  console.WriteLine(target.name);
}

void SpreadsheetLines::Add(int k, Real term, OutputFile& file, Console& console) {
  ErrorLocation here(kLocation);
  // One conversion to digits for both forms of the term.
  const NumberDigits digits = ShortestDigits(term);
  file.WriteLine(FormatScientific(digits, kFileNumberWidth));
  console.Write("B^");
  console.Write(FormatInteger(k, 2));
  console.Write(" ");
  console.WriteLine(FormatFixed(digits, 1, 7));
}

void ReportNoPowerSeries(const OutputTarget& target, Console& console) {
  ErrorLocation here(SpreadsheetLines::kLocation);
  console.Write(texts::kNoPowerSeries.text());
  console.Write(target.name);
  // Closes the bracket that the message text opens before the name.
  console.WriteLine(">");
}

}  // namespace polydiv
