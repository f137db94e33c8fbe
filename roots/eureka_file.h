// Reading a .EKA file as polydiv writes it: three comment lines (the two
// texts and "; fil:<name>"), an empty line, then either "$ COMPLEX = YES",
// "P(x) := Poly(x, a, b, ...)" and one "letter = number" line per
// coefficient, from the lowest power (the last letter) up to a, the highest;
// or the single line "0`gradsligning: <number>" of a polynomial of degree 0.
// Lines end in CR LF or LF. Texts here are bytes in code page 865.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace polydiv {

// A number exactly as a file writes it in decimal: the value is
// digits x 10^exponent, negative when negative is set; digits has no leading
// zeros and is empty for 0 (which is never negative).
struct DecimalNumber {
  bool negative = false;
  std::string digits;
  std::int64_t exponent = 0;
  bool IsZero() const { return digits.empty(); }
  friend bool operator==(const DecimalNumber&, const DecimalNumber&) = default;
};

struct EurekaFile {
  // The comment texts, exactly as in the file.
  std::string tekst1;
  std::string tekst2;
  // Entry i is the coefficient of x^i, one entry per coefficient the file
  // gives (a single one for the degree-0 form); leading zeros are kept.
  std::vector<double> coefficients;
  // The same coefficients exactly as written; the entries that are 0 above
  // are 0 here.
  std::vector<DecimalNumber> exact;
};

// Why a file is not a .EKA file: the 1-based line and a Danish message.
struct EurekaError {
  int line = 0;
  std::string message;
};

std::variant<EurekaFile, EurekaError> ParseEurekaFile(std::string_view bytes);

enum class EurekaNumberStatus { kOk, kNotANumber, kOutOfRange };

struct EurekaNumber {
  EurekaNumberStatus status = EurekaNumberStatus::kNotANumber;
  double value = 0.0;
  DecimalNumber exact;
};

// A coefficient: blanks around an optional sign, digits with an optional
// point and an optional exponent ("-5.0000000000E-01", "0.5", "2E3"). Its
// magnitude must lie within the range of the program's numbers (1.7E+38);
// one below 2.9E-39 becomes 0, as polydiv itself reads it. The exact value
// keeps every digit written.
EurekaNumber ParseEurekaNumber(std::string_view text);

}  // namespace polydiv
