#include "platform/code_page_865.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "common/utf8.h"

namespace polydiv {
namespace {

// 0x00-0x1F: a blank, then the glyphs of the PC's character ROM.
constexpr char32_t kControls[32] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  //  ☺☻♥♦♣♠•
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // ◘○◙♂♀♪♫☼
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // ►◄↕‼¶§▬↨
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // ↑↓→←∟↔▲▼
};

constexpr char32_t kDelete = 0x2302;  // ⌂

// 0x80-0xFF: the Nordic letters, box drawing, Greek and mathematics.
constexpr char32_t kUpperHalf[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // Çüéâäàåç
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // êëèïîìÄÅ
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // ÉæÆôöòûù
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x20A7, 0x0192,  // ÿÖÜø£Ø₧ƒ
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // áíóúñÑªº
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00A4,  // ¿⌐¬½¼¡«¤
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // ░▒▓│┤╡╢╖
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // ╕╣║╗╝╜╛┐
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // └┴┬├─┼╞╟
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // ╚╔╩╦╠═╬╧
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // ╨╤╥╙╘╒╓╫
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // ╪┘┌█▄▌▐▀
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // αßΓπΣσµτ
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // ΦΘΩδ∞φε∩
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // ≡±≥≤⌠⌡÷≈
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // °∙·√ⁿ²■
};

// The code point of `bytes`, one valid UTF-8 sequence.
char32_t DecodeUtf8(std::string_view bytes) {
  static constexpr unsigned kLeadBits[5] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t c = static_cast<unsigned char>(bytes[0]) & kLeadBits[bytes.size()];
  for (std::size_t k = 1; k < bytes.size(); ++k) {
    c = (c << 6) | (static_cast<unsigned char>(bytes[k]) & 0x3Fu);
  }
  return c;
}

bool IsUtf8Codeset(const char* codeset) {
  return strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "UTF8") == 0;
}

// A byte a terminal may act on: the C0 controls, DEL and the C1 controls.
bool IsTerminalControl(unsigned char byte) { return byte < 0x20 || (byte >= 0x7F && byte < 0xA0); }

// The user's character set as nl_langinfo names it, read without changing
// the program's locale; for a locale that is not installed, the name's own
// ("da_DK.ISO-8859-1@euro"), which still names the terminal's. "" where
// neither tells.
std::string LocaleCodeset(const Environment& env) {
  // The locale that names the character set, as setlocale(LC_CTYPE, "") would
  // choose it.
  std::string_view name = "C";
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = env.Get(variable);
    if (value != nullptr && *value != '\0') {
      name = value;
      break;
    }
  }
  const locale_t user =
      newlocale(LC_CTYPE_MASK, std::string(name).c_str(), static_cast<locale_t>(0));
  if (user != static_cast<locale_t>(0)) {
    std::string codeset = nl_langinfo_l(CODESET, user);
    freelocale(user);
    return codeset;
  }
  const std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) return "";
  return std::string(name.substr(dot + 1, name.find('@', dot) - dot - 1));
}

}  // namespace

char32_t CodePage865Character(unsigned char byte) {
  if (byte < 0x20) return kControls[byte];
  if (byte < 0x7F) return byte;
  if (byte == 0x7F) return kDelete;
  return kUpperHalf[byte - 0x80];
}

std::string CodePage865Text(std::string_view text) {
  std::size_t i = 0;
  bool multibyte = false;
  while (i < text.size()) {
    const std::size_t length =
        static_cast<unsigned char>(text[i]) < 0x80 ? 1 : Utf8SequenceAt(text, i);
    if (length == 0) return std::string(text);
    multibyte = multibyte || length > 1;
    i += length;
  }
  if (!multibyte) return std::string(text);
  std::string out;
  for (i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      out += text[i++];
      continue;
    }
    const std::size_t length = Utf8SequenceAt(text, i);
    char32_t c = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    i += length;
    const char32_t* found = std::find(std::begin(kUpperHalf), std::end(kUpperHalf), c);
    out += found == std::end(kUpperHalf) ? '?' : static_cast<char>(0x80 + (found - kUpperHalf));
  }
  return out;
}

