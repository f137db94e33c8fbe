// TableFile: the CSV table of a block beside its .PRN file (--csv), for R,
// pandas and spreadsheets: the header "lag,weight,cumulative", then one row
// per term, the lag, the term and the step response t0 + ... + tk, each
// number in the shortest form that reads back as the same double, LF line
// ends. Nothing goes to the console until it is complete.
#pragma once

#include "common/real.h"
#include "common/text.h"
#include "common/texts.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "series/output_name.h"
#include "series/term_file.h"

namespace polydiv {

// The form of the table, for TermFile.
class TableRows {
 public:
  static constexpr const char* kLocation = "WriteTableFile";
  static constexpr const Text& kDone = texts::kTableFile;
  // The header.
  static void Begin(const OutputTarget& target, OutputFile& file, Console& console);
  // The term's row.
  void Add(int k, Real term, OutputFile& file, Console& console);

 private:
  // The step response in double, as the reading programs would sum it:
  // it may pass the range of Real where the terms do not.
  double cumulative_ = 0.0;
};

using TableFile = TermFile<TableRows>;

}  // namespace polydiv
