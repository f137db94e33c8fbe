#include "platform/code_page_865.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace polydiv {
namespace {

TEST(CodePage865Test, DanishLettersAndGlyphs) {
  const struct {
    unsigned char byte;
    char32_t character;
  } cases[] = {
      {0x86, U'å'}, {0x8F, U'Å'}, {0x91, U'æ'}, {0x92, U'Æ'}, {0x9B, U'ø'}, {0x9D, U'Ø'},
      {0xAF, U'¤'}, {0x01, U'☺'}, {0x0A, U'◙'}, {0x1F, U'▼'}, {0x7F, U'⌂'}, {0xB3, U'│'},
      {0xC9, U'╔'}, {0xE1, U'ß'}, {0xFE, U'■'}, {0x41, U'A'},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CodePage865Character(c.byte), c.character) << int{c.byte};
  }
}

TEST(CodePage865Test, EveryByteHasItsOwnPrintableCharacter) {
  std::set<char32_t> characters;
  for (int byte = 1; byte < 256; ++byte) {
    const char32_t character = CodePage865Character(static_cast<unsigned char>(byte));
    EXPECT_FALSE(character < 0x20 || (character >= 0x7F && character < 0xA0)) << byte;
    characters.insert(character);
  }
  EXPECT_EQ(characters.size(), 255u);
}

// A title from a UTF-8 data file reaches the 8 x 8 font as code page 865;
// a text that is code page 865 already, or no UTF-8, stays as it is.
TEST(CodePage865Test, TextFromUtf8) {
  const std::pair<std::string, std::string> cases[] = {
      {"r\xC3\xB8"
       "dder",
       "r\x9B"
       "dder"},
      {"\xC3\xA6\xC3\xB8\xC3\xA5\xC3\x86\xC3\x98\xC3\x85", "\x91\x9B\x86\x92\x9D\x8F"},
      {"5 \xE2\x82\xAC og \xF0\x9F\x98\x80", "5 ? og ?"},  // no euro, no emoji
      {"r\x9B"
       "dder",
       "r\x9B"
       "dder"},
      {"f\xC3\xB8r \x86", "f\xC3\xB8r \x86"},  // not UTF-8 throughout
      {"AR(2) ~ 1", "AR(2) ~ 1"},
      {"", ""},
  };
  for (const auto& [text, code_page] : cases) EXPECT_EQ(CodePage865Text(text), code_page) << text;
  // Every character of the upper half comes back as its own byte.
  for (int byte = 0x80; byte < 0x100; ++byte) {
    std::string utf8;
    Render(std::string(1, static_cast<char>(byte)), Rendering::kUtf8, utf8);
    EXPECT_EQ(CodePage865Text(utf8), std::string(1, static_cast<char>(byte))) << byte;
  }
}

TEST(CodePage865Test, RenderTable) {
  using namespace std::string_literals;
  const struct {
    std::string bytes;
    Rendering rendering;
    std::string shown;
  } cases[] = {
      {"Indtast navn p\x86 datafil: ", Rendering::kUtf8, "Indtast navn på datafil: "},
      {"\x91\x9B\x86\x92\x9D\x8F", Rendering::kUtf8, "æøåÆØÅ"},
      // A data line saved as UTF-8 reads right.
      {"T\xc3\xa6ller \xe2\x82\xac \xf0\x9f\x98\x80", Rendering::kUtf8, "Tæller € 😀"},
      // C1 controls, overlong forms, surrogates and cut sequences are no
      // UTF-8 here: their bytes show as code page characters.
      {"\xc2\x9b[2J", Rendering::kUtf8, "┬ø[2J"},
      {"\xc2\x85", Rendering::kUtf8, "┬à"},
      {"\xc0\xaf", Rendering::kUtf8, "└¤"},
      {"\xe0\x80\xaf", Rendering::kUtf8, "αÇ¤"},
      {"\xed\xa0\x80", Rendering::kUtf8, "φáÇ"},
      {"\xf4\x90\x80\x80", Rendering::kUtf8, "⌠ÉÇÇ"},
      {"\xe2\x82", Rendering::kUtf8, "Γé"},
      {"\xc3", Rendering::kUtf8, "├"},
      // Controls show as glyphs, a tab stays.
      {"\x1b[2J\x07\r\n\x7f", Rendering::kUtf8, "←[2J•♪◙⌂"},
      {"a\tb"s + '\0', Rendering::kUtf8, "a\tb "},
      // Any other locale: the code page bytes, '?' for the controls but tab.
      {"\x1b]0;title\x07\x86\t\xe6\x9b\xc3\xa6\x01\x1f\x7f", Rendering::kCodePage,
       "?]0;title?\x86\t\xe6\x9b\xc3\xa6???"},
      {"a"s + '\0' + "b", Rendering::kCodePage, "a?b"},
      {"\x1b[2J\x86\xc2\x9b\r\n"s + '\0', Rendering::kBytes, "\x1b[2J\x86\xc2\x9b\r\n"s + '\0'},
  };
  for (const auto& c : cases) {
    std::string out = ">";
    Render(c.bytes, c.rendering, out);
    EXPECT_EQ(out, ">" + c.shown) << c.bytes;
  }
}

