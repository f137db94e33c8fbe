/*
 * Parses .EKA files held in memory and checks both outcomes: a good file must give its
 * coefficients, a bad one the number of the offending line and the exact Danish message. The file
 * tests mostly start from one constant sample of nine lines with CR LF ends; small helpers build
 * altered copies of it, so no test changes what another sees. Each of them first asserts which
 * alternative the returned variant holds and only then reads it. The number parser has a table of
 * its own, where the double and the exact decimal are compared separately.
 */
#include "roots/eureka_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace polydiv {
namespace {

// ar2: D(B) = 1 - 1.2B + 0.5B^2, as polydiv writes it.
const std::string kAr2 =
    "; AR(2) med komplekse r\x9B"
    "dder\r\n"
    "; D(B) = 1 - 1.2B + 0.5B^2\r\n"
    "; fil:ar2.EKA\r\n"
    "\r\n"
    "$ COMPLEX = YES\r\n"
    "P(x) := Poly(x, a, b, c)\r\n"
    "c =  1.0000000000E+00\r\n"
    "b = -1.2000000000E+00\r\n"
    "a =  5.0000000000E-01\r\n";

// Drops every CR, wherever it stands, which equals turning CR LF into LF only because the sample
// has no CR outside its line ends.
std::string WithLf(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c != '\r') out += c;
  }
  return out;
}

// The text with the first `what` in it replaced by `by`.
std::string Replaced(const std::string& text, std::string_view what, const std::string& by) {
  // The text must contain `what`, since npos is not handled. Only the first match counts: "-1.2"
  // skips the comment line's "- 1.2B", which has a blank after the minus, and hits the coefficient
  // line of b.
  const std::size_t at = text.find(what);
  return text.substr(0, at) + by + text.substr(at + what.size());
}

// The file with line `number` (1-based) replaced, or removed for nullptr.
std::string Changed(const std::string& file, int number, const char* line) {
  std::string out;
  std::size_t start = 0;
  for (int n = 1; start < file.size(); ++n) {
    // The 2 steps over CR and LF. Every line, the last included, must end in CR LF: without one,
    // npos + 2 wraps round to 1 and `start` stops moving forward.
    const std::size_t end = file.find("\r\n", start) + 2;
    // `n` counts the lines of the input, not of the output, so removing a line does not shift the
    // number being looked for. In the result the lines after a removed one move up by one.
    if (n != number) {
      out += file.substr(start, end - start);
    } else if (line != nullptr) {
      out += std::string(line) + "\r\n";
    }
    start = end;
  }
  return out;
}

TEST(ParseEurekaFile, TheFileAsPolydivWritesItWithCrLfOrLf) {
  for (const std::string& bytes : {kAr2, WithLf(kAr2)}) {
    const auto parsed = ParseEurekaFile(bytes);
    ASSERT_TRUE(std::holds_alternative<EurekaFile>(parsed));
    const auto& file = std::get<EurekaFile>(parsed);
    // The literal is split after \x9B because d is a hex digit: written together, the escape would
    // take in the "dd" that follows.
    EXPECT_EQ(file.tekst1,
              "AR(2) med komplekse r\x9B"
              "dder");
    EXPECT_EQ(file.tekst2, "D(B) = 1 - 1.2B + 0.5B^2");
    // The file lists c, b, a and the vector keeps that order, so entry 0 is the constant term.
    EXPECT_EQ(file.coefficients, (std::vector<double>{1.0, -1.2, 0.5}));
    // Trailing zeros move into the exponent. For b the digits read are 12000000000 with ten of
    // them after the point; dropping nine zeros leaves "12" and the exponent 9 - 10 = -1.
    EXPECT_EQ(file.exact,
              (std::vector<DecimalNumber>{{false, "1", 0}, {true, "12", -1}, {false, "5", -1}}));
  }
}

