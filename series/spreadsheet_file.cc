#include "series/spreadsheet_file.h"

#include <string>

#include "common/number_forms.h"
#include "series/output_name.h"
#include "series/series_term.h"

namespace polydiv {

FileOutcome WriteSpreadsheetFile(BlockState& block, std::string_view output_dir, FileSystem& files,
                                 Console& console) {
  ErrorLocation here("WriteSpreadsheetFile");
  block.OutputName = FormOutputName(block.OutputName, ".PRN");
  const std::string path = OutputPath(output_dir, block.OutputName);
  if (!HasPowerSeries(block)) {
    console.Write("Fejl - ingen potensr\x91kke (D[0] = 0) - ikke dannet <");
    console.Write(block.OutputName);
    console.WriteLine(">");
    console.ReportFailure(path, "no power series (D[0] = 0); not created");
    return FileOutcome::kNoPowerSeries;
  }
  FileSystem::Started started = files.Create(path);
  if (!started.file) {
    ReportUncreatedFile(block.OutputName, path, started.reason.Text(), console);
    return FileOutcome::kNotCreated;
  }
  OutputFile& file = *started.file;
  console.Write(
      "Fil \x86"
      "bnet: ");
  console.WriteLine(block.OutputName);

  ExpandSeries(block, kSpreadsheetTerms, [&](int k, Real term) {
    // One conversion to digits for both forms of the term.
    const NumberDigits digits = ShortestDigits(term);
    file.WriteLine(FormatScientific(digits, 17));
    console.Write("B^");
    console.Write(FormatInteger(static_cast<std::int16_t>(k), 2));
    console.Write(" ");
    console.WriteLine(FormatFixed(digits, 1, 7));
  });
  // A replacement the system refuses comes only now, after the listing.
  if (const WriteResult result = file.Commit(); !result.written()) {
    ReportUncreatedFile(block.OutputName, path, result.reason.Text(), console);
    return FileOutcome::kNotCreated;
  }
  console.Write("Tal til regneark ligger i fil: ");
  console.WriteLine(block.OutputName);
  return FileOutcome::kWritten;
}

}  // namespace polydiv
