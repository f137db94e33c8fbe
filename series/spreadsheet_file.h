// SpreadsheetFile: the .PRN file of a block, the terms t0..tK (41 unless
// --terms says) one per line in the 17-character scientific form, and the
// term listing on the console.
// The file is opened before the first term is known and takes each term as
// it is worked out, so a term out of range stops the run after the terms
// before it were listed.
#pragma once

#include <memory>
#include <optional>

#include "common/real.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "series/file_outcome.h"
#include "series/output_name.h"

namespace polydiv {

// The terms t0..t40 of the file without --terms.
inline constexpr int kSpreadsheetTerms = 41;

class SpreadsheetFile {
 public:
  // Creates the file and writes "Fil åbnet: NAME"; nullopt when it cannot be
  // created, reported with "Fejl i filnavn - ikke dannet <NAME>". `target`
  // and `console` must outlive the file.
  static std::optional<SpreadsheetFile> Open(const OutputTarget& target, FileSystem& files,
                                             Console& console);

  // t_k, for k = 0, 1, ... in turn: its line in the file and in the
  // listing.
  void Add(int k, Real term);

  // Puts the file under its name, then writes the success line; a
  // replacement the system refuses is kNotCreated, reported as at Open.
  FileOutcome Finish();

 private:
  SpreadsheetFile(const OutputTarget& target, std::unique_ptr<OutputFile> file, Console& console)
      : target_(&target), file_(std::move(file)), console_(&console) {}

  const OutputTarget* target_;
  std::unique_ptr<OutputFile> file_;
  Console* console_;
};

// The line of a block whose N/D has no power series, instead of its .PRN
// file: "Fejl - ingen potensrække (D[0] = 0) - ikke dannet <NAME>". Its
// line on standard error is the caller's, which knows the block's place in
// the data file.
void ReportNoPowerSeries(const OutputTarget& target, Console& console);

}  // namespace polydiv
