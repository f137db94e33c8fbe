// TableFile: the CSV table of a block beside its .PRN file (--csv), for R,
// pandas and spreadsheets: the header "lag,weight,cumulative", then one row
// per term, the lag, the term and the step response t0 + ... + tk, each
// number in the shortest form that reads back as the same double, LF line
// ends. Like the .PRN file it takes each term as it is worked out and is put
// under its name whole, or not at all.
#pragma once

#include <memory>
#include <optional>

#include "common/real.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "series/file_outcome.h"
#include "series/output_name.h"

namespace polydiv {

class TableFile {
 public:
  // Creates the file, with nothing on the console until it is complete;
  // nullopt when it cannot be created, reported with "Fejl i filnavn - ikke
  // dannet <NAME>". `target` and `console` must outlive the file.
  static std::optional<TableFile> Open(const OutputTarget& target, FileSystem& files,
                                       Console& console);

  // t_k, for k = 0, 1, ... in turn: its row.
  void Add(int k, Real term);

  // Puts the file under its name, then writes "Tabel (CSV) ligger i fil:
  // NAME"; a replacement the system refuses is kNotCreated, reported as at
  // Open.
  FileOutcome Finish();

 private:
  TableFile(const OutputTarget& target, std::unique_ptr<OutputFile> file, Console& console)
      : target_(&target), file_(std::move(file)), console_(&console) {}

  const OutputTarget* target_;
  std::unique_ptr<OutputFile> file_;
  Console* console_;
  // The step response in double, as the reading programs would sum it:
  // it may pass the range of Real where the terms do not.
  double cumulative_ = 0.0;
};

}  // namespace polydiv
