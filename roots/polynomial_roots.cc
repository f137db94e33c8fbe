#include "roots/polynomial_roots.h"

#include <Eigen/Core>
#include <algorithm>
#include <cstddef>
#include <tuple>
#include <unsupported/Eigen/Polynomials>
#include <vector>

namespace polydiv {
namespace {

// The eigenvalues of the n x n upper Hessenberg matrix h (row by row), by
// Francis's double-shift QR steps with the classic deflation and shifts,
// each step applied only to the rows and columns of the block not yet
// split off: Eigen's real Schur form updates the whole matrix, which the
// eigenvalues alone do not need, at about twice the cost for degree 20.
// False where 60 steps do not split a root off.
bool HessenbergEigenvalues(std::vector<double>& h, int n, std::vector<std::complex<double>>& out) {
  const auto a = [&h, n](int i, int j) -> double& {
    return h[static_cast<std::size_t>((i - 1) * n + (j - 1))];
  };
  double norm = 0;
  for (int i = 1; i <= n; ++i) {
    for (int j = std::max(i - 1, 1); j <= n; ++j) norm += std::fabs(a(i, j));
  }
  int nn = n;
  double t = 0;
  while (nn >= 1) {
    int its = 0;
    int l = 0;
    do {
      // A negligible subdiagonal element splits the matrix.
      for (l = nn; l >= 2; --l) {
        double s = std::fabs(a(l - 1, l - 1)) + std::fabs(a(l, l));
        if (s == 0) s = norm;
        if (std::fabs(a(l, l - 1)) + s == s) {
          a(l, l - 1) = 0;
          break;
        }
      }
      double x = a(nn, nn);
      if (l == nn) {
        out.emplace_back(x + t, 0.0);
        --nn;
        continue;
      }
      double y = a(nn - 1, nn - 1);
      double w = a(nn, nn - 1) * a(nn - 1, nn);
      if (l == nn - 1) {
        // A 2 x 2 block: its two roots.
        const double p = 0.5 * (y - x);
        const double q = p * p + w;
        double z = std::sqrt(std::fabs(q));
        x += t;
        if (q >= 0) {
          z = p + std::copysign(z, p);
          out.emplace_back(x + z, 0.0);
          out.emplace_back(z != 0 ? x - w / z : x + z, 0.0);
        } else {
          out.emplace_back(x + p, z);
          out.emplace_back(x + p, -z);
        }
        nn -= 2;
        continue;
      }
      if (its == 60) return false;
      if (its == 10 || its == 20) {
        // An exceptional shift, to break a cycle.
        t += x;
        for (int i = 1; i <= nn; ++i) a(i, i) -= x;
        const double s = std::fabs(a(nn, nn - 1)) + std::fabs(a(nn - 1, nn - 2));
        y = x = 0.75 * s;
        w = -0.4375 * s * s;
      }
      ++its;
      // Where the step starts: two small subdiagonal elements in a row.
      int m = nn - 2;
      double p = 0;
      double q = 0;
      double r = 0;
      for (; m >= l; --m) {
        const double z = a(m, m);
        const double r0 = x - z;
        const double s0 = y - z;
        p = (r0 * s0 - w) / a(m + 1, m) + a(m, m + 1);
        q = a(m + 1, m + 1) - z - r0 - s0;
        r = a(m + 2, m + 1);
        const double s = std::fabs(p) + std::fabs(q) + std::fabs(r);
        p /= s;
        q /= s;
        r /= s;
        if (m == l) break;
        const double u = std::fabs(a(m, m - 1)) * (std::fabs(q) + std::fabs(r));
        const double v =
            std::fabs(p) * (std::fabs(a(m - 1, m - 1)) + std::fabs(z) + std::fabs(a(m + 1, m + 1)));
        if (u + v == v) break;
      }
      for (int i = m + 2; i <= nn; ++i) {
        a(i, i - 2) = 0;
        if (i != m + 2) a(i, i - 3) = 0;
      }
      // The double step, on rows and columns l..nn only.
      for (int k = m; k <= nn - 1; ++k) {
        if (k != m) {
          p = a(k, k - 1);
          q = a(k + 1, k - 1);
          r = k != nn - 1 ? a(k + 2, k - 1) : 0.0;
          x = std::fabs(p) + std::fabs(q) + std::fabs(r);
          if (x != 0) {
            p /= x;
            q /= x;
            r /= x;
          }
        }
        const double s = std::copysign(std::sqrt(p * p + q * q + r * r), p);
        if (s == 0) continue;
        if (k == m) {
          if (l != m) a(k, k - 1) = -a(k, k - 1);
        } else {
          a(k, k - 1) = -s * x;
        }
        p += s;
        x = p / s;
        y = q / s;
        const double z = r / s;
        q /= p;
        r /= p;
        for (int j = k; j <= nn; ++j) {
          double sum = a(k, j) + q * a(k + 1, j);
          if (k != nn - 1) {
            sum += r * a(k + 2, j);
            a(k + 2, j) -= sum * z;
          }
          a(k + 1, j) -= sum * y;
          a(k, j) -= sum * x;
        }
        const int last = std::min(nn, k + 3);
        for (int i = l; i <= last; ++i) {
          double sum = x * a(i, k) + y * a(i, k + 1);
          if (k != nn - 1) {
            sum += z * a(i, k + 2);
            a(i, k + 2) -= sum * r;
          }
          a(i, k + 1) -= sum * q;
          a(i, k) -= sum;
        }
      }
    } while (l < nn - 1);
  }
  return true;
}

std::vector<std::complex<double>> SortedByModulus(std::vector<std::complex<double>> roots) {
  std::sort(roots.begin(), roots.end(), [](std::complex<double> a, std::complex<double> b) {
    return std::make_tuple(std::abs(a), a.real(), -a.imag()) <
           std::make_tuple(std::abs(b), b.real(), -b.imag());
  });
  return roots;
}

}  // namespace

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
    // The balanced companion matrix, which is upper Hessenberg already; it
    // needs a degree of 2 or more.
    if (high - low == 1) {
      roots.emplace_back(-coefficients[low] / coefficients[high], 0.0);
      return SortedByModulus(std::move(roots));
    }
    Eigen::internal::companion<double, Eigen::Dynamic> companion(polynomial);
    companion.balance();
    const Eigen::MatrixXd matrix = companion.denseMatrix();
    const int n = static_cast<int>(matrix.rows());
    std::vector<double> h(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < n; ++j) h[static_cast<std::size_t>(i * n + j)] = matrix(i, j);
    }
    std::vector<std::complex<double>> found;
    if (HessenbergEigenvalues(h, n, found) && static_cast<int>(found.size()) == n) {
      roots.insert(roots.end(), found.begin(), found.end());
    } else {
      const Eigen::PolynomialSolver<double, Eigen::Dynamic> solver(polynomial);
      for (const auto& root : solver.roots()) roots.push_back(root);
    }
  }
  return SortedByModulus(std::move(roots));
}

}  // namespace polydiv
