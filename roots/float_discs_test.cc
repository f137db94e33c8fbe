#include "roots/float_discs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

namespace polydiv {
namespace {

TEST(FigureOfInterval, EveryValueRoundsAlikeAndATieIsLeftOpen) {
  struct Case {
    double low;
    double high;
    std::optional<RootFigure> figure;
  };
  // 2^-15 = 3.0517578125E-05 is a tie at the tenth digit, which to_chars
  // rounds to even and the figures away from zero.
  const double tie = std::ldexp(1.0, -15);
  const Case cases[] = {
      {.low = 1.5, .high = 1.5, .figure = RootFigure{false, 1500000000, 0}},
      {.low = -0.7483314773547883,
       .high = -0.7483314773547882,
       .figure = RootFigure{true, 7483314774, -1}},
      // 9.999999999 or 1.000000000E+01
      {.low = 9.99999999949, .high = 9.99999999951, .figure = std::nullopt},
      {.low = 1.00000000049, .high = 1.00000000051, .figure = std::nullopt},
      {.low = tie, .high = tie, .figure = std::nullopt},
      {.low = -tie, .high = -tie, .figure = std::nullopt},
      {.low = std::nextafter(tie, 1.0),
       .high = std::nextafter(tie, 1.0),
       .figure = RootFigure{false, 3051757813, -5}},
      {.low = -1e-300, .high = 1e-300, .figure = std::nullopt},  // holds 0
      {.low = 2.0, .high = 1.0, .figure = std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FigureOfInterval(c.low, c.high), c.figure) << c.low << " " << c.high;
  }
}

TEST(ConfirmInDoubles, ProvenDiscsOrNothing) {
  // x^2 - 5x + 6 = (x - 2)(x - 3), from guesses good to seven digits.
  const std::vector<double> high = {6, -5, 1};
  const std::vector<double> low = {0, 0, 0};
  const auto roots = ConfirmInDoubles(high, low, std::vector<double>{2.0000001, 2.9999999}, {});
  ASSERT_TRUE(roots.has_value());
  ASSERT_EQ(roots->size(), 2u);
  EXPECT_EQ((*roots)[0].real, (RootFigure{false, 2000000000, 0}));
  EXPECT_EQ((*roots)[1].modulus, (RootFigure{false, 3000000000, 0}));
  EXPECT_TRUE((*roots)[0].outside);

  // x^2 - 2x + 2: the pair 1 +- i, of modulus sqrt(2).
  const auto pair = ConfirmInDoubles(std::vector<double>{2, -2, 1}, low, {},
                                     std::vector<std::complex<double>>{{1.0, 1.0}});
  ASSERT_TRUE(pair.has_value());
  EXPECT_EQ((*pair)[1].imaginary, (RootFigure{true, 1000000000, 0}));
  EXPECT_EQ((*pair)[1].modulus, (RootFigure{false, 1414213562, 0}));

  // A double root has no disc of its own; a real guess for a pair cannot be
  // proven real.
  EXPECT_FALSE(ConfirmInDoubles(std::vector<double>{1, -2, 1}, low, std::vector<double>{1, 1}, {}));
  // Two guesses of one root: Aberth's steps take one of them to the other root.
  const auto moved = ConfirmInDoubles(high, low, std::vector<double>{2.0, 2.0000001}, {});
  ASSERT_TRUE(moved.has_value());
  EXPECT_NE((*moved)[0].real, (*moved)[1].real);
  EXPECT_FALSE(
      ConfirmInDoubles(std::vector<double>{2, -2, 1}, low, std::vector<double>{0.9, 1.1}, {})
          .has_value());
  // A root on the unit circle leaves its side open.
  EXPECT_FALSE(ConfirmInDoubles(std::vector<double>{-1, 1}, std::vector<double>{0, 0},
                                std::vector<double>{1.0}, {})
                   .has_value());
}

}  // namespace
}  // namespace polydiv
