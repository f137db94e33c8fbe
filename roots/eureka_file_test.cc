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

std::string WithLf(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c != '\r') out += c;
  }
  return out;
}

// The text with the first `what` in it replaced by `by`.
std::string Replaced(const std::string& text, std::string_view what, const std::string& by) {
  const std::size_t at = text.find(what);
  return text.substr(0, at) + by + text.substr(at + what.size());
}

// The file with line `number` (1-based) replaced, or removed for nullptr.
std::string Changed(const std::string& file, int number, const char* line) {
  std::string out;
  std::size_t start = 0;
  for (int n = 1; start < file.size(); ++n) {
    const std::size_t end = file.find("\r\n", start) + 2;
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
    EXPECT_EQ(file.tekst1,
              "AR(2) med komplekse r\x9B"
              "dder");
    EXPECT_EQ(file.tekst2, "D(B) = 1 - 1.2B + 0.5B^2");
    EXPECT_EQ(file.coefficients, (std::vector<double>{1.0, -1.2, 0.5}));
    EXPECT_EQ(file.exact,
              (std::vector<DecimalNumber>{{false, "1", 0}, {true, "12", -1}, {false, "5", -1}}));
  }
}

TEST(ParseEurekaFile, OtherFormsPolydivWrites) {
  struct Case {
    std::string bytes;
    std::vector<double> coefficients;
  };
  const Case cases[] = {
      // Only D[0], and no D at all: the equation of degree 0.
      {"; \r\n; \r\n; fil:c.EKA\r\n\r\n0`gradsligning:  2.5000000000E+00\r\n", {2.5}},
      {"; \r\n; \r\n; fil:c.EKA\r\n\r\n0`gradsligning:  0.0000000000E+00\r\n", {0.0}},
      // A last 0 on the #D= line still counts: a = 0.
      {Changed(Changed(kAr2, 9, "a =  0.0000000000E+00"), 8, "b = -5.0000000000E-01"),
       {1.0, -0.5, 0.0}},
      // Trimmed by an editor: ";" alone, no last line end, empty lines after.
      {"; x\n;\n; fil:d.EKA\n\n$ COMPLEX = YES\nP(x) := Poly(x, a, b)\nb = 1\na = -5E-1\n\n\n",
       {1.0, -0.5}},
      // No last line end after a number in polydiv's whole form: nothing of it is missing.
      {kAr2.substr(0, kAr2.size() - 2), {1.0, -1.2, 0.5}},
      {"; \r\n; \r\n; fil:c.EKA\r\n\r\n0`gradsligning: -2.5000000000E+00", {-2.5}},
      // The first Ctrl-Z ends the file, as in polydiv's data files.
      {kAr2 + "\x1A", {1.0, -1.2, 0.5}},
      {kAr2 + "\x1A" + "d = 1\r\n\x1A" + std::string(1, '\0'), {1.0, -1.2, 0.5}},
  };
  for (const auto& c : cases) {
    const auto parsed = ParseEurekaFile(c.bytes);
    ASSERT_TRUE(std::holds_alternative<EurekaFile>(parsed)) << c.bytes;
    EXPECT_EQ(std::get<EurekaFile>(parsed).coefficients, c.coefficients) << c.bytes;
  }
}

TEST(ParseEurekaFile, TwentyOneLettersFromAToU) {
  std::string file = "; \r\n; \r\n; fil:u.EKA\r\n\r\n$ COMPLEX = YES\r\nP(x) := Poly(x";
  for (char letter = 'a'; letter <= 'u'; ++letter) (file += ", ") += letter;
  file += ")\r\n";
  for (char letter = 'u'; letter >= 'a'; --letter) {
    file += std::string(1, letter) + " =  " + std::to_string(letter - 'a') + ".0E+00\r\n";
  }
  const auto parsed = ParseEurekaFile(file);
  ASSERT_TRUE(std::holds_alternative<EurekaFile>(parsed));
  const auto& coefficients = std::get<EurekaFile>(parsed).coefficients;
  ASSERT_EQ(coefficients.size(), 21u);
  EXPECT_EQ(coefficients.front(), 20.0);  // u, the coefficient of x^0
  EXPECT_EQ(coefficients.back(), 0.0);    // a, the highest power
}

