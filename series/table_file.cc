/*
 * Writes the CSV table: the header on opening, one row per term with a running sum, and a commit
 * at the end that decides whether the table counts as written.
 */
#include "series/table_file.h"

#include <utility>

#include "common/number_forms.h"
#include "common/runtime_error.h"
#include "common/texts.h"

namespace polydiv {
namespace {

constexpr const char* kLocation = "WriteTableFile";

}  // namespace

std::optional<TableFile> TableFile::Open(const OutputTarget& target, FileSystem& files,
                                         Console& console) {
  ErrorLocation here(kLocation);
  std::unique_ptr<OutputFile> file = StartOutputFile(target, files, console);
  if (!file) return std::nullopt;
  file->Write("lag,weight,cumulative\n");
  return TableFile(target, std::move(file), console);
}

void TableFile::Add(int k, Real term) {
  // The sum covers the terms added so far, so they must come in order from t0, each once. Terms 1,
  // 0.5, 0.25 give the rows 0,1,1 then 1,0.5,1.5 then 2,0.25,1.75.
  cumulative_ += term.value();
  file_->Write(FormatInteger(k, 0));
  file_->Write(",");
  file_->Write(FormatShortest(term.value()));
  file_->Write(",");
  file_->Write(FormatShortest(cumulative_));
  file_->Write("\n");
}

FileOutcome TableFile::Finish() {
  ErrorLocation here(kLocation);
  // The success line waits for the commit, so a refused file is reported only as not created.
  if (const WriteResult result = file_->Commit(); !result.written()) {
    ReportUncreatedFile(target_->name, target_->path, result.reason.Text(), *console_);
    return FileOutcome::kNotCreated;
  }
  console_->Write(texts::kTableFile.text());
  console_->WriteLine(target_->name);
  return FileOutcome::kWritten;
}

}  // namespace polydiv
