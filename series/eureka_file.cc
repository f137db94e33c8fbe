#include "series/eureka_file.h"

#include <string>
#include <string_view>

#include "common/number_forms.h"
#include "common/texts.h"

namespace polydiv {

FileOutcome WriteEurekaFile(const BlockState& block, const OutputTarget& target, FileSystem& files,
                            Console& console) {
  ErrorLocation here("WriteEurekaFile");
  if (target.refusal != nullptr) {
    ReportUncreatedFile(target.name, target.path, target.refusal, console);
    return FileOutcome::kNotCreated;
  }
  // Nothing goes to the console before the file is complete, so the file is
  // written in one go and its name checked only then.
  std::string content;
  const auto write_line = [&content](std::string_view text) { content.append(text) += "\r\n"; };
  std::string line = "; ";
  write_line(line.append(block.tekst1));
  line = "; ";
  write_line(line.append(block.tekst2));
  line = "; fil:";
  write_line(line.append(target.name));
  write_line("");

  // The letter a names the highest entry: D[i] is written under the letter
  // max_d - i places after a.
  const int max_d = block.max_d;
  if (max_d > 0) {
    write_line("$ COMPLEX = YES");
    line = "P(x) := Poly(x";
    for (int j = 0; j <= max_d; ++j) (line += ", ") += static_cast<char>('a' + j);
    write_line(line += ")");
    for (int i = 0; i <= max_d; ++i) {
      line = static_cast<char>('a' + max_d - i);
      write_line((line += " = ").append(FormatScientific(block.d[i], kFileNumberWidth)));
    }
  } else {
    line = "0`gradsligning: ";
    write_line(line.append(FormatScientific(block.d[0], kFileNumberWidth)));
  }
  const WriteResult result = files.WriteWhole(target.path, content);
  if (!result.written()) {
    ReportUncreatedFile(target.name, target.path, result.reason.Text(), console);
    return FileOutcome::kNotCreated;
  }
  console.Write(texts::kEurekaFile.text());
  console.WriteLine(target.name);
  return FileOutcome::kWritten;
}

}  // namespace polydiv
