// Code page 865, the DOS code page in which the program's own texts are
// written (å is 0x86), and how such bytes are written for the user's locale
// and for where they go: no byte of a data file or of a typed name may reach
// a terminal as a control, whether the console is a terminal, a pipe or a
// file, and no byte 0x80-0x9F reaches a terminal at all, for a terminal that
// reads 8-bit controls acts on them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/environment.h"

namespace polydiv {

class Rendering {
 public:
  enum class Kind : std::uint8_t {
    // The bytes exactly as they are: for tests of the console's plumbing.
    kBytes,
    // A UTF-8 locale: code page 865 characters, and the PC's glyphs for the
    // controls; a run of bytes that already is valid UTF-8 passes unchanged.
    kUtf8,
    // Any other locale to a pipe or a file: the code page 865 bytes as they
    // are, '?' for the controls 0x00-0x1F and 0x7F except tab.
    kCodePage,
    // Any other locale to a terminal: each character in the locale's own
    // character set, '?' for the controls but tab, for a character the set
    // lacks and for one whose bytes there would hold a control.
    kCharacterSet,
  };

  static const Rendering kBytes;
  static const Rendering kUtf8;
  static const Rendering kCodePage;
  // kCharacterSet for the character set `codeset`, as iconv and nl_langinfo
  // name it ("ISO-8859-1", "ANSI_X3.4-1968"); a set iconv does not know is
  // taken as ASCII.
  static Rendering CharacterSet(std::string_view codeset);

  Kind kind() const { return kind_; }
  friend bool operator==(const Rendering&, const Rendering&) = default;

  // Appends bytes to out as they are to be shown; tab stays a tab.
  void Append(std::string_view bytes, std::string& out) const;
  // Appends UTF-8 text that a library made for a terminal (its controls
  // included) as this rendering shows the code page's characters: unchanged
  // for kUtf8 and kBytes, else each character of code page 865 as its byte
  // is shown and '?' for any other.
  void AppendUtf8(std::string_view utf8, std::string& out) const;

 private:
  // A character's bytes in the locale's character set.
  struct Shown {
    std::array<char, 4> bytes{};
    std::uint8_t size = 0;
    friend bool operator==(const Shown&, const Shown&) = default;
  };

  constexpr explicit Rendering(Kind kind) : kind_(kind) {}

  Kind kind_;
  // kCharacterSet: how each byte of the code page is shown.
  std::array<Shown, 256> shown_{};
};

inline constexpr Rendering Rendering::kBytes{Rendering::Kind::kBytes};
inline constexpr Rendering Rendering::kUtf8{Rendering::Kind::kUtf8};
inline constexpr Rendering Rendering::kCodePage{Rendering::Kind::kCodePage};

// The character that the PC shows for a byte: 0x01-0x1F and 0x7F as their
// glyphs (☺ ... ▼, ⌂), 0x00 as a blank.
char32_t CodePage865Character(unsigned char byte);

// A text as code page 865 bytes, for the font of the graphics screen: a text
// that is valid UTF-8 throughout (as a data file saved by today's editors
// holds it) decoded, each character the code page lacks as '?'; any other
// text is code page 865 already and stays as it is.
std::string CodePage865Text(std::string_view text);

// Appends bytes to out as `rendering` shows them.
inline void Render(std::string_view bytes, const Rendering& rendering, std::string& out) {
  rendering.Append(bytes, out);
}

// Where text goes: a terminal shows characters and obeys controls, a pipe or
// a file keeps the bytes for whatever reads them.
enum class Destination { kTerminal, kPipeOrFile };

// kTerminal where `fd` is a terminal.
Destination DestinationOf(int fd);

// How text is written to `destination` for the user's locale (LC_ALL,
// LC_CTYPE, LANG, the first one set in `env`): kUtf8 where its character set
// is UTF-8, to any destination; else kCodePage to a pipe or a file and the
// locale's own character set to a terminal. Both programs decide it here.
Rendering RenderingFor(const Environment& env, Destination destination);

}  // namespace polydiv
