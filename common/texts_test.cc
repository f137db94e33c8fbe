#include "common/texts.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <string_view>

#include "common/code_page_865_characters.h"
#include "common/roots_texts.h"
#include "common/text.h"
#include "common/utf8.h"

namespace polydiv {
namespace {

static_assert(kTextOf<"Fil åbnet: ", "File opened: ">.danish ==
              "Fil \x86"
              "bnet: ");
static_assert(kTextOf<"Imaginærdel, Rødder, ÆØÅ", "">.danish ==
              "Imagin\x91rdel, R\x9B"
              "dder, \x92\x9D\x8F");
static_assert(kTextOf<"", "">.danish.empty());

// Every character of the page's upper half, written in UTF-8 in the source,
// becomes its own byte: the converter and the console's table are one table.
consteval bool EveryUpperCharacterIsItsByte() {
  for (std::size_t k = 0; k < kCodePage865UpperHalf.size(); ++k) {
    const char32_t c = kCodePage865UpperHalf[k];
    char utf8[4] = {};
    if (c < 0x800) {
      utf8[0] = static_cast<char>(0xC0 | (c >> 6));
      utf8[1] = static_cast<char>(0x80 | (c & 0x3F));
    } else {
      utf8[0] = static_cast<char>(0xE0 | (c >> 12));
      utf8[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      utf8[2] = static_cast<char>(0x80 | (c & 0x3F));
    }
    const CodePage865Literal<4> literal(utf8);
    if (static_cast<unsigned char>(literal.view()[0]) != 0x80 + k) return false;
  }
  return true;
}
static_assert(EveryUpperCharacterIsItsByte());

// A text's bytes back in UTF-8, as the README writes it.
std::string Utf8Of(std::string_view code_page) {
  std::string out;
  for (const char byte : code_page) {
    const auto b = static_cast<unsigned char>(byte);
    AppendUtf8Character(b < 0x80 ? char32_t{b} : kCodePage865UpperHalf[b - 0x80], out);
  }
  return out;
}

// The cells of `column` (0: Danish) of the glossary's rows between the
// headings `from` and `to`, one after another.
std::string GlossaryColumn(std::string_view from, std::string_view to, int column) {
  std::ifstream in(std::string(POLYDIV_SOURCE_DIR) + "/README.md");
  std::stringstream whole;
  whole << in.rdbuf();
  const std::string readme = whole.str();
  const std::size_t start = readme.find(from);
  const std::size_t end = readme.find(to, start);
  EXPECT_NE(start, std::string::npos) << from;
  std::istringstream section(readme.substr(start, end - start));
  std::string cells;
  for (std::string row; std::getline(section, row);) {
    if (!row.starts_with("| `")) continue;
    std::size_t at = 0;
    for (int k = 0; k <= column; ++k) at = row.find(" | ", at + 1);
    const std::size_t cell_start = column == 0 ? 2 : row.rfind(" | ", at - 1) + 3;
    cells += row.substr(cell_start, at - cell_start) + "\n";
  }
  return cells;
}

// Each text, in the language `in`, stands in the column, in the table's order.
void ExpectInOrder(std::span<const Text> table, std::string_view Text::*in,
                   const std::string& column) {
  std::size_t at = 0;
  for (const Text& text : table) {
    const std::string utf8 = Utf8Of(text.*in);
    const std::size_t found = column.find(utf8, at);
    ASSERT_NE(found, std::string::npos) << "\"" << utf8 << "\" after: " << column.substr(at);
    at = found + utf8.size();
  }
}

TEST(Texts, TheGlossaryHoldsEveryTextInBothLanguagesInTheTablesOrder) {
  constexpr std::string_view kPolydiv = "## Glossary of the Danish texts";
  constexpr std::string_view kRoots = "### polydiv-roots";
  for (const int column : {0, 1}) {
    std::string_view Text::*in = column == 0 ? &Text::danish : &Text::english;
    ExpectInOrder(texts::kAll, in, GlossaryColumn(kPolydiv, kRoots, column));
    ExpectInOrder(roots_texts::kAll, in, GlossaryColumn(kRoots, "\n## ", column));
  }
}

}  // namespace
}  // namespace polydiv
