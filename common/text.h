// The program's texts: written as UTF-8 in the source and turned into code
// page 865, the code page they are written in, at compile time, so a
// character the page lacks is a compile error rather than a '?' on screen.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/code_page_865_characters.h"
#include "common/utf8.h"

namespace polydiv {

// A string literal in UTF-8 as the code page 865 bytes it stands for.
template <std::size_t Size>
struct CodePage865Literal {
  // Implicit, so that a literal can stand as a template argument.
  consteval CodePage865Literal(const char (&utf8)[Size]) {
    const std::string_view text(utf8, Size - 1);
    for (std::size_t i = 0; i < text.size();) {
      const auto lead = static_cast<unsigned char>(text[i]);
      if (lead < 0x80) {
        bytes[size++] = text[i++];
        continue;
      }
      const std::size_t length = Utf8SequenceAt(text, i);
      if (length == 0) throw "a text that is not valid UTF-8";
      const unsigned char byte = CodePage865UpperByte(Utf8CharacterAt(text, i, length));
      if (byte == 0) throw "a character that code page 865 lacks";
      bytes[size++] = static_cast<char>(byte);
      i += length;
    }
  }

  constexpr std::string_view view() const { return {bytes.data(), size}; }

  std::array<char, Size> bytes{};
  std::size_t size = 0;
};

// The language the programs write their texts in: Danish, as they always
// did, or English on request (--english, POLYDIV_LANG=en).
enum class Language : std::uint8_t { kDanish, kEnglish };

// The language of every text written from now on. main chooses it once,
// before the run writes its first text; a run in process (the tests') chooses
// its own.
void SetTextLanguage(Language language);
Language TextLanguage();

// One of the program's texts in both languages, in code page 865: a text
// cannot stand in one language only.
struct Text {
  std::string_view danish;
  std::string_view english;

  // The text in the language chosen.
  std::string_view text() const { return TextLanguage() == Language::kEnglish ? english : danish; }
};

// The text that `Danish` and `English` are: the bytes live in the template
// arguments, for the whole run.
template <CodePage865Literal Danish, CodePage865Literal English>
inline constexpr Text kTextOf{Danish.view(), English.view()};

}  // namespace polydiv
