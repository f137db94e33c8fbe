// The complex roots of a real polynomial in floating point: the eigenvalues
// of Eigen's balanced companion matrix by Francis's double-shift QR steps
// (Eigen's own solver where those do not converge).
#pragma once

#include <complex>
#include <span>
#include <vector>

namespace polydiv {

// The degree of c[0] + c[1]·x + ... + c[n]·x^n once zero coefficients at the
// top are dropped; -1 for the zero polynomial.
int PolynomialDegree(std::span<const double> coefficients);

// Every root, as many as the degree (none for degree 0 or less), sorted by
// modulus, then by real part, then with the positive imaginary part first. A
// zero coefficient of x^0 gives the root 0 exactly.
std::vector<std::complex<double>> PolynomialRoots(std::span<const double> coefficients);

}  // namespace polydiv
