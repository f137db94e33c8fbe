// TermFile: an output file of a block that takes each term as it is worked
// out and is put under its name whole, or not at all. Its Form says what the
// file holds: SpreadsheetFile is the .PRN file, TableFile the --csv table.
// The file is opened before the first term is known, so a term out of range
// stops the run after the terms before it were written.
#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "common/real.h"
#include "common/runtime_error.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "series/file_outcome.h"
#include "series/output_name.h"

namespace polydiv {

// A Form has kLocation (where its runtime errors stand), kDone (the console's
// line of success before the name), Begin(target, file, console) and
// Add(k, term, file, console).
template <typename Form>
class TermFile {
 public:
  // Creates the file and lets the form begin it; nullopt when it cannot be
  // created, reported with "Fejl i filnavn - ikke dannet <NAME>". `target`
  // and `console` must outlive the file.
  static std::optional<TermFile> Open(const OutputTarget& target, FileSystem& files,
                                      Console& console) {
    ErrorLocation here(Form::kLocation);
    std::unique_ptr<OutputFile> file = StartOutputFile(target, files, console);
    if (!file) return std::nullopt;
    Form::Begin(target, *file, console);
    return TermFile(target, std::move(file), console);
  }

  // t_k, for k = 0, 1, ... in turn.
  void Add(int k, Real term) { form_.Add(k, term, *file_, *console_); }

  // Puts the file under its name, then writes the form's line of success; a
  // replacement the system refuses, which comes only now, after the terms,
  // is kNotCreated, reported as at Open.
  FileOutcome Finish() {
    ErrorLocation here(Form::kLocation);
    if (const WriteResult result = file_->Commit(); !result.written()) {
      ReportUncreatedFile(target_->name, target_->path, result.reason.Text(), *console_);
      return FileOutcome::kNotCreated;
    }
    console_->Write(Form::kDone.text());
    console_->WriteLine(target_->name);
    return FileOutcome::kWritten;
  }

 private:
  TermFile(const OutputTarget& target, std::unique_ptr<OutputFile> file, Console& console)
      : target_(&target), file_(std::move(file)), console_(&console) {}

  const OutputTarget* target_;
  std::unique_ptr<OutputFile> file_;
  Console* console_;
  Form form_;
};

}  // namespace polydiv
