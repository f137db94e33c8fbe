// Code page 865, the DOS code page in which the program's own texts are
// written (å is 0x86), and how such bytes are written for the user's locale:
// no byte of a data file or of a typed name may reach a terminal as a
// control, whether the console is a terminal, a pipe or a file.
#pragma once

#include <string>
#include <string_view>

#include "platform/environment.h"

namespace polydiv {

enum class Rendering {
  // The bytes exactly as they are: for tests of the console's plumbing.
  kBytes,
  // A UTF-8 locale: code page 865 characters, and the PC's glyphs for the
  // controls; a run of bytes that already is valid UTF-8 passes unchanged.
  kUtf8,
  // Any other locale: the code page 865 bytes as they are, '?' for the
  // controls 0x00-0x1F and 0x7F except tab.
  kCodePage,
};

// The character that the PC shows for a byte: 0x01-0x1F and 0x7F as their
// glyphs (☺ ... ▼, ⌂), 0x00 as a blank.
char32_t CodePage865Character(unsigned char byte);

// A text as code page 865 bytes, for the font of the graphics screen: a text
// that is valid UTF-8 throughout (as a data file saved by today's editors
// holds it) decoded, each character the code page lacks as '?'; any other
// text is code page 865 already and stays as it is.
std::string CodePage865Text(std::string_view text);

// Appends bytes to out as they are to be shown; tab stays a tab.
void Render(std::string_view bytes, Rendering rendering, std::string& out);

// kUtf8 when the character set of the user's locale (LC_ALL, LC_CTYPE, LANG,
// the first one set in `env`) is UTF-8, else kCodePage.
Rendering RenderingForLocale(const Environment& env);

}  // namespace polydiv