TEST(ParseEurekaFile, OtherFormsPolydivWrites) {
  struct Case {
    // A std::string, not a char pointer, because a case may hold a NUL byte that must reach the
    // parser.
    std::string bytes;
    std::vector<double> coefficients;
  };
  // Nested calls of Changed are independent here, as replacing a line keeps the line count. The
  // short numbers "1" and "-5E-1" are accepted because their lines have line ends; a last line
  // without one passes only when its number has the full ten-decimal form. Bytes after the first
  // Ctrl-Z are ignored, even a further coefficient line.
  const Case cases[] = {
      // Only D[0], and no D at all: the equation of degree 0.
      {.bytes = "; \r\n; \r\n; fil:c.EKA\r\n\r\n0`gradsligning:  2.5000000000E+00\r\n",
       .coefficients = {2.5}},
      {.bytes = "; \r\n; \r\n; fil:c.EKA\r\n\r\n0`gradsligning:  0.0000000000E+00\r\n",
       .coefficients = {0.0}},
      // A last 0 on the #D= line still counts: a = 0.
      {.bytes = Changed(Changed(kAr2, 9, "a =  0.0000000000E+00"), 8, "b = -5.0000000000E-01"),
       .coefficients = {1.0, -0.5, 0.0}},
      // Trimmed by an editor: ";" alone, no last line end, empty lines after.
      {.bytes =
           "; x\n;\n; fil:d.EKA\n\n$ COMPLEX = YES\nP(x) := Poly(x, a, b)\nb = 1\na = -5E-1\n\n\n",
       .coefficients = {1.0, -0.5}},
      // No last line end after a number in polydiv's whole form: nothing of it is missing.
      {.bytes = kAr2.substr(0, kAr2.size() - 2), .coefficients = {1.0, -1.2, 0.5}},
      {.bytes = "; \r\n; \r\n; fil:c.EKA\r\n\r\n0`gradsligning: -2.5000000000E+00",
       .coefficients = {-2.5}},
      // The first Ctrl-Z ends the file, as in polydiv's data files.
      {.bytes = kAr2 + "\x1A", .coefficients = {1.0, -1.2, 0.5}},
      {.bytes = kAr2 + "\x1A" + "d = 1\r\n\x1A" + std::string(1, '\0'),
       .coefficients = {1.0, -1.2, 0.5}},
  };
  for (const auto& c : cases) {
    const auto parsed = ParseEurekaFile(c.bytes);
    // ASSERT leaves the test at the first failure, so std::get below never meets the wrong
    // alternative; the cases after it are then not run.
    ASSERT_TRUE(std::holds_alternative<EurekaFile>(parsed)) << c.bytes;
    EXPECT_EQ(std::get<EurekaFile>(parsed).coefficients, c.coefficients) << c.bytes;
  }
}

// 21 letters is the largest count the parser accepts, so this covers the upper limit itself.
TEST(ParseEurekaFile, TwentyOneLettersFromAToU) {
  std::string file = "; \r\n; \r\n; fil:u.EKA\r\n\r\n$ COMPLEX = YES\r\nP(x) := Poly(x";
  for (char letter = 'a'; letter <= 'u'; ++letter) (file += ", ") += letter;
  file += ")\r\n";
  for (char letter = 'u'; letter >= 'a'; --letter) {
    // Each letter's value is its distance from a, which makes a reversed order visible: u gives 20
    // and a gives 0.
    file += std::string(1, letter) + " =  " + std::to_string(letter - 'a') + ".0E+00\r\n";
  }
  const auto parsed = ParseEurekaFile(file);
  ASSERT_TRUE(std::holds_alternative<EurekaFile>(parsed));
  const auto& coefficients = std::get<EurekaFile>(parsed).coefficients;
  // Must be an ASSERT, since front() and back() on an empty vector are undefined.
  ASSERT_EQ(coefficients.size(), 21u);
  EXPECT_EQ(coefficients.front(), 20.0);  // u, the coefficient of x^0
  EXPECT_EQ(coefficients.back(), 0.0);    // a, the highest power
}

