// The first guess proven in floating point: each guessed root z of a
// polynomial of degree n taken one Newton step further in double-doubles
// (about 106 bits), then a disc |w - z| <= n |f(z)| / |f'(z)|, which holds a
// root of f whatever z is, with every rounding error bounded from above;
// where the n discs lie apart, each holds exactly one root, and a disc
// centred on the real axis a real one. A figure is taken from a disc only
// when every value in it rounds to that figure. This is the proof the ball
// arithmetic gives, at a fraction of its cost: pairs of doubles instead of
// balls of two limbs. Anything it cannot show leaves the file to the balls.
#pragma once

#include <complex>
#include <optional>
#include <span>
#include <vector>

#include "roots/root_figure.h"

namespace polydiv {

struct FloatSettledRoot {
  RootFigure real;
  RootFigure imaginary;
  RootFigure modulus;
  bool outside = false;  // the whole disc lies outside the unit circle
};

// `high[i] + low[i]` is the coefficient of x^i of the exact polynomial times
// one power of two, within 4u^2 of it relative to its size (u = 2^-53, none
// subnormal); `real` and `upper` are the guesses, the real ones and those
// above the axis, whose conjugates are the rest. The settled roots in that
// order (real ones, then each upper one and its conjugate), or nullopt where
// a disc overlaps another, or leaves a figure or the side of the circle open.
std::optional<std::vector<FloatSettledRoot>> ConfirmInDoubles(
    std::span<const double> high, std::span<const double> low, std::span<const double> real,
    std::span<const std::complex<double>> upper);

// The figure of every value in [low, high] (0 < low <= high or
// low <= high < 0), or nullopt where two values there round apart or an end
// is too close to a tie to tell.
std::optional<RootFigure> FigureOfInterval(double low, double high);

}  // namespace polydiv
