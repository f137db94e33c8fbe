#include "driver/data_warnings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace polydiv {
namespace {

std::vector<std::string> Warnings(const std::string& line) {
  std::vector<std::string> said;
  CheckDataLine(line, FindDirective(line),
                [&said](std::string_view message) { said.emplace_back(message); });
  return said;
}

// Lines a person reads as the program does: not one word about them.
TEST(CheckDataLine, WhatReadsAsMeantIsSilent) {
  for (const char* line : {
           "#D= 1 -0.5",
           "#D= 0.5,0.3",  // a list, read as one
           "#D=1,-0.5",    // a list, read as one
           "#N= 1 2 3",
           "#TEKST1=phi = 0,5; 1e-3; #n=",
           "; 0,5 and 1e-3 in a comment",
           "#OUTPUT=ar1.v2",
           "2 #N= 3",  // a digit in front of the directive counts, as always
           "#RUN",
           "#D= 1 -0.5e",  // no digit after the e
           "",
       }) {
    EXPECT_EQ(Warnings(line), std::vector<std::string>{}) << line;
  }
}

TEST(CheckDataLine, EachMistakeOnceAndOnlyOnACoefficientLineWhereNumbersAreRead) {
  EXPECT_EQ(Warnings("#N= 1,5 2,5").size(), 1U);
  EXPECT_EQ(Warnings("#N= 2.5E+4"),
            std::vector<std::string>{"\"2.5E+4\" reads as the numbers 2.5 and +4; there is no "
                                     "exponent notation: write 25000"});
  EXPECT_EQ(Warnings("#OUTPUT=a #RUN"),
            std::vector<std::string>{"\"#RUN\" ends the block, and is also read as part of the "
                                     "#OUTPUT= name; put #RUN on a line of its own"});
  // The #D= that is not seen gives its numbers to N: told once, as the
  // directive it is, not as a comment too.
  EXPECT_EQ(Warnings("#N= 1 #D= 2").size(), 1U);
}

TEST(WrittenOut, TheNumberAnExponentMeant) {
  const struct {
    const char* mantissa;
    const char* exponent;
    std::optional<std::string> written;
  } cases[] = {
      {.mantissa = "1", .exponent = "-3", .written = "0.001"},
      {.mantissa = "-1", .exponent = "-3", .written = "-0.001"},
      {.mantissa = "2.5", .exponent = "+4", .written = "25000"},
      {.mantissa = "1.50", .exponent = "1", .written = "15"},
      {.mantissa = ".5", .exponent = "2", .written = "50"},
      {.mantissa = "-0", .exponent = "5", .written = "0"},
      {.mantissa = "12.5", .exponent = "-1", .written = "1.25"},
      {.mantissa = "1", .exponent = "38", .written = "1" + std::string(38, '0')},
      // beyond the range of the program's reals
      {.mantissa = "1", .exponent = "39", .written = std::nullopt},
      // longer than a number of the data file
      {.mantissa = "1", .exponent = "-45", .written = std::nullopt},
      {.mantissa = "1-2", .exponent = "3", .written = std::nullopt},
      {.mantissa = "1", .exponent = "3.5", .written = std::nullopt},
      {.mantissa = "1", .exponent = "", .written = std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WrittenOut(c.mantissa, c.exponent), c.written) << c.mantissa << "e" << c.exponent;
  }
}

}  // namespace
}  // namespace polydiv