TEST(ParseEurekaFile, MalformedFilesNameTheLine) {
  struct Case {
    // Built as std::string so that NUL and control bytes survive; the two-argument constructor
    // with a length is used where a literal contains a NUL.
    std::string bytes;
    int line;
    std::string message;
  };
  // When the file ends before the expected line, the message gets the prefix "linjen mangler: "; a
  // line that is present but wrong gets the rest alone.
  const std::string k_missing5 =
      "linjen mangler: ventede \"$ COMPLEX = YES\" eller "
      "\"0`gradsligning: \" og et tal";
  const Case cases[] = {
      {.bytes = "", .line = 1, .message = "filen er tom"},
      {.bytes = Changed(kAr2, 1, "AR(2)"),
       .line = 1,
       .message = "ventede kommentarlinjen \"; \" med TEKST1"},
      {.bytes = Changed(kAr2, 3, "; file:ar2.EKA"),
       .line = 3,
       .message = "ventede \"; fil:\" med filens navn"},
      {.bytes = Changed(kAr2, 4, nullptr), .line = 4, .message = "ventede en tom linje"},
      {.bytes = kAr2.substr(0, kAr2.find('$')), .line = 5, .message = k_missing5},
      {.bytes = Changed(kAr2, 5, "$ COMPLEX = NO"),
       .line = 5,
       .message = "ventede \"$ COMPLEX = YES\" eller \"0`gradsligning: \" og et tal"},
      {.bytes = Changed(kAr2, 6, "P(x) := Poly(x, a, c, b)"),
       .line = 6,
       .message = "ventede bogstavet b som nummer 2 i Poly(x, ...)"},
      {.bytes = Changed(kAr2, 6, "P(x) := Poly(x, a)"),
       .line = 6,
       .message = "Poly(x, ...) skal have 2 til 21 bogstaver (a til u)"},
      {.bytes = Changed(kAr2, 6, "P(x) = Poly(x, a, b, c)"),
       .line = 6,
       .message = "ventede \"P(x) := Poly(x, a, b, ...)\""},
      {.bytes = Changed(kAr2, 8, nullptr),
       .line = 8,
       .message =
           "ventede bogstavet b, men linjen har a (linjerne g\x86r fra sidste bogstav op til a)"},
      {.bytes = Changed(kAr2, 9, nullptr),
       .line = 9,
       .message = "linjen mangler: ventede \"a = tal\""},
      {.bytes = Changed(kAr2, 7, "c:  1.0"), .line = 7, .message = "ventede \"c = tal\""},
      {.bytes = Changed(kAr2, 8, "b = -1,2"), .line = 8, .message = "\"-1,2\" er ikke et tal"},
      {.bytes = Changed(kAr2, 8, "b = 1.2E+40"),
       .line = 8,
       .message = "\"1.2E+40\" ligger uden for talomr\x86"
                  "det (1.7E+38)"},
      {.bytes = kAr2 + "d =  1.0000000000E+00\r\n",
       .line = 10,
       .message = "linjen h\x9Brer ikke til en .EKA-fil"},
      {.bytes = "; \r\n; \r\n; fil:c.EKA\r\n\r\n0`gradsligning: nul\r\n",
       .line = 5,
       .message = "\"nul\" er ikke et tal"},
      {.bytes = "\x7F"
                "ELF\x02\x01\x01",
       .line = 1,
       .message = "ventede kommentarlinjen \"; \" med TEKST1"},
      // The file ends inside a number: a cut never gives another value.
      {.bytes = kAr2.substr(0, kAr2.size() - 3),
       .line = 9,
       .message = "filen slutter midt i linjen: \"5.0000000000E-0\" kan v\x91re afkortet"},
      {.bytes = kAr2.substr(0, kAr2.size() - 10),
       .line = 9,
       .message = "filen slutter midt i linjen: \"5.000000\" kan v\x91re afkortet"},
      {.bytes = "; x\n; y\n; fil:d.EKA\n\n$ COMPLEX = YES\nP(x) := Poly(x, a, b)\nb = 1\na = 2",
       .line = 8,
       .message = "filen slutter midt i linjen: \"2\" kan v\x91re afkortet"},
      {.bytes = kAr2.substr(0, kAr2.size() - 3) + "\x1A" + "1\r\n",
       .line = 9,
       .message = "filen slutter midt i linjen: \"5.0000000000E-0\" kan v\x91re afkortet"},
      {.bytes = "; \r\n; \r\n; fil:c.EKA\r\n\r\n0`gradsligning:  2.50",
       .line = 5,
       .message = "filen slutter midt i linjen: \"2.50\" kan v\x91re afkortet"},
      // A NUL byte is shown, not left to look like a blank.
      {.bytes = Replaced(kAr2, "-1.2", std::string("-1\0\x01", 4) + "2"),
       .line = 8,
       .message = "\"-1\\x00\x01"
                  "2000000000E+00\" er ikke et tal"},
      {.bytes = Replaced(kAr2, "b =", std::string(1, '\0') + " ="),
       .line = 8,
       .message = "ventede bogstavet b, men linjen har \\x00 (linjerne g\x86r fra sidste bogstav "
                  "op til a)"},
  };
  for (const auto& c : cases) {
    const auto parsed = ParseEurekaFile(c.bytes);
    ASSERT_TRUE(std::holds_alternative<EurekaError>(parsed)) << c.bytes;
    const auto& error = std::get<EurekaError>(parsed);
    EXPECT_EQ(error.line, c.line) << c.bytes;
    // The whole message is compared byte for byte, so rewording a text the reader uses means
    // changing the table too.
    EXPECT_EQ(error.message, c.message) << c.bytes;
  }
}

