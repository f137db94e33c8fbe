#include "roots/eureka_file.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "common/real.h"
#include "common/roots_texts.h"

namespace polydiv {
namespace {

// The most coefficients polydiv writes: D[0] to D[20], the letters a to u.
constexpr int kMaxLetters = 21;

// The file's lines without their line ends; a last line without one counts.
// The first Ctrl-Z (0x1A) ends the file, as it ends polydiv's data files.
std::vector<std::string_view> SplitLines(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find('\x1A'));
  std::vector<std::string_view> lines;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    if (end != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
    bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
  }
  return lines;
}

std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A text of the file for a message: a NUL byte, which the console would show
// as a blank, as \x00; the other control bytes are shown as the console
// shows them.
std::string Visible(std::string_view text) {
  std::string visible;
  for (const char c : text) {
    if (c == '\0') {
      visible += "\\x00";
    } else {
      visible += c;
    }
  }
  return visible;
}

std::string Quoted(std::string_view text) {
  std::string quoted(1, '"');
  return quoted.append(Visible(text)) += '"';
}

// The number as polydiv writes it, whole: a sign or a blank, a digit, the
// point, ten digits, E, the exponent's sign and two digits.
bool HasPolydivForm(std::string_view text) {
  text = text.substr(std::min(text.find_first_not_of(' '), text.size()));
  if (text.starts_with('-') || text.starts_with('+')) text.remove_prefix(1);
  constexpr std::string_view kForm = "0.0000000000Es00";
  if (text.size() != kForm.size()) return false;
  for (std::size_t i = 0; i < kForm.size(); ++i) {
    const char c = text[i];
    const bool fits = kForm[i] == '0'   ? c >= '0' && c <= '9'
                      : kForm[i] == 's' ? c == '+' || c == '-'
                                        : c == kForm[i];
    if (!fits) return false;
  }
  return true;
}

// A comment line: "; " and the text. An editor may have taken the blank off
// the end of an empty one.
std::optional<std::string_view> CommentOfLine(std::string_view line) {
  if (line == ";") return std::string_view();
  if (!line.starts_with("; ")) return std::nullopt;
  return line.substr(2);
}

class Reader {
 public:
  explicit Reader(std::string_view bytes) : lines_(SplitLines(bytes)) {
    const std::string_view text = bytes.substr(0, bytes.find('\x1A'));
    last_line_open_ = !text.empty() && !text.ends_with('\n') && !text.ends_with('\r');
  }

  std::variant<EurekaFile, EurekaError> Read() {
    if (lines_.empty()) return Fail(1, std::string(roots_texts::kEmpty.text()));
    EurekaFile file;
    const auto tekst1 = CommentOfLine(Line(0));
    if (!tekst1) return Expected(0, roots_texts::kTekst1Line.text());
    file.tekst1 = *tekst1;
    const auto tekst2 = CommentOfLine(Line(1));
    if (!Has(1) || !tekst2) return Expected(1, roots_texts::kTekst2Line.text());
    file.tekst2 = *tekst2;
    if (!Has(2) || !Line(2).starts_with("; fil:"))
      return Expected(2, roots_texts::kFileNameLine.text());
    if (!Has(3) || !Line(3).empty()) return Expected(3, roots_texts::kEmptyLine.text());
    const std::string_view forms = roots_texts::kDegreeForms.text();
    if (!Has(4)) return Expected(4, forms);

    std::size_t next = 5;
    constexpr std::string_view kDegreeZero = "0`gradsligning:";
    if (Line(4).starts_with(kDegreeZero)) {
      const auto value = Number(5, Line(4).substr(kDegreeZero.size()));
      if (!value) return error_;
      file.coefficients.push_back(*value);
    } else if (Line(4) == "$ COMPLEX = YES") {
      if (!LetteredCoefficients(file, next)) return error_;
    } else {
      return Expected(4, forms);
    }
    file.exact = std::move(exact_);
    // An editor may have added empty lines at the end; anything else is not
    // part of the file.
    for (; next < lines_.size(); ++next) {
      if (!TrimBlanks(Line(next)).empty()) {
        return Fail(static_cast<int>(next) + 1, std::string(roots_texts::kNotEurekaFile.text()));
      }
    }
    return file;
  }

 private:
  bool Has(std::size_t index) const { return index < lines_.size(); }
  std::string_view Line(std::size_t index) const {
    return Has(index) ? lines_[index] : std::string_view();
  }

  EurekaError Fail(int line, std::string message) {
    error_ = EurekaError{line, std::move(message)};
    return error_;
  }
  std::nullopt_t Failed(int line, std::string message) {
    Fail(line, std::move(message));
    return std::nullopt;
  }
  // The line at index is not what the form has there, or the file ended
  // before it.
  EurekaError Expected(std::size_t index, std::string_view what) {
    const int number = static_cast<int>(index) + 1;
    std::string message(Has(index) ? "" : roots_texts::kLineMissing.text());
    message.append(roots_texts::kExpected.text()).append(what);
    return Fail(number, std::move(message));
  }