// A terminal of a locale that is not UTF-8 gets characters of its own set,
// and never a byte 0x80-0x9F, which a terminal reading 8-bit controls obeys.
TEST(CodePage865Test, ATerminalGetsTheCharactersOfItsOwnSet) {
  const std::string texts =
      "R\x9b"
      "dder \x91\x9b\x86\x92\x9d\x8f \x9d\x9c\x9e\xc9\xe1\x1b\x7f\t";
  const struct {
    const char* codeset;
    std::string shown;
  } cases[] = {
      {"ANSI_X3.4-1968", "R?dder ?????? ???????\t"},
      {"ISO-8859-1",
       "R\xf8"
       "dder \xe6\xf8\xe5\xc6\xd8\xc5 \xd8\xa3??\xdf??\t"},
      {"ISO-8859-15",
       "R\xf8"
       "dder \xe6\xf8\xe5\xc6\xd8\xc5 \xd8\xa3??\xdf??\t"},
      // KOI8-R has no Danish letter, and its ╔ is no control.
      {"KOI8-R", "R?dder ?????? ???\xa5???\t"},
      // A set iconv does not know is taken as ASCII.
      {"NO-SUCH-SET", "R?dder ?????? ???????\t"},
  };
  for (const auto& c : cases) {
    std::string out;
    Render(texts, Rendering::CharacterSet(c.codeset), out);
    EXPECT_EQ(out, c.shown) << c.codeset;
  }
  // No byte of the code page reaches a terminal of any of these sets as a
  // control.
  for (const char* codeset : {"ISO-8859-1", "KOI8-R", "CP1252", "EUC-JP", "ISO-2022-JP"}) {
    std::string all;
    for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
    std::string out;
    Render(all, Rendering::CharacterSet(codeset), out);
    for (const char b : out) {
      const auto byte = static_cast<unsigned char>(b);
      EXPECT_FALSE((byte < 0x20 && byte != '\t') || (byte >= 0x7F && byte < 0xA0))
          << codeset << " " << int{byte};
    }
  }
}

// The UTF-8 that libchafa writes for a terminal, with a caption in it.
TEST(CodePage865Test, LibraryUtf8IsShownInTheTerminalsSet) {
  const std::string printed =
      "\x1b[0m|-+*R\xc3\xb8"
      "dder\xe2\x96\x80\xc2\x9b\xff";
  const struct {
    Rendering rendering;
    std::string shown;
  } cases[] = {
      {Rendering::kUtf8, printed},
      {Rendering::CharacterSet("ISO-8859-1"),
       "\x1b[0m|-+*R\xf8"
       "dder????"},
      {Rendering::CharacterSet("ANSI_X3.4-1968"), "\x1b[0m|-+*R?dder????"},
  };
  for (const auto& c : cases) {
    std::string out;
    c.rendering.AppendUtf8(printed, out);
    EXPECT_EQ(out, c.shown);
  }
}

TEST(CodePage865Test, TheLocaleAndTheDestinationChooseTheRendering) {
  const Rendering ascii = Rendering::CharacterSet("ANSI_X3.4-1968");
  const Rendering latin1 = Rendering::CharacterSet("ISO-8859-1");
  const struct {
    const char* lc_all;
    const char* lc_ctype;
    const char* lang;
    Rendering to_pipe;
    Rendering to_terminal;
  } cases[] = {
      {"C.UTF-8", nullptr, nullptr, Rendering::kUtf8, Rendering::kUtf8},
      {"C", nullptr, "C.UTF-8", Rendering::kCodePage, ascii},
      {"POSIX", nullptr, nullptr, Rendering::kCodePage, ascii},
      {nullptr, "C.UTF-8", "C", Rendering::kUtf8, Rendering::kUtf8},
      {nullptr, nullptr, "C.UTF-8", Rendering::kUtf8, Rendering::kUtf8},
      {"", "", "C.UTF-8", Rendering::kUtf8, Rendering::kUtf8},  // an empty value counts as unset
      {nullptr, nullptr, nullptr, Rendering::kCodePage, ascii},
      // Not installed here, yet it names the character set of the terminal.
      {"xx_YY.utf8@euro", nullptr, nullptr, Rendering::kUtf8, Rendering::kUtf8},
      {nullptr, "xx_YY.ISO-8859-1", "C.UTF-8", Rendering::kCodePage, latin1},
      {"da_DK.ISO-8859-15@euro", nullptr, nullptr, Rendering::kCodePage,
       Rendering::CharacterSet("ISO-8859-15")},
      // A locale that is not installed and names no set: the C locale's.
      {"da_DK", nullptr, nullptr, Rendering::kCodePage, ascii},
  };
  for (const auto& c : cases) {
    std::vector<std::string> entries = {"TERM=xterm"};
    for (const auto& [name, value] :
         {std::pair{"LC_ALL", c.lc_all}, {"LC_CTYPE", c.lc_ctype}, {"LANG", c.lang}}) {
      if (value != nullptr) entries.push_back(std::string(name) + "=" + value);
    }
    const Environment env(entries);
    const std::string locale = std::string(c.lc_all ? c.lc_all : "-") + " " +
                               (c.lc_ctype ? c.lc_ctype : "-") + " " + (c.lang ? c.lang : "-");
    EXPECT_TRUE(RenderingFor(env, Destination::kPipeOrFile) == c.to_pipe) << locale;
    EXPECT_TRUE(RenderingFor(env, Destination::kTerminal) == c.to_terminal) << locale;
  }
}

}  // namespace
}  // namespace polydiv
