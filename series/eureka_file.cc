#include "series/eureka_file.h"

#include <string>

#include "driver/number_forms.h"
#include "platform/output_file.h"
#include "series/file_outcome.h"
#include "series/output_name.h"

namespace polydiv {

FileOutcome WriteEurekaFile(BlockState& block, std::string_view output_dir, Console& console) {
  ErrorLocation here("WriteEurekaFile");
  block.OutputName = FormOutputName(block.OutputName, ".EKA");
  OutputFile file;
  if (!file.Create(OutputPath(output_dir, block.OutputName))) {
    ReportUncreatedFile(block.OutputName, console);
    return FileOutcome::kNotCreated;
  }
  std::string line = "; ";
  file.WriteLine(line.append(block.Tekst1));
  line = "; ";
  file.WriteLine(line.append(block.Tekst2));
  line = "; fil:";
  file.WriteLine(line.append(block.OutputName));
  file.WriteLine("");

  // The letter a names the highest entry: D[i] is written under the letter
  // MaxD - i places after a.
  const int max_d = block.MaxD;
  if (max_d > 0) {
    file.WriteLine("$ COMPLEX = YES");
    line = "P(x) := Poly(x";
    for (int j = 0; j <= max_d; ++j) (line += ", ") += static_cast<char>('a' + j);
    file.WriteLine(line += ")");
    for (int i = 0; i <= max_d; ++i) {
      line = static_cast<char>('a' + max_d - i);
      file.WriteLine((line += " = ").append(FormatScientific(block.D[i], 17)));
    }
  } else {
    line = "0`gradsligning: ";
    file.WriteLine(line.append(FormatScientific(block.D[0], 17)));
  }
  file.Commit();
  console.Write("Tal til Eureka ligger i fil: ");
  console.WriteLine(block.OutputName);
  return FileOutcome::kWritten;
}

}  // namespace polydiv
