// The floating-point solver's guesses of the roots of an integer polynomial,
// and their confirmation in double-doubles (float_discs.h), for the whole
// polynomial or for a factor of it.
#pragma once

#include <flint/fmpz_poly.h>

#include <complex>
#include <optional>
#include <vector>

#include "roots/settled_root.h"

namespace polydiv {

// The floating-point roots of p: the real ones and those above the real
// axis (the rest are their conjugates); nullopt when they are not that.
struct Guesses {
  std::vector<double> real;
  std::vector<std::complex<double>> upper;
  // p's coefficients, all scaled by one power of two, as the solver had them
  // (high) and what they lack as a second double (low); empty where one of
  // them is too small against the largest for a double of full precision.
  std::vector<double> high;
  std::vector<double> low;
};

// The guesses of p, a polynomial of degree 1 or more.
std::optional<Guesses> FirstGuess(const fmpz_poly_t p);

// The roots of g, a squarefree factor of p, proven in double-doubles from
// the guesses of p that are its roots; nullopt where they do not settle.
std::optional<std::vector<SettledRoot>> FactorInDoubles(const fmpz_poly_t g,
                                                        const std::optional<Guesses>& guesses);

}  // namespace polydiv