// Every cut of a good file and every byte of it changed: a file or an error on
// one of its lines, never anything else (the sanitizer build runs this too).
TEST(ParseEurekaFile, EveryCutAndEveryChangedByteGivesAFileOrALine) {
  // Accepts any successful parse without looking at its values, since some changes, such as
  // another digit, still give a good file.
  const auto check = [](const std::string& bytes) {
    const auto parsed = ParseEurekaFile(bytes);
    if (const auto* error = std::get_if<EurekaError>(&parsed)) {
      EXPECT_GE(error->line, 1) << bytes;
      // The sample has nine lines, but a byte changed to LF can split one in two. Splitting a's
      // number after "5.0000" leaves "00000E-01" or similar as a tenth line, which is reported as
      // foreign.
      EXPECT_LE(error->line, 10) << bytes;
      EXPECT_FALSE(error->message.empty()) << bytes;
    }
  };
  // Runs from the empty string to the whole file, both included.
  for (std::size_t n = 0; n <= kAr2.size(); ++n) check(kAr2.substr(0, n));
  for (std::size_t i = 0; i < kAr2.size(); ++i) {
    // The bytes cover what the parser treats specially: NUL, line ends, blanks, separators, a
    // letter of the list, the exponent mark, digits and signs, plus one byte above 0x7F.
    for (const char c : {'\0', '\n', '\r', ' ', ',', 'a', 'E', '9', '-', '\x9B'}) {
      std::string bytes = kAr2;
      bytes[i] = c;
      check(bytes);
    }
  }
}

TEST(ParseEurekaNumber, Table) {
  struct Case {
    const char* text;
    EurekaNumberStatus status;
    double value;
    DecimalNumber exact;  // digits x 10^exponent
  };
  constexpr auto kOk = EurekaNumberStatus::kOk;
  // Stands for the status kNotANumber, not for a floating-point NaN; the value that comes with it
  // is 0.
  constexpr auto kNaN = EurekaNumberStatus::kNotANumber;
  // "1.7014118346E+38" has ten decimals, so its exponent is 38 - 10 = 28. Eighteen nines round to
  // 1.0 as a double while the exact form keeps them all. "inf" and "0x10" fail on their
  // characters; "1.0E", "+-1" and "." contain only allowed ones and fail because strtod does not
  // take the whole text.
  const Case cases[] = {
      {.text = " 1.0000000000E+00", .status = kOk, .value = 1.0, .exact = {false, "1", 0}},
      {.text = "-5.0000000000E-01", .status = kOk, .value = -0.5, .exact = {true, "5", -1}},
      {.text = " 1.7014118346E+38",
       .status = kOk,
       .value = 1.7014118346e38,
       .exact = {false, "17014118346", 28}},
      {.text = "0.5", .status = kOk, .value = 0.5, .exact = {false, "5", -1}},
      {.text = "+2e3  ", .status = kOk, .value = 2000.0, .exact = {false, "2", 3}},
      {.text = "-0.0E+00", .status = kOk, .value = 0.0, .exact = {}},
      // every digit
      {.text = "0.999999999999999999",
       .status = kOk,
       .value = 1.0,
       .exact = {false, "999999999999999999", -18}},
      {.text = ".25", .status = kOk, .value = 0.25, .exact = {false, "25", -2}},
      {.text = "120.", .status = kOk, .value = 120.0, .exact = {false, "12", 1}},
      // below the range of the program's numbers
      {.text = "1E-40", .status = kOk, .value = 0.0, .exact = {}},
      {.text = "1.8E+38", .status = EurekaNumberStatus::kOutOfRange, .value = 0.0, .exact = {}},
      {.text = "1E+999", .status = EurekaNumberStatus::kOutOfRange, .value = 0.0, .exact = {}},
      {.text = "", .status = kNaN, .value = 0.0, .exact = {}},
      {.text = "   ", .status = kNaN, .value = 0.0, .exact = {}},
      {.text = "inf", .status = kNaN, .value = 0.0, .exact = {}},
      {.text = "nan", .status = kNaN, .value = 0.0, .exact = {}},
      {.text = "0x10", .status = kNaN, .value = 0.0, .exact = {}},
      {.text = "1.0E", .status = kNaN, .value = 0.0, .exact = {}},
      {.text = "1 2", .status = kNaN, .value = 0.0, .exact = {}},
      {.text = "+-1", .status = kNaN, .value = 0.0, .exact = {}},
      {.text = ".", .status = kNaN, .value = 0.0, .exact = {}},
  };
  for (const auto& c : cases) {
    const EurekaNumber number = ParseEurekaNumber(c.text);
    EXPECT_EQ(number.status, c.status) << c.text;
    EXPECT_EQ(number.value, c.value) << c.text;
    // The comparison above cannot tell the two zeros apart, as -0.0 == 0.0 is true; only the sign
    // bit shows it.
    EXPECT_FALSE(number.value == 0.0 && std::signbit(number.value)) << c.text;  // no -0
    // Equality covers sign, digits and exponent, so a zero or a refused number must come back with
    // all three at their defaults.
    EXPECT_EQ(number.exact, c.exact) << c.text;
  }
}

}  // namespace
}  // namespace polydiv