TEST(ParseEurekaFile, MalformedFilesNameTheLine) {
  struct Case {
    std::string bytes;
    int line;
    std::string message;
  };
  const std::string k_missing5 =
      "linjen mangler: ventede \"$ COMPLEX = YES\" eller "
      "\"0`gradsligning: \" og et tal";
  const Case cases[] = {
      {"", 1, "filen er tom"},
      {Changed(kAr2, 1, "AR(2)"), 1, "ventede kommentarlinjen \"; \" med TEKST1"},
      {Changed(kAr2, 3, "; file:ar2.EKA"), 3, "ventede \"; fil:\" med filens navn"},
      {Changed(kAr2, 4, nullptr), 4, "ventede en tom linje"},
      {kAr2.substr(0, kAr2.find('$')), 5, k_missing5},
      {Changed(kAr2, 5, "$ COMPLEX = NO"), 5,
       "ventede \"$ COMPLEX = YES\" eller \"0`gradsligning: \" og et tal"},
      {Changed(kAr2, 6, "P(x) := Poly(x, a, c, b)"), 6,
       "ventede bogstavet b som nummer 2 i Poly(x, ...)"},
      {Changed(kAr2, 6, "P(x) := Poly(x, a)"), 6,
       "Poly(x, ...) skal have 2 til 21 bogstaver (a til u)"},
      {Changed(kAr2, 6, "P(x) = Poly(x, a, b, c)"), 6, "ventede \"P(x) := Poly(x, a, b, ...)\""},
      {Changed(kAr2, 8, nullptr), 8,
       "ventede bogstavet b, men linjen har a (linjerne g\x86r fra sidste bogstav op til a)"},
      {Changed(kAr2, 9, nullptr), 9, "linjen mangler: ventede \"a = tal\""},
      {Changed(kAr2, 7, "c:  1.0"), 7, "ventede \"c = tal\""},
      {Changed(kAr2, 8, "b = -1,2"), 8, "\"-1,2\" er ikke et tal"},
      {Changed(kAr2, 8, "b = 1.2E+40"), 8,
       "\"1.2E+40\" ligger uden for talomr\x86"
       "det (1.7E+38)"},
      {kAr2 + "d =  1.0000000000E+00\r\n", 10, "linjen h\x9Brer ikke til en .EKA-fil"},
      {"; \r\n; \r\n; fil:c.EKA\r\n\r\n0`gradsligning: nul\r\n", 5, "\"nul\" er ikke et tal"},
      {"\x7F"
       "ELF\x02\x01\x01",
       1, "ventede kommentarlinjen \"; \" med TEKST1"},
      // The file ends inside a number: a cut never gives another value.
      {kAr2.substr(0, kAr2.size() - 3), 9,
       "filen slutter midt i linjen: \"5.0000000000E-0\" kan v\x91re afkortet"},
      {kAr2.substr(0, kAr2.size() - 10), 9,
       "filen slutter midt i linjen: \"5.000000\" kan v\x91re afkortet"},
      {"; x\n; y\n; fil:d.EKA\n\n$ COMPLEX = YES\nP(x) := Poly(x, a, b)\nb = 1\na = 2", 8,
       "filen slutter midt i linjen: \"2\" kan v\x91re afkortet"},
      {kAr2.substr(0, kAr2.size() - 3) + "\x1A" + "1\r\n", 9,
       "filen slutter midt i linjen: \"5.0000000000E-0\" kan v\x91re afkortet"},
      {"; \r\n; \r\n; fil:c.EKA\r\n\r\n0`gradsligning:  2.50", 5,
       "filen slutter midt i linjen: \"2.50\" kan v\x91re afkortet"},
      // A NUL byte is shown, not left to look like a blank.
      {Replaced(kAr2, "-1.2", std::string("-1\0\x01", 4) + "2"), 8,
       "\"-1\\x00\x01"
       "2000000000E+00\" er ikke et tal"},
      {Replaced(kAr2, "b =", std::string(1, '\0') + " ="), 8,
       "ventede bogstavet b, men linjen har \\x00 (linjerne g\x86r fra sidste bogstav op til a)"},
  };
  for (const auto& c : cases) {
    const auto parsed = ParseEurekaFile(c.bytes);
    ASSERT_TRUE(std::holds_alternative<EurekaError>(parsed)) << c.bytes;
    const auto& error = std::get<EurekaError>(parsed);
    EXPECT_EQ(error.line, c.line) << c.bytes;
    EXPECT_EQ(error.message, c.message) << c.bytes;
  }
}

// Every cut of a good file and every byte of it changed: a file or an error on
// one of its lines, never anything else (the sanitizer build runs this too).
TEST(ParseEurekaFile, EveryCutAndEveryChangedByteGivesAFileOrALine) {
  const auto check = [](const std::string& bytes) {
    const auto parsed = ParseEurekaFile(bytes);
    if (const auto* error = std::get_if<EurekaError>(&parsed)) {
      EXPECT_GE(error->line, 1) << bytes;
      EXPECT_LE(error->line, 10) << bytes;
      EXPECT_FALSE(error->message.empty()) << bytes;
    }
  };
  for (std::size_t n = 0; n <= kAr2.size(); ++n) check(kAr2.substr(0, n));
  for (std::size_t i = 0; i < kAr2.size(); ++i) {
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
  constexpr auto kNaN = EurekaNumberStatus::kNotANumber;
  const Case cases[] = {
      {" 1.0000000000E+00", kOk, 1.0, {false, "1", 0}},
      {"-5.0000000000E-01", kOk, -0.5, {true, "5", -1}},
      {" 1.7014118346E+38", kOk, 1.7014118346e38, {false, "17014118346", 28}},
      {"0.5", kOk, 0.5, {false, "5", -1}},
      {"+2e3  ", kOk, 2000.0, {false, "2", 3}},
      {"-0.0E+00", kOk, 0.0, {}},
      {"0.999999999999999999", kOk, 1.0, {false, "999999999999999999", -18}},  // every digit
      {".25", kOk, 0.25, {false, "25", -2}},
      {"120.", kOk, 120.0, {false, "12", 1}},
      {"1E-40", kOk, 0.0, {}},  // below the range of the program's numbers
      {"1.8E+38", EurekaNumberStatus::kOutOfRange, 0.0, {}},
      {"1E+999", EurekaNumberStatus::kOutOfRange, 0.0, {}},
      {"", kNaN, 0.0, {}},
      {"   ", kNaN, 0.0, {}},
      {"inf", kNaN, 0.0, {}},
      {"nan", kNaN, 0.0, {}},
      {"0x10", kNaN, 0.0, {}},
      {"1.0E", kNaN, 0.0, {}},
      {"1 2", kNaN, 0.0, {}},
      {"+-1", kNaN, 0.0, {}},
      {".", kNaN, 0.0, {}},
  };
  for (const auto& c : cases) {
    const EurekaNumber number = ParseEurekaNumber(c.text);
    EXPECT_EQ(number.status, c.status) << c.text;
    EXPECT_EQ(number.value, c.value) << c.text;
    EXPECT_FALSE(number.value == 0.0 && std::signbit(number.value)) << c.text;  // no -0
    EXPECT_EQ(number.exact, c.exact) << c.text;
  }
}

}  // namespace
}  // namespace polydiv
