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
      {.byte = 0x86, .character = U'å'}, {.byte = 0x8F, .character = U'Å'},
      {.byte = 0x91, .character = U'æ'}, {.byte = 0x92, .character = U'Æ'},
      {.byte = 0x9B, .character = U'ø'}, {.byte = 0x9D, .character = U'Ø'},
      {.byte = 0xAF, .character = U'¤'}, {.byte = 0x01, .character = U'☺'},
      {.byte = 0x0A, .character = U'◙'}, {.byte = 0x1F, .character = U'▼'},
      {.byte = 0x7F, .character = U'⌂'}, {.byte = 0xB3, .character = U'│'},
      {.byte = 0xC9, .character = U'╔'}, {.byte = 0xE1, .character = U'ß'},
      {.byte = 0xFE, .character = U'■'}, {.byte = 0x41, .character = U'A'},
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
      {.bytes = "Indtast navn p\x86 datafil: ",
       .rendering = Rendering::kUtf8,
       .shown = "Indtast navn på datafil: "},
      {.bytes = "\x91\x9B\x86\x92\x9D\x8F", .rendering = Rendering::kUtf8, .shown = "æøåÆØÅ"},
      // A data line saved as UTF-8 reads right.
      {.bytes = "T\xc3\xa6ller \xe2\x82\xac \xf0\x9f\x98\x80",
       .rendering = Rendering::kUtf8,
       .shown = "Tæller € 😀"},
      // C1 controls, overlong forms, surrogates and cut sequences are no
      // UTF-8 here: their bytes show as code page characters.
      {.bytes = "\xc2\x9b[2J", .rendering = Rendering::kUtf8, .shown = "┬ø[2J"},
      {.bytes = "\xc2\x85", .rendering = Rendering::kUtf8, .shown = "┬à"},
      {.bytes = "\xc0\xaf", .rendering = Rendering::kUtf8, .shown = "└¤"},
      {.bytes = "\xe0\x80\xaf", .rendering = Rendering::kUtf8, .shown = "αÇ¤"},
      {.bytes = "\xed\xa0\x80", .rendering = Rendering::kUtf8, .shown = "φáÇ"},
      {.bytes = "\xf4\x90\x80\x80", .rendering = Rendering::kUtf8, .shown = "⌠ÉÇÇ"},
      {.bytes = "\xe2\x82", .rendering = Rendering::kUtf8, .shown = "Γé"},
      {.bytes = "\xc3", .rendering = Rendering::kUtf8, .shown = "├"},
      // Controls show as glyphs, a tab stays.
      {.bytes = "\x1b[2J\x07\r\n\x7f", .rendering = Rendering::kUtf8, .shown = "←[2J•♪◙⌂"},
      {.bytes = "a\tb"s + '\0', .rendering = Rendering::kUtf8, .shown = "a\tb "},
      // Any other locale: the code page bytes, '?' for the controls but tab.
      {.bytes = "\x1b]0;title\x07\x86\t\xe6\x9b\xc3\xa6\x01\x1f\x7f",
       .rendering = Rendering::kCodePage,
       .shown = "?]0;title?\x86\t\xe6\x9b\xc3\xa6???"},
      {.bytes = "a"s + '\0' + "b", .rendering = Rendering::kCodePage, .shown = "a?b"},
      {.bytes = "\x1b[2J\x86\xc2\x9b\r\n"s + '\0',
       .rendering = Rendering::kBytes,
       .shown = "\x1b[2J\x86\xc2\x9b\r\n"s + '\0'},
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
      {.codeset = "ANSI_X3.4-1968", .shown = "R?dder ?????? ???????\t"},
      {.codeset = "ISO-8859-1",
       .shown = "R\xf8"
                "dder \xe6\xf8\xe5\xc6\xd8\xc5 \xd8\xa3??\xdf??\t"},
      {.codeset = "ISO-8859-15",
       .shown = "R\xf8"
                "dder \xe6\xf8\xe5\xc6\xd8\xc5 \xd8\xa3??\xdf??\t"},
      // KOI8-R has no Danish letter, and its ╔ is no control.
      {.codeset = "KOI8-R", .shown = "R?dder ?????? ???\xa5???\t"},
      // A set iconv does not know is taken as ASCII.
      {.codeset = "NO-SUCH-SET", .shown = "R?dder ?????? ???????\t"},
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
      {.rendering = Rendering::kUtf8, .shown = printed},
      {.rendering = Rendering::CharacterSet("ISO-8859-1"),
       .shown = "\x1b[0m|-+*R\xf8"
                "dder????"},
      {.rendering = Rendering::CharacterSet("ANSI_X3.4-1968"), .shown = "\x1b[0m|-+*R?dder????"},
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
      {.lc_all = "C.UTF-8",
       .lc_ctype = nullptr,
       .lang = nullptr,
       .to_pipe = Rendering::kUtf8,
       .to_terminal = Rendering::kUtf8},
      {.lc_all = "C",
       .lc_ctype = nullptr,
       .lang = "C.UTF-8",
       .to_pipe = Rendering::kCodePage,
       .to_terminal = ascii},
      {.lc_all = "POSIX",
       .lc_ctype = nullptr,
       .lang = nullptr,
       .to_pipe = Rendering::kCodePage,
       .to_terminal = ascii},
      {.lc_all = nullptr,
       .lc_ctype = "C.UTF-8",
       .lang = "C",
       .to_pipe = Rendering::kUtf8,
       .to_terminal = Rendering::kUtf8},
      {.lc_all = nullptr,
       .lc_ctype = nullptr,
       .lang = "C.UTF-8",
       .to_pipe = Rendering::kUtf8,
       .to_terminal = Rendering::kUtf8},
      // an empty value counts as unset
      {.lc_all = "",
       .lc_ctype = "",
       .lang = "C.UTF-8",
       .to_pipe = Rendering::kUtf8,
       .to_terminal = Rendering::kUtf8},
      {.lc_all = nullptr,
       .lc_ctype = nullptr,
       .lang = nullptr,
       .to_pipe = Rendering::kCodePage,
       .to_terminal = ascii},
      // Not installed here, yet it names the character set of the terminal.
      {.lc_all = "xx_YY.utf8@euro",
       .lc_ctype = nullptr,
       .lang = nullptr,
       .to_pipe = Rendering::kUtf8,
       .to_terminal = Rendering::kUtf8},
      {.lc_all = nullptr,
       .lc_ctype = "xx_YY.ISO-8859-1",
       .lang = "C.UTF-8",
       .to_pipe = Rendering::kCodePage,
       .to_terminal = latin1},
      {.lc_all = "da_DK.ISO-8859-15@euro",
       .lc_ctype = nullptr,
       .lang = nullptr,
       .to_pipe = Rendering::kCodePage,
       .to_terminal = Rendering::CharacterSet("ISO-8859-15")},
      // A locale that is not installed and names no set: the C locale's.
      {.lc_all = "da_DK",
       .lc_ctype = nullptr,
       .lang = nullptr,
       .to_pipe = Rendering::kCodePage,
       .to_terminal = ascii},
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
