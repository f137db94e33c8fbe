#include "series/spreadsheet_file.h"

#include <cstdint>
#include <utility>

#include "common/number_forms.h"
#include "common/runtime_error.h"
#include "common/texts.h"

namespace polydiv {
namespace {

// Every step of the file is the spreadsheet writer's, for a runtime error's
// line: a failing console write as much as the file's.
constexpr const char* kLocation = "WriteSpreadsheetFile";

}  // namespace

std::optional<SpreadsheetFile> SpreadsheetFile::Open(const OutputTarget& target, FileSystem& files,
                                                     Console& console) {
  ErrorLocation here(kLocation);
  std::unique_ptr<OutputFile> file = StartOutputFile(target, files, console);
  if (!file) return std::nullopt;
  console.Write(texts::kFileOpened.text());
  console.WriteLine(target.name);
  return SpreadsheetFile(target, std::move(file), console);
}

void SpreadsheetFile::Add(int k, Real term) {
  ErrorLocation here(kLocation);
  // One conversion to digits for both forms of the term.
  const NumberDigits digits = ShortestDigits(term);
  file_->WriteLine(FormatScientific(digits, kFileNumberWidth));
  console_->Write("B^");
  console_->Write(FormatInteger(k, 2));
  console_->Write(" ");
  console_->WriteLine(FormatFixed(digits, 1, 7));
}

FileOutcome SpreadsheetFile::Finish() {
  ErrorLocation here(kLocation);
  // A replacement the system refuses comes only now, after the listing.
  if (const WriteResult result = file_->Commit(); !result.written()) {
    ReportUncreatedFile(target_->name, target_->path, result.reason.Text(), *console_);
    return FileOutcome::kNotCreated;
  }
  console_->Write(texts::kSpreadsheetFile.text());
  console_->WriteLine(target_->name);
  return FileOutcome::kWritten;
}

void ReportNoPowerSeries(const OutputTarget& target, Console& console) {
  ErrorLocation here(kLocation);
  console.Write(texts::kNoPowerSeries.text());
  console.Write(target.name);
  console.WriteLine(">");
}

}  // namespace polydiv
