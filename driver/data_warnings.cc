/*
 * Looks at one data line at a time and warns where the reader will probably take it otherwise than
 * its writer meant; the reading itself is not changed. CheckDataLine gets the line with the
 * directive already found in it and runs the checks in turn, each of which warns at most once per
 * line. The checks for lower case and for unseen directives look at lines of any kind, those for
 * numbers only at #N= and #D= lines. RunBefore and RunFrom cut out numbers by the same characters
 * as ReadCoefficients, so a warning names the numbers as the reader splits them.
 */
#include "driver/data_warnings.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

#include "common/bounded_text.h"
#include "common/number_forms.h"

namespace polydiv {
namespace {

// "#RUN" must stay last: WarnUnseen takes the first five as the directives that exclude each
// other.
constexpr std::array<std::string_view, 6> kDirectives = {
    "#OUTPUT=", "#TEKST1=", "#TEKST2=", "#N=", "#D=", "#RUN"};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSign(char c) { return c == '+' || c == '-'; }
bool IsNumberCharacter(char c) { return IsDigit(c) || IsSign(c) || c == '.'; }
// True for an empty text, which lets WrittenOut accept ".5" and "5.".
bool AllDigits(std::string_view text) { return std::all_of(text.begin(), text.end(), IsDigit); }

// A letter, a byte of a character beyond ASCII, or ";", the comment's mark.
bool IsText(char c) {
  // Where char is signed, a byte from 0x80 up is negative and would fail the comparison without
  // the cast.
  const auto byte = static_cast<unsigned char>(c);
  return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || byte >= 0x80 || c == ';';
}

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string Quoted(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted.append(1, '"').append(text).append(1, '"');
  return quoted;
}

// The run of number characters that ends just before `end`.
std::string_view RunBefore(std::string_view line, std::size_t end) {
  std::size_t begin = end;
  while (begin > 0 && IsNumberCharacter(line[begin - 1])) --begin;
  return line.substr(begin, end - begin);
}

// The run of number characters that starts at `begin`.
std::string_view RunFrom(std::string_view line, std::size_t begin) {
  std::size_t end = begin;
  while (end < line.size() && IsNumberCharacter(line[end])) ++end;
  return line.substr(begin, end - begin);
}

// An "e" or "E" at `i` between a number and a digit, or a sign and a digit.
bool IsExponentAt(std::string_view line, std::size_t i) {
  if (i == 0 || i + 1 >= line.size() || Upper(line[i]) != 'E') return false;
  const std::string_view before = RunBefore(line, i);
  // Also true of an empty run, so the "e" of "phase1" is no exponent.
  if (std::none_of(before.begin(), before.end(), IsDigit)) return false;
  const char next = line[i + 1];
  return IsDigit(next) || (IsSign(next) && i + 2 < line.size() && IsDigit(line[i + 2]));
}

void WarnLowerCase(std::string_view line, const LineWarning& warn) {
  for (std::size_t at = line.find('#'); at != std::string_view::npos; at = line.find('#', at + 1)) {
    const std::string_view here = line.substr(at);
    for (const std::string_view directive : kDirectives) {
      // A directive already in capitals is left to WarnUnseen.
      if (here.size() < directive.size() || here.starts_with(directive)) continue;
      const std::string_view written = here.substr(0, directive.size());
      // Only the line's side is raised to capitals, so "#Run" and "#run" both match "#RUN".
      if (std::equal(written.begin(), written.end(), directive.begin(),
                     [](char a, char b) { return Upper(a) == b; })) {
        warn(Quoted(written) + " is read as plain text, not as a directive: directives are " +
             "written in capitals, " + Quoted(directive));
        return;
      }
    }
  }
}

// Says so of the first directive on the line other than the one that counts;
// true where that is one of #N= and #D=, #OUTPUT=, #TEKST1=, #TEKST2=.
bool WarnUnseen(std::string_view line, const FoundDirective& found, const LineWarning& warn) {
  if (found.directive == Directive::kNone) return false;
  const std::string counted(DirectiveText(found.directive));
  for (std::size_t at = line.find('#'); at != std::string_view::npos; at = line.find('#', at + 1)) {
    // Skips only the place of the directive that counts, so the second one in "#N=1 #N=2" is still
    // reported.
    if (at == found.at) continue;
    const std::string_view here = line.substr(at);
    for (const std::string_view directive : std::span(kDirectives).first<5>()) {
      if (here.starts_with(directive)) {
        warn(Quoted(directive) + " is not seen: a line counts only one directive, here " +
             Quoted(counted) + "; put each directive on a line of its own");
        return true;
      }
    }
    if (!here.starts_with("#RUN")) continue;
    // False although a warning went out: it tells CheckDataLine that text among the numbers is
    // still worth a check.
    if (found.coefficients()) {
      warn("\"#RUN\" on a " + counted + " line is not seen, so the block goes on: the " +
           "numbers take the whole line; put #RUN on a line of its own");
      return false;
    }
    // A "#RUN" in front of the directive ends the block too but is not part of the name or text,
    // so the search goes on.
    if (at > found.at) {
      warn("\"#RUN\" ends the block, and is also read as part of the " + counted +
           (found.directive == Directive::kOutput ? " name" : " text") +
           "; put #RUN on a line of its own");
      return false;
    }
  }
  return false;
}

void WarnDecimalComma(std::string_view line, const LineWarning& warn) {
  for (std::size_t i = 1; i + 1 < line.size(); ++i) {
    if (line[i] != ',' || !IsDigit(line[i - 1]) || !IsDigit(line[i + 1])) continue;
    const std::string_view before = RunBefore(line, i);
    // "0.5,0.3" is a list, most likely read as meant.
    if (before.find('.') != std::string_view::npos) continue;
    const std::string_view after = RunFrom(line, i + 1);
    // For "#N=0,5" this quotes "0,5", names the numbers 0 and 5, and suggests 0.5.
    warn(Quoted(line.substr(i - before.size(), before.size() + 1 + after.size())) +
         " reads as the numbers " + std::string(before) + " and " + std::string(after) +
         "; the decimal mark is \".\", as in " + std::string(before) + "." + std::string(after));
    return;
  }
}

void WarnExponent(std::string_view line, const LineWarning& warn) {
  for (std::size_t i = 1; i + 1 < line.size(); ++i) {
    if (!IsExponentAt(line, i)) continue;
    const std::string_view mantissa = RunBefore(line, i);
    const std::string_view exponent = RunFrom(line, i + 1);
    // "1E-3" gives "0.001" here. Where there is no short enough form, the message asks for the
    // number in full.
    const std::optional<std::string> written = WrittenOut(mantissa, exponent);
    warn(Quoted(line.substr(i - mantissa.size(), mantissa.size() + 1 + exponent.size())) +
         " reads as the numbers " + std::string(mantissa) + " and " + std::string(exponent) +
         "; there is no exponent notation: write " +
         (written ? *written : std::string("the number out in full")));
    return;
  }
}

// Text after the numbers of a #N= or #D= line, "; phi=0.5", whose digits
// become coefficients.
void WarnTextAmongNumbers(std::string_view line, const FoundDirective& found,
                          const LineWarning& warn) {
  int index = 0;  // of the next number on the line
  // Numbers before the directive fill the lowest powers, so they are counted first: in "2 #N=3"
  // the 3 belongs to B^1. A run cannot pass found.end, as the "=" before it stops the run.
  for (std::size_t i = 0; i < found.end;) {
    if (IsNumberCharacter(line[i])) {
      i += RunFrom(line, i).size();
      ++index;
    } else {
      ++i;
    }
  }
  bool number_seen = false;
  std::size_t text_at = std::string_view::npos;
  for (std::size_t i = found.end; i < line.size();) {
    if (IsNumberCharacter(line[i])) {
      const std::string_view number = RunFrom(line, i);
      if (text_at != std::string_view::npos) {
        // In "#D= 1 -0.5 ; phi=0.5" two numbers come first, so index is 2 and the warning quotes
        // "; phi=0.5" and says that 0.5 is read for B^2.
        warn(Quoted(line.substr(text_at, i + number.size() - text_at)) +
             " after the numbers is read as coefficients too, from " + std::string(number) +
             " for B^" + std::to_string(index) + " on; put a comment on a line of its own");
        return;
      }
      number_seen = true;
      ++index;
      i += number.size();
      continue;
    }
    // Text before the first number does not count, and the "E" of "1E-3" is left to WarnExponent.
    if (number_seen && text_at == std::string_view::npos && IsText(line[i]) &&
        !IsExponentAt(line, i)) {
      text_at = i;
    }
    ++i;
  }
}

}  // namespace

void CheckDataLine(std::string_view line, const FoundDirective& found, const LineWarning& warn) {
  // The text of #TEKST1= and #TEKST2= is the writer's own, whatever it holds.
  const bool text = found.directive == Directive::kTekst1 || found.directive == Directive::kTekst2;
  // Of a text line only the part before the directive is checked.
  WarnLowerCase(text ? line.substr(0, found.at) : line, warn);
  const bool unseen_directive = WarnUnseen(line, found, warn);
  // On other lines no number is read, so a comma or an exponent does no harm there.
  if (!found.coefficients()) return;
  WarnDecimalComma(line, warn);
  WarnExponent(line, warn);
  // In "#N=1 #D=2" the "D" would count as text among the numbers, and the same mistake would be
  // reported twice.
  if (!unseen_directive) WarnTextAmongNumbers(line, found, warn);
}

// Works on the digits as text, so nothing is rounded: it joins them, moves the point by the
// exponent and trims zeros. "-1.5" with "-3" has the digits "15" and the point at 1 - 3 = -2; two
// zeros in front give "0015" with the point at 0, and the result is "-0.0015".
std::optional<std::string> WrittenOut(std::string_view mantissa, std::string_view exponent) {
  const bool negative = !mantissa.empty() && mantissa.front() == '-';
  if (!mantissa.empty() && IsSign(mantissa.front())) mantissa.remove_prefix(1);
  const std::size_t point = mantissa.find('.');
  const std::string_view whole = mantissa.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : mantissa.substr(point + 1);
  const bool exponent_negative = !exponent.empty() && exponent.front() == '-';
  if (!exponent.empty() && IsSign(exponent.front())) exponent.remove_prefix(1);
  // A second point or an inner sign fails AllDigits, and a lone "." has no digits. With at most
  // two exponent digits the shift stays within 99 places either way.
  if (!AllDigits(whole) || !AllDigits(fraction) || whole.size() + fraction.size() == 0 ||
      exponent.empty() || exponent.size() > 2 || !AllDigits(exponent)) {
    return std::nullopt;
  }
  const int shift =
      (exponent.size() == 2 ? (exponent[0] - '0') * 10 + exponent[1] - '0' : exponent[0] - '0') *
      (exponent_negative ? -1 : 1);
  std::string digits = std::string(whole) + std::string(fraction);
  long point_at = static_cast<long>(whole.size()) + shift;
  if (point_at < 0) {
    digits.insert(0, static_cast<std::size_t>(-point_at), '0');
    point_at = 0;
  }
  const auto split = static_cast<std::size_t>(point_at);
  // "2" with "3" puts the point at 4, so three zeros are added: "2000".
  if (split > digits.size()) digits.append(split - digits.size(), '0');
  std::string integer = digits.substr(0, split);
  std::string decimals = digits.substr(split);
  // With zeros alone the search gives npos, and the min turns that into erasing the whole text.
  integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
  if (integer.empty()) integer = "0";
  // With no digit but 0, npos + 1 wraps round to 0 and all decimals go.
  decimals.erase(std::min(decimals.find_last_not_of('0') + 1, decimals.size()));
  std::string text = (negative ? "-" : "") + integer;
  if (!decimals.empty()) text += "." + decimals;
  if (text == "-0") text = "0";
  // The advice must be a number the reader would take: "1E50" needs 51 characters, over the limit,
  // and gives nothing.
  if (text.size() > NumberText::capacity() || ParseReal(text).error_position != 0) {
    return std::nullopt;
  }
  return text;
}

}  // namespace polydiv