  // Line 6, "P(x) := Poly(x, a, b, ...)", then a line for each letter, from
  // the last one (x^0) up to a (the highest power), its coefficient into
  // `file`; `next` is the line after them. False, error_ set, at the first
  // line that is not as it should be.
  bool LetteredCoefficients(EurekaFile& file, std::size_t& next) {
    const auto letters = PolyLetters();
    if (!letters) return false;
    ++next;
    for (int i = 0; i < *letters; ++i, ++next) {
      const char letter = static_cast<char>('a' + *letters - 1 - i);
      const int number = static_cast<int>(next) + 1;
      const std::string expected = std::string(1, letter) + " = ";
      const std::string_view line = Line(next);
      if (Has(next) && !line.starts_with(expected) && line.size() >= 4 &&
          line.substr(1, 3) == " = ") {
        Fail(number, std::string(roots_texts::kLetter.text()) + letter +
                         std::string(roots_texts::kButLineHas.text()) + Visible(line.substr(0, 1)) +
                         std::string(roots_texts::kLetterOrder.text()));
        return false;
      }
      if (!Has(next) || !line.starts_with(expected)) {
        Expected(next, "\"" + expected + std::string(roots_texts::kNumber.text()) + "\"");
        return false;
      }
      const auto value = Number(number, line.substr(expected.size()));
      if (!value) return false;
      file.coefficients.push_back(*value);
    }
    return true;
  }

  // Line 6, "P(x) := Poly(x, a, b, ...)": the number of letters.
  std::optional<int> PolyLetters() {
    constexpr std::string_view kStart = "P(x) := Poly(x";
    constexpr std::string_view kPoly = "\"P(x) := Poly(x, a, b, ...)\"";
    std::string_view rest = Line(5);
    if (!Has(5) || !rest.starts_with(kStart)) {
      Expected(5, kPoly);
      return std::nullopt;
    }
    rest.remove_prefix(kStart.size());
    int letters = 0;
    while (rest.starts_with(", ") && rest.size() >= 3) {
      const char letter = static_cast<char>('a' + letters);
      if (rest[2] != letter) {
        return Failed(6, std::string(roots_texts::kLetter.text()) + letter +
                             std::string(roots_texts::kAsNumber.text()) +
                             std::to_string(letters + 1) +
                             std::string(roots_texts::kInPoly.text()));
      }
      ++letters;
      rest.remove_prefix(3);
      if (letters > kMaxLetters) break;
    }
    if (rest != ")") {
      Expected(5, kPoly);
      return std::nullopt;
    }
    if (letters < 2 || letters > kMaxLetters) {
      return Failed(6, std::string(roots_texts::kLetterCount.text()));
    }
    return letters;
  }

  std::optional<double> Number(int line, std::string_view text) {
    // The file ends inside this line: the number may have lost its last
    // characters (-5.0000000000E-0 of -5.0000000000E-01), unless it has
    // polydiv's whole form, to which nothing can be missing.
    if (last_line_open_ && static_cast<std::size_t>(line) == lines_.size() &&
        !HasPolydivForm(text)) {
      return Failed(line, std::string(roots_texts::kEndsInLine.text()) + Quoted(TrimBlanks(text)) +
                              std::string(roots_texts::kMayBeCut.text()));
    }
    EurekaNumber number = ParseEurekaNumber(text);
    switch (number.status) {
      case EurekaNumberStatus::kOk:
        exact_.push_back(std::move(number.exact));
        return number.value;
      case EurekaNumberStatus::kNotANumber:
        return Failed(line,
                      Quoted(TrimBlanks(text)) + std::string(roots_texts::kNotANumber.text()));
      case EurekaNumberStatus::kOutOfRange:
        return Failed(line,
                      Quoted(TrimBlanks(text)) + std::string(roots_texts::kOutOfRange.text()));
    }
    return std::nullopt;
  }

  std::vector<std::string_view> lines_;
  // The last line has no line end: the file ends inside it.
  bool last_line_open_ = false;
  EurekaError error_;
  std::vector<DecimalNumber> exact_;
};

// The exact value of a text strtod has taken whole: an optional sign, digits
// with an optional point, an optional exponent.
DecimalNumber ExactDecimal(std::string_view text) {
  DecimalNumber number;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) number.negative = text[i++] == '-';
  std::int64_t point_shift = 0;
  bool after_point = false;
  for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
    if (text[i] == '.') {
      after_point = true;
      continue;
    }
    if (!number.digits.empty() || text[i] != '0') number.digits += text[i];
    if (after_point) --point_shift;
  }
  std::int64_t exponent = 0;
  if (i < text.size()) {
    ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // The value is within the range of the program's numbers, so a larger
    // exponent only offsets a run of zeros as long as the file.
    constexpr std::int64_t kLimit = std::int64_t{1} << 40;
    for (; i < text.size(); ++i) exponent = std::min(exponent * 10 + (text[i] - '0'), kLimit);
    if (negative) exponent = -exponent;
  }
  // Trailing zeros go into the exponent, so that equal values are equal.
  const std::size_t last = number.digits.find_last_not_of('0');
  if (last == std::string::npos) return {};
  exponent += static_cast<std::int64_t>(number.digits.size() - 1 - last);
  number.digits.resize(last + 1);
  number.exponent = exponent + point_shift;
  return number;
}

}  // namespace

EurekaNumber ParseEurekaNumber(std::string_view text) {
  text = TrimBlanks(text);
  if (text.empty() || text.find_first_not_of("0123456789+-.eE") != std::string_view::npos) {
    return {};
  }
  // Only these characters are left, so strtod reads no "inf", "nan" or hex
  // form; the program never sets a locale, so the point is ".".
  const std::string copy(text);
  char* end = nullptr;
  const double value = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size()) return {};
  if (!(std::fabs(value) <= Real::kMax)) return {EurekaNumberStatus::kOutOfRange, 0.0, {}};
  const double kept = Real(value).value();
  return {EurekaNumberStatus::kOk, kept, kept == 0.0 ? DecimalNumber{} : ExactDecimal(copy)};
}

std::variant<EurekaFile, EurekaError> ParseEurekaFile(std::string_view bytes) {
  return Reader(bytes).Read();
}

}  // namespace polydiv
