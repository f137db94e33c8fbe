/*
 * Pins the edges of Real's range: a result too large raises an error, one too small becomes 0
 * without a sign, and Round stops outside 32 bits. Errors arrive as RuntimeError exceptions, so
 * each try block puts FAIL() after the expression to catch a missing throw.
 */
#include "common/real.h"

#include <gtest/gtest.h>

namespace polydiv {
namespace {

TEST(Real, ArithmeticBeyondTheRangeIsRuntimeError205) {
  ErrorLocation here("SeriesTerm");
  Real big = 1.0e38;
  try {
    (void)(big * Real(2.0));
    FAIL() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.code(), 205);
    EXPECT_EQ(e.line(), "Runtime error 205 at SeriesTerm.");
  }
  EXPECT_EQ((Real(Real::kMax) * Real(1.0)).value(), Real::kMax);
  EXPECT_THROW(Real(-1.8e38), RuntimeError);
}

TEST(Real, TinyResultsBecomeExactlyZeroWithoutSign) {
  Real tiny = Real(1.0e-20) * Real(-1.0e-20);
  EXPECT_EQ(tiny.value(), 0.0);
  EXPECT_FALSE(std::signbit(tiny.value()));
  EXPECT_EQ(Real(Real::kMinMagnitude).value(), Real::kMinMagnitude);
  EXPECT_FALSE(std::signbit((-Real(0.0)).value()));
}

TEST(Real, DivisionByZeroIsRuntimeError200) {
  try {
    (void)(Real(1.0) / Real(0.0));
    FAIL() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.code(), 200);
    // No ErrorLocation is set in this test, so the location is plain "polydiv".
    EXPECT_EQ(e.location(), "polydiv");
  }
}

TEST(Real, RoundGoesHalfwayAwayFromZeroAndStopsBeyond32Bits) {
  EXPECT_EQ(Round(0.5), 1);
  EXPECT_EQ(Round(-2.5), -3);
  EXPECT_EQ(Round(2.4999), 2);
  EXPECT_EQ(Round(2147483647.0), 2147483647);
  EXPECT_EQ(Round(-2147483648.0), -2147483647 - 1);
  // The value rounds to 2147483648, one past the largest 32-bit integer.
  try {
    (void)Round(2147483647.5);
    FAIL() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.code(), 207);
  }
}

}  // namespace
}  // namespace polydiv
