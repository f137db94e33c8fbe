// The roots of a polynomial whose coefficients are exact decimal numbers, as
// a .EKA file holds them: every figure is the exact root's value correctly
// rounded (root_figure.h), a real root has the imaginary part 0, a part
// that is exactly 0 is 0, and whether a root lies on or inside the unit
// circle is decided exactly, never within a tolerance.
//
// The coefficients become one integer polynomial. A first guess from the
// floating-point solver (polynomial_roots.h) is proven in double-doubles
// (float_discs.h): a disc around each guess that holds a root, all of them
// apart, each figure decided by its disc. Where that does not settle every
// figure (a repeated root, a cluster, a figure at a rounding boundary, a
// root on the unit circle), the polynomial is split into squarefree and
// irreducible factors, each proven the same way from its own guesses or
// else isolated with FLINT's arb, refined within a fixed budget of work
// until each figure is decided; a figure that stays at a boundary is
// settled by exact rational arithmetic, and a root's side of the unit
// circle that no ball tells by the Schur-Cohn test in integers.
#pragma once

#include <complex>
#include <optional>
#include <span>
#include <vector>

#include "roots/eureka_file.h"
#include "roots/root_figure.h"

namespace polydiv {

struct CertifiedRoot {
  RootFigure real;
  RootFigure imaginary;
  RootFigure modulus;
  // The real and imaginary figures as doubles, for drawing the root where
  // the report puts it.
  std::complex<double> value;
  // The root lies outside the unit circle. A root of a factor that has roots
  // on the circle counts as on it where its ball leaves that open.
  bool outside = false;
};

struct CertifiedRoots {
  // As many as the degree, a repeated root once per multiplicity; ordered by
  // the modulus shown, then the real part, then the imaginary part from the
  // largest.
  std::vector<CertifiedRoot> roots;
  // Some root lies on or inside the unit circle.
  bool on_or_inside = false;
};

// Entry i is the coefficient of x^i; zeros at the top lower the degree, and
// a polynomial of degree 0 or less has no roots. Nullopt only when a figure
// could not be settled within the budget of work, which counts steps, never
// time, so the answer is the same on every machine.
std::optional<CertifiedRoots> SolveCertified(std::span<const DecimalNumber> coefficients);

}  // namespace polydiv
