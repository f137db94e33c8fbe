/*
 * Turns code page 865 bytes into characters and writes them in a form the destination can show.
 * RenderingFor finds the locale's character set in the environment and picks a Rendering from it.
 * Append then writes code page bytes that way, and AppendUtf8 brings UTF-8 text back to code page
 * bytes first where the rendering needs it. The iconv work is done once, in CharacterSet, which
 * leaves a table of 256 entries, so Append only looks bytes up.
 */
#include "platform/code_page_865.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <strings.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "common/code_page_865_characters.h"
#include "common/utf8.h"

namespace polydiv {
namespace {

bool IsUtf8Codeset(const char* codeset) {
  // Both spellings count, in any case, because a name cut from a locale such as "xx_YY.utf8@euro"
  // comes here as the user typed it.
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
  // The first variable that is set and not empty wins: LC_ALL=C hides LANG=C.UTF-8, while
  // LC_ALL="" lets LANG through.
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
    // Copied into a string before freelocale, since the returned pointer may refer to storage of
    // the locale.
    std::string codeset = nl_langinfo_l(CODESET, user);
    freelocale(user);
    return codeset;
  }
  const std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) return "";
  // "da_DK.ISO-8859-15@euro" has its dot at 5 and its '@' at 17, so 11 characters are taken:
  // "ISO-8859-15". Without an '@' the count is huge and substr stops at the end of the name.
  return std::string(name.substr(dot + 1, name.find('@', dot) - dot - 1));
}

}  // namespace

char32_t CodePage865Character(unsigned char byte) {
  if (byte < 0x20) return kCodePage865Controls[byte];
  if (byte < 0x7F) return byte;
  if (byte == 0x7F) return kCodePage865Delete;
  return kCodePage865UpperHalf[byte - 0x80];
}

std::string CodePage865Text(std::string_view text) {
  // The first pass only decides whether to convert. One byte that starts no valid sequence returns
  // the whole text untouched, so a text is never half converted; pure ASCII needs no decoding
  // either.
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
    // The mask keeps the lead byte's payload: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    // For ø, C3 B8, that gives 3, and then 3 << 6 | 0x38 = 0xF8.
    char32_t c = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    i += length;
    const unsigned char byte = CodePage865UpperByte(c);
    out += byte == 0 ? '?' : static_cast<char>(byte);
  }
  return out;
}

Rendering Rendering::CharacterSet(std::string_view codeset) {
  Rendering rendering(Kind::kCharacterSet);
  // Every entry starts as plain ASCII or '?', so an unknown set, or a character skipped below,
  // already has its fallback.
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
    // Written out byte by byte, lowest first, to match "UTF-32LE" whatever the byte order of the
    // machine.
    char in[4] = {static_cast<char>(c & 0xFF), static_cast<char>((c >> 8) & 0xFF),
                  static_cast<char>((c >> 16) & 0xFF), static_cast<char>(c >> 24)};
    char out[16];
    char* in_at = in;
    char* out_at = out;
    std::size_t in_left = sizeof in;
    std::size_t out_left = sizeof out;
    // Back to the initial shift state, so that a character that failed or was dropped does not
    // affect the next one.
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
    // Multibyte sets need this too: a sequence led by 0x8F, as EUC-JP has, would hold a C1 control
    // and stays '?'.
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
        // A valid sequence is copied whole; otherwise just one byte is shown as its code page
        // character and the next is tried afresh. The cut sequence E2 82 thus becomes Γ and é.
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
    // At least 1, so that an invalid byte still moves the loop on; it is shown as '?'.
    const std::size_t length = std::max<std::size_t>(Utf8SequenceAt(utf8, i), 1);
    const char32_t c = length > 1 ? Utf8CharacterAt(utf8, i, length) : U'?';
    i += length;
    const char shown = static_cast<char>(CodePage865UpperByte(c));
    if (shown == 0) {
      out += '?';
    } else {
      // Through Append, so the byte takes this rendering's form: ø becomes 0x9B, which is written
      // as 0xF8 for ISO-8859-1 and stays 0x9B for kCodePage.
      Append(std::string_view(&shown, 1), out);
    }
  }
}

Destination DestinationOf(int fd) {
  return isatty(fd) != 0 ? Destination::kTerminal : Destination::kPipeOrFile;
}

Rendering RenderingFor(const Environment& env, Destination destination) {
  const std::string codeset = LocaleCodeset(env);
  // Tested before the destination, since UTF-8 is used for terminals and pipes alike.
  if (IsUtf8Codeset(codeset.c_str())) return Rendering::kUtf8;
  if (destination == Destination::kPipeOrFile) return Rendering::kCodePage;
  return Rendering::CharacterSet(codeset.empty() ? "ANSI_X3.4-1968" : codeset);
}

}  // namespace polydiv