Rendering Rendering::CharacterSet(std::string_view codeset) {
  Rendering rendering(Kind::kCharacterSet);
  for (int byte = 0; byte < 256; ++byte) {
    Shown& shown = rendering.shown_[static_cast<std::size_t>(byte)];
    const bool plain = (byte >= 0x20 && byte < 0x7F) || byte == '\t';
    shown = plain ? Shown{{static_cast<char>(byte)}, 1} : Shown{{'?'}, 1};
  }
  // The code page's characters from its table rather than from iconv's own
  // copy of the code page, so that every rendering shows the same ones.
  const iconv_t convert = iconv_open(std::string(codeset).c_str(), "UTF-32LE");
  if (reinterpret_cast<std::intptr_t>(convert) == -1) return rendering;
  for (int byte = 0x80; byte < 256; ++byte) {
    const std::uint32_t c = CodePage865Character(static_cast<unsigned char>(byte));
    char in[4] = {static_cast<char>(c & 0xFF), static_cast<char>((c >> 8) & 0xFF),
                  static_cast<char>((c >> 16) & 0xFF), static_cast<char>(c >> 24)};
    char out[16];
    char* in_at = in;
    char* out_at = out;
    std::size_t in_left = sizeof in;
    std::size_t out_left = sizeof out;
    iconv(convert, nullptr, nullptr, nullptr, nullptr);
    // A character the set lacks fails; a set with shift states closes the
    // character's state, whose escape sequence then counts as a control.
    if (iconv(convert, &in_at, &in_left, &out_at, &out_left) == static_cast<std::size_t>(-1) ||
        iconv(convert, nullptr, nullptr, &out_at, &out_left) == static_cast<std::size_t>(-1)) {
      continue;
    }
    const std::string_view bytes(out, static_cast<std::size_t>(out_at - out));
    Shown shown;
    if (bytes.empty() || bytes.size() > shown.bytes.size()) continue;
    bool safe = true;
    for (const char b : bytes) safe = safe && !IsTerminalControl(static_cast<unsigned char>(b));
    if (!safe) continue;
    bytes.copy(shown.bytes.data(), bytes.size());
    shown.size = static_cast<std::uint8_t>(bytes.size());
    rendering.shown_[static_cast<std::size_t>(byte)] = shown;
  }
  iconv_close(convert);
  return rendering;
}

void Rendering::Append(std::string_view bytes, std::string& out) const {
  switch (kind_) {
    case Kind::kBytes:
      out += bytes;
      return;
    case Kind::kCodePage:
      for (const char c : bytes) {
        const unsigned char byte = static_cast<unsigned char>(c);
        const bool control = (byte < 0x20 && byte != '\t') || byte == 0x7F;
        out += control ? '?' : c;
      }
      return;
    case Kind::kCharacterSet:
      for (const char c : bytes) {
        const Shown& shown = shown_[static_cast<unsigned char>(c)];
        out.append(shown.bytes.data(), shown.size);
      }
      return;
    case Kind::kUtf8:
      for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char byte = static_cast<unsigned char>(bytes[i]);
        if ((byte >= 0x20 && byte < 0x7F) || byte == '\t') {
          out += bytes[i++];
          continue;
        }
        const std::size_t length = byte >= 0x80 ? Utf8SequenceAt(bytes, i) : 0;
        if (length > 0) {
          out += bytes.substr(i, length);
          i += length;
        } else {
          AppendUtf8Character(CodePage865Character(byte), out);
          ++i;
        }
      }
      return;
  }
}

void Rendering::AppendUtf8(std::string_view utf8, std::string& out) const {
  if (kind_ == Kind::kUtf8 || kind_ == Kind::kBytes) {
    out += utf8;
    return;
  }
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned char byte = static_cast<unsigned char>(utf8[i]);
    if (byte < 0x80) {
      // The library's own controls (its escape sequences) pass.
      out += utf8[i++];
      continue;
    }
    const std::size_t length = std::max<std::size_t>(Utf8SequenceAt(utf8, i), 1);
    const char32_t c = length > 1 ? DecodeUtf8(utf8.substr(i, length)) : U'?';
    i += length;
    char shown = '?';
    for (int page_byte = 0x80; page_byte < 256; ++page_byte) {
      if (CodePage865Character(static_cast<unsigned char>(page_byte)) == c) {
        shown = static_cast<char>(page_byte);
        break;
      }
    }
    if (shown == '?') {
      out += '?';
    } else {
      Append(std::string_view(&shown, 1), out);
    }
  }
}

Destination DestinationOf(int fd) {
  return isatty(fd) != 0 ? Destination::kTerminal : Destination::kPipeOrFile;
}

Rendering RenderingFor(const Environment& env, Destination destination) {
  const std::string codeset = LocaleCodeset(env);
  if (IsUtf8Codeset(codeset.c_str())) return Rendering::kUtf8;
  if (destination == Destination::kPipeOrFile) return Rendering::kCodePage;
  return Rendering::CharacterSet(codeset.empty() ? "ANSI_X3.4-1968" : codeset);
}

}  // namespace polydiv
