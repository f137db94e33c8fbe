/*
 * Turns the fuzz bytes into a value, a width and a count of decimals, formats them with both the
 * program's forms and the reference ones, and returns the first difference as text, or an empty
 * string when there is none. Each helper consumes its bytes from the front of the view, so the
 * value must be decoded before the width, and the width before the decimals.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/number_forms.h"
#include "common/real.h"
#include "fuzz/checks.h"
#include "fuzz/reference_number_forms.h"

namespace polydiv::fuzz {
namespace {

// Takes the value from the front of the bytes; false when it lies outside
// the range of Real, which no form ever receives.
bool DecodeValue(std::string_view& bytes, double& value) {
  // A leading T marks up to 40 characters of decimal text. "T1.25" uses up all its bytes, so width
  // and decimals both become 0.
  if (!bytes.empty() && bytes[0] == 'T') {
    std::string text(bytes.substr(1, 40));
    bytes.remove_prefix(std::min<std::size_t>(bytes.size(), 41));
    value = std::strtod(text.c_str(), nullptr);
  } else {
    char bits[sizeof(double)] = {};
    std::memcpy(bits, bytes.data(), std::min(bytes.size(), sizeof bits));
    bytes.remove_prefix(std::min(bytes.size(), sizeof bits));
    std::memcpy(&value, bits, sizeof value);
  }
  // Written as a negated <= so that NaN, which compares false, is rejected too.
  if (!(std::fabs(value) <= Real::kMax)) return false;
  // Minus zero also comes out as plain 0.0 here.
  value = std::fabs(value) < Real::kMinMagnitude ? 0.0 : value;
  return true;
}

int NextByte(std::string_view& bytes) {
  if (bytes.empty()) return 0;
  int b = static_cast<unsigned char>(bytes[0]);
  bytes.remove_prefix(1);
  return b;
}

std::string Mismatch(const char* form, double value, int width, int decimals, std::string_view got,
                     const std::string& want) {
  char number[40];
  std::snprintf(number, sizeof number, "%.17g", value);
  return std::string(form) + "(" + number + ", " + std::to_string(width) + ", " +
         std::to_string(decimals) + ") gave \"" + std::string(got) + "\", want \"" + want + "\"";
}

}  // namespace

std::string CheckNumberForms(std::string_view bytes) {
  double value = 0.0;
  if (!DecodeValue(bytes, value)) return "";
  const int width = NextByte(bytes) % 41;
  const int decimals = NextByte(bytes) % 16;
  const Real real(value);

  const int widths[] = {width, 17, 0};
  for (int w : widths) {
    const FormattedNumber got = FormatScientific(real, w);
    const std::string want = ReferenceScientific(value, w);
    if (got.view() != want) return Mismatch("FormatScientific", value, w, 0, got, want);
  }
  const int fixed[][2] = {{width, decimals}, {8, 5}, {1, 7}, {1, 0}, {1, 10}};
  for (const auto& [w, d] : fixed) {
    const FormattedNumber got = FormatFixed(real, w, d);
    const std::string want = ReferenceFixed(value, w, d);
    if (got.view() != want) return Mismatch("FormatFixed", value, w, d, got, want);
  }
  // The remainder lies in -32767..32767, so the cast cannot overflow: 40000.7 becomes 40000, then
  // 7232.
  const auto integer = static_cast<std::int16_t>(std::fmod(std::trunc(value), 32768.0));
  const FormattedNumber got = FormatInteger(integer, width);
  const std::string want = ReferenceInteger(integer, width);
  if (got.view() != want) return Mismatch("FormatInteger", integer, width, 0, got, want);
  return "";
}

}  // namespace polydiv::fuzz
