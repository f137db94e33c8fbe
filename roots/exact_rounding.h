// The exact rounding of the roots' figures: a rational or a ball's bounds to
// the 10 digits shown, ties away from zero, and the boundary between two
// figures as an exact value.
#pragma once

#include <arb.h>
#include <flint/fmpq.h>
#include <flint/fmpz.h>

#include <optional>

#include "roots/root_figure.h"

namespace polydiv {

// Multiplies by 10^k; the powers a root's figures need are kept once worked
// out, a larger one (from a coefficient of many digits) is made each time.
void MultiplyByTenTo(fmpz_t x, const fmpz_t y, ulong k);

// The figure of a rational.
RootFigure RoundRational(const fmpq_t q);

// What a ball says of its figure: the figure when every value in it rounds
// alike; else, where the ball holds 0 or just one boundary between two
// figures, that value, which the exact test may settle.
struct Reading {
  std::optional<RootFigure> figure;
  bool has_boundary = false;
  RootFigure below;  // the figure of values just under the boundary
  RootFigure above;
  bool boundary_is_zero = false;
};

// What the ball x says of its figure.
Reading ReadFigure(const arb_t x);

// The boundary of a reading as an exact value, and the figure that value
// itself has (ties go away from zero).
RootFigure Boundary(fmpq_t t, const Reading& reading);

}  // namespace polydiv
