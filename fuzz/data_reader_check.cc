#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "common/block_state.h"
#include "driver/data_file.h"
#include "driver/data_reader.h"
#include "fuzz/checks.h"
#include "fuzz/reference_number_forms.h"
#include "platform/byte_source.h"
#include "tests/doubles/platform/memory_byte_source.h"
#include "tests/doubles/platform/string_console.h"

namespace polydiv::fuzz {
namespace {

constexpr std::size_t kLineLength = 255;
constexpr std::size_t kWholeLength = 8192;  // the part of a line a name is taken from
constexpr std::size_t kNumberLength = 40;
constexpr int kMaxIndex = 20;

// The lines of a data file: up to the first Ctrl-Z, ended by CR LF, CR or
// LF, each whole.
std::vector<std::string> ReferenceLines(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find('\x1A'));
  std::vector<std::string> lines;
  while (!bytes.empty()) {
    const std::size_t end = std::min(bytes.find_first_of("\r\n"), bytes.size());
    lines.emplace_back(bytes.substr(0, end));
    std::size_t next = end;
    if (next < bytes.size())
      next += bytes.substr(next, 2) == "\r\n" ? std::size_t{2} : std::size_t{1};
    bytes.remove_prefix(next);
  }
  return lines;
}

bool IsNumberCharacter(char c) {
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// The length of the UTF-8 character at `i` of `text`; 0 where there is none
// (an overlong form, a surrogate, a C1 control, beyond U+10FFFF, a stray or
// missing byte).
std::size_t Utf8Length(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned lead = byte(i);
  const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  if ((lead >= 0x80 && lead < 0xC0) || lead > 0xF7 || i + length > text.size()) return 0;
  std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i + k) & 0x3F);
  }
  const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) ||
      (code >= 0x80 && code <= 0x9F)) {
    return 0;
  }
  return length;
}

// The offsets where the characters of `text` read as UTF-8 end; empty when
// the text is not UTF-8 throughout.
std::vector<std::size_t> Utf8Ends(std::string_view text) {
  std::vector<std::size_t> ends;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = Utf8Length(text, i);
    if (length == 0) return {};
    i += length;
    ends.push_back(i);
  }
  return ends;
}

// The first `limit` bytes of a text, but never half a UTF-8 character of a
// text that is UTF-8 throughout.
std::string Cut(const std::string& text, std::size_t limit) {
  if (text.size() <= limit) return text;
  const std::vector<std::size_t> ends = Utf8Ends(text);
  if (ends.empty()) return text.substr(0, limit);
  std::size_t cut = 0;
  for (const std::size_t end : ends) {
    if (end <= limit) cut = end;
  }
  return text.substr(0, cut);
}

// What one block must leave behind, read the plain way.
struct ReferenceBlock {
  std::string output;  // the console output of the block
  std::string name, text1, text2;
  std::vector<double> n, d;
  bool run_seen = false;
  bool ends_program = false;  // a bad number: the program stops after the message
};

