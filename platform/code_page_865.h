// Code page 865, the DOS code page in which the program's own texts are
// written (å is 0x86), and how such bytes are shown on a terminal: no byte of
// a data file or of a typed name may reach a terminal as a control.
#pragma once

#include <string>
#include <string_view>

namespace polydiv {

enum class Rendering {
  // Not a terminal: the bytes exactly as they are.
  kBytes,
  // A UTF-8 terminal: code page 865 characters, and the PC's glyphs for the
  // controls; a run of bytes that already is valid UTF-8 passes unchanged.
  kUtf8,
  // Any other terminal: the printable bytes, '?' for every control.
  kPlain,
};

// The character that the PC shows for a byte: 0x01-0x1F and 0x7F as their
// glyphs (☺ ... ▼, ⌂), 0x00 as a blank.
char32_t CodePage865Character(unsigned char byte);

// Appends bytes to out as they are to be shown; tab stays a tab.
void Render(std::string_view bytes, Rendering rendering, std::string& out);

// How bytes written to fd are rendered: kBytes unless fd is a terminal, then
// chosen by the character set of the user's locale (LC_ALL, LC_CTYPE, LANG).
Rendering RenderingFor(int fd);

}  // namespace polydiv
