#include "series/table_file.h"

#include "common/number_forms.h"

namespace polydiv {

void TableRows::Begin(const OutputTarget& /*target*/, OutputFile& file, Console& /*console*/) {
  file.Write("lag,weight,cumulative\n");
}

void TableRows::Add(int k, Real term, OutputFile& file, Console& /*console*/) {
  cumulative_ += term.value();
  file.Write(FormatInteger(k, 0));
  file.Write(",");
  file.Write(FormatShortest(term.value()));
  file.Write(",");
  file.Write(FormatShortest(cumulative_));
  file.Write("\n");
}

}  // namespace polydiv