// The numbers of a coefficient line into `values`; false with the message
// written when the program must stop.
bool ReadNumbers(const std::string& line, std::vector<double>& values, std::string& output) {
  values.clear();
  for (std::size_t i = 0; i < line.size();) {
    if (!IsNumberCharacter(line[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < line.size() && IsNumberCharacter(line[end])) ++end;
    const std::string run = line.substr(i, end - i);
    i = end;
    if (static_cast<int>(values.size()) == kMaxIndex + 1) {
      output += "Fejl i inddata: mere end 21 tal p\x86 linjen\n";
      return false;
    }
    // A run longer than a number text is a bad number as a whole.
    const ReferenceNumber number =
        run.size() <= kNumberLength ? ReferenceParse(run) : ReferenceNumber{0.0, 1};
    values.push_back(number.value);
    if (number.error_position != 0) {
      output += "Fejl i inddata tal:" + run + "\n";
      return false;
    }
  }
  return true;
}

// Reads one block from lines[next] on and moves next past it.
ReferenceBlock ReadReferenceBlock(const std::vector<std::string>& lines, std::size_t& next) {
  ReferenceBlock block;
  static const std::string kDirectives[] = {"#OUTPUT=", "#TEKST1=", "#TEKST2=", "#N=", "#D="};
  while (next < lines.size()) {
    const std::string whole = lines[next++].substr(0, kWholeLength);
    const std::string line = Cut(whole, kLineLength);
    block.output += line + "\n";
    std::size_t which = 0;
    std::size_t at = std::string::npos;
    for (; which < std::size(kDirectives); ++which) {
      if ((at = line.find(kDirectives[which])) != std::string::npos) break;
    }
    const std::string rest =
        at == std::string::npos ? "" : line.substr(at + kDirectives[which].size());
    bool consumed = false;
    switch (which) {
      case 0:
        block.name = whole.substr(at + kDirectives[which].size());
        while (!block.name.empty() && block.name.back() == ' ') block.name.pop_back();
        break;
      case 1:
        block.text1 = Cut(rest, 80);
        break;
      case 2:
        block.text2 = Cut(rest, 80);
        break;
      case 3:
      case 4:
        consumed = true;
        if (!ReadNumbers(line, which == 3 ? block.n : block.d, block.output)) {
          block.ends_program = true;
          return block;
        }
        break;
    }
    block.run_seen = !consumed && line.find("#RUN") != std::string::npos;
    if (block.run_seen) break;
  }
  const int max_n = static_cast<int>(block.n.size()) - 1;
  const int max_d = static_cast<int>(block.d.size()) - 1;
  block.output += "max N:" + std::to_string(max_n) + " max D:" + std::to_string(max_d) + "\nN:";
  for (double v : block.n) block.output += ReferenceFixed(v, 8, 5);
  block.output += "\nD:";
  for (double v : block.d) block.output += ReferenceFixed(v, 8, 5);
  block.output += "\n";
  return block;
}

std::string CompareCoefficients(const char* name, const Coefficients& got, std::int16_t max,
                                const std::vector<double>& want) {
  if (max != static_cast<int>(want.size()) - 1) return std::string("Max") + name + " differs";
  for (int i = 0; i <= kMaxIndex; ++i) {
    const double w = i < static_cast<int>(want.size()) ? want[static_cast<std::size_t>(i)] : 0.0;
    if (got[i].value() != w) return std::string(name) + "[" + std::to_string(i) + "] differs";
  }
  return "";
}

std::string CompareBlock(const BlockState& got, const ReferenceBlock& want) {
  if (got.output_name != want.name) return "output_name differs";
  if (got.tekst1.view() != want.text1 || got.tekst2.view() != want.text2) return "a text differs";
  if (got.run_seen != want.run_seen) return "run_seen differs";
  if (got.max_degree != std::max(got.max_n, got.max_d)) return "max_degree is not the larger";
  std::string failure = CompareCoefficients("N", got.n, got.max_n, want.n);
  return failure.empty() ? CompareCoefficients("D", got.d, got.max_d, want.d) : failure;
}

}  // namespace

std::string CheckDataReader(std::string_view bytes) {
  const std::vector<std::string> lines = ReferenceLines(bytes);
  std::size_t next = 0;
  MemoryByteSource source(bytes);
  DataFile file(source);
  StringConsole console;
  BlockState block;
  for (int number = 1; !file.AtEnd(); ++number) {
    if (next == lines.size()) return "a block after the last line";
    const ReferenceBlock want = ReadReferenceBlock(lines, next);
    const std::string where = "block " + std::to_string(number) + ": ";
    console.clear_output();
    bool ended = false;
    try {
      // The warnings read every line too; each names a line already read.
      int bad_line = 0;
      Hentdata(block, file, console, [&](int line, std::string_view message) {
        if (message.empty() || line < 1 || line > file.line_number()) bad_line = line;
      });
      if (bad_line != 0) return where + "a warning at line " + std::to_string(bad_line);
    } catch (const ProgramEnd& end) {
      if (end.exit_code() != 65) return where + "exit code " + std::to_string(end.exit_code());
      ended = true;
    } catch (const RuntimeError& error) {
      return where + error.line();
    }
    if (console.output() != want.output) {
      return where + "console output\n" + console.output() + "\nwant\n" + want.output;
    }
    if (ended != want.ends_program) return where + "the program end differs";
    if (ended) return "";
    if (std::string failure = CompareBlock(block, want); !failure.empty()) return where + failure;
  }
  return next == lines.size() ? "" : "lines left after the end";
}

}  // namespace polydiv::fuzz
