#include "driver/data_reader.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "common/exit_codes.h"
#include "common/number_forms.h"

namespace polydiv {
namespace {

bool IsNumberCharacter(char c) {
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

enum class Directive { kNone, kOutput, kTekst1, kTekst2, kN, kD };

struct Found {
  Directive directive = Directive::kNone;
  std::string_view rest;  // the text after the directive
};

Found FindDirective(std::string_view line) {
  static constexpr std::pair<std::string_view, Directive> kOrder[] = {
      {"#OUTPUT=", Directive::kOutput}, {"#TEKST1=", Directive::kTekst1},
      {"#TEKST2=", Directive::kTekst2}, {"#N=", Directive::kN},
      {"#D=", Directive::kD},
  };
  for (const auto& [text, directive] : kOrder) {
    std::size_t at = line.find(text);
    if (at != std::string_view::npos) return {directive, line.substr(at + text.size())};
  }
  return {};
}

void WriteCoefficientLine(std::string_view label, const Coefficients& a, int max,
                          Console& console) {
  console.Write(label);
  for (int i = 0; i <= max; ++i) console.Write(FormatFixed(a[i], 8, 5));
  console.EndLine();
}

}  // namespace

void ReadCoefficients(LineText& data_line, Coefficients& a, std::int16_t& count, Console& console) {
  a.Clear();
  int index = -1;
  std::string_view line = data_line.view();
  while (!line.empty()) {
    if (!IsNumberCharacter(line.front())) {
      line.remove_prefix(1);
      continue;
    }
    std::size_t run = 0;
    while (run < line.size() && IsNumberCharacter(line[run])) ++run;
    const std::string_view number = line.substr(0, run);
    line.remove_prefix(run);
    if (++index > Coefficients::kMaxIndex) {
      console.WriteLine("Fejl i inddata: mere end 21 tal p\x86 linjen");
      throw ProgramEnd(kExitDataError, "more than 21 numbers on a line");
    }
    // A run longer than a number text is a bad number as a whole: cut, it
    // would be read as another value.
    ParsedReal parsed;
    if (number.size() <= NumberText::capacity()) {
      parsed = ParseReal(number);
    } else {
      parsed.error_position = static_cast<int>(NumberText::capacity()) + 1;
    }
    a[index] = parsed.value;
    if (parsed.error_position != 0) {
      console.Write("Fejl i inddata tal:");
      console.WriteLine(number);
      throw ProgramEnd(kExitDataError, "bad number " + std::string(number));
    }
  }
  data_line.clear();
  count = static_cast<std::int16_t>(index);
}

void Hentdata(BlockState& block, DataFile& file, Console& console) {
  block.Reset();
  LineText line;
  for (;;) {
    line = file.ReadLine();
    console.WriteLine(line);
    Found found = FindDirective(line);
    switch (found.directive) {
      case Directive::kOutput: {
        // The name from the whole line: it becomes a path.
        const std::size_t at = static_cast<std::size_t>(found.rest.data() - line.view().data());
        block.output_name = file.WholeLine().substr(at);
        while (!block.output_name.empty() && block.output_name.back() == ' ') {
          block.output_name.pop_back();
        }
        break;
      }
      case Directive::kTekst1:
        block.tekst1 = found.rest;
        break;
      case Directive::kTekst2:
        block.tekst2 = found.rest;
        break;
      case Directive::kN:
        ReadCoefficients(line, block.n, block.max_n, console);
        break;
      case Directive::kD:
        ReadCoefficients(line, block.d, block.max_d, console);
        break;
      case Directive::kNone:
        break;
    }
    if (line.view().find("#RUN") != std::string_view::npos || file.AtEnd()) break;
  }
  block.run_seen = line.view().find("#RUN") != std::string_view::npos;
  block.max_degree = std::max(block.max_n, block.max_d);

  console.Write("max N:");
  console.Write(FormatInteger(block.max_n, 0));
  console.Write(" max D:");
  console.WriteLine(FormatInteger(block.max_d, 0));
  WriteCoefficientLine("N:", block.n, block.max_n, console);
  WriteCoefficientLine("D:", block.d, block.max_d, console);
}

}  // namespace polydiv
