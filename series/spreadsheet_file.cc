#include "series/spreadsheet_file.h"

#include "driver/number_forms.h"
#include "platform/output_file.h"
#include "series/output_name.h"
#include "series/series_term.h"
#include "series/write_failure.h"

namespace polydiv {

void WriteSpreadsheetFile(BlockState& block, const NameText& output_dir, Console& console) {
  ErrorLocation here("WriteSpreadsheetFile");
  block.OutputName = FormOutputName(block.OutputName, ".PRN");
  OutputFile file;
  if (!file.Create(OutputPath(output_dir, block.OutputName))) {
    ReportUncreatedFile(block.OutputName, console);
    return;
  }
  console.Write(
      "Fil \x86"
      "bnet: ");
  console.WriteLine(block.OutputName);

  Coefficients remainder = block.N;
  for (int k = 0; k <= 40; ++k) {
    Real term = SeriesTerm(remainder, block.D, block.MaxDegree);
    block.Terms[static_cast<std::size_t>(k)] = term;
    // One conversion to digits for both forms of the term.
    const NumberDigits digits = ShortestDigits(term);
    file.WriteLine(FormatScientific(digits, 17));
    console.Write("B^");
    console.Write(FormatInteger(static_cast<std::int16_t>(k), 2));
    console.Write(" ");
    console.WriteLine(FormatFixed(digits, 1, 7));
  }
  block.TermsKnown = true;
  console.Write("Tal til regneark ligger i fil: ");
  console.WriteLine(block.OutputName);
  file.Commit();
}

}  // namespace polydiv
