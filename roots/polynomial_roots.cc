#include "roots/polynomial_roots.h"

#include <Eigen/Core>
#include <algorithm>
#include <cstddef>
#include <tuple>
#include <unsupported/Eigen/Polynomials>

namespace polydiv {

int PolynomialDegree(std::span<const double> coefficients) {
  int degree = static_cast<int>(coefficients.size()) - 1;
  while (degree >= 0 && coefficients[static_cast<std::size_t>(degree)] == 0.0) --degree;
  return degree;
}

std::vector<std::complex<double>> PolynomialRoots(std::span<const double> coefficients) {
  const int degree = PolynomialDegree(coefficients);
  std::vector<std::complex<double>> roots;
  if (degree <= 0) return roots;
  // Each zero coefficient at the bottom is a factor x: the root 0, exactly,
  // which the companion matrix would only give to within rounding.
  std::size_t low = 0;
  while (coefficients[low] == 0.0) {
    roots.emplace_back(0.0, 0.0);
    ++low;
  }
  const std::size_t high = static_cast<std::size_t>(degree);
  if (low < high) {
    Eigen::VectorXd polynomial(static_cast<Eigen::Index>(high - low + 1));
    for (std::size_t i = low; i <= high; ++i) {
      polynomial[static_cast<Eigen::Index>(i - low)] = coefficients[i];
    }
    const Eigen::PolynomialSolver<double, Eigen::Dynamic> solver(polynomial);
    for (const auto& root : solver.roots()) roots.push_back(root);
  }
  std::sort(roots.begin(), roots.end(), [](std::complex<double> a, std::complex<double> b) {
    return std::make_tuple(std::abs(a), a.real(), -a.imag()) <
           std::make_tuple(std::abs(b), b.real(), -b.imag());
  });
  return roots;
}

}  // namespace polydiv
