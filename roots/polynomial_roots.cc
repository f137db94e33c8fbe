#include "roots/polynomial_roots.h"

#include <Eigen/Core>
#include <algorithm>
#include <cstddef>
#include <tuple>
#include <unsupported/Eigen/Polynomials>
#include <utility>
#include <vector>

namespace polydiv {
namespace {

// The eigenvalues of an n x n upper Hessenberg matrix (row by row), by
// Francis's double-shift QR steps with the classic deflation and shifts,
// each step applied only to the rows and columns of the block not yet split
// off: Eigen's real Schur form updates the whole matrix, which the
// eigenvalues alone do not need, at about twice the cost for degree 20.
// Indices run from 1, as in the algorithm's usual statement.
class HessenbergQr {
 public:
  HessenbergQr(std::vector<double> h, int n) : h_(std::move(h)), n_(n) {
    for (int i = 1; i <= n_; ++i) {
      for (int j = std::max(i - 1, 1); j <= n_; ++j) norm_ += std::fabs(A(i, j));
    }
  }

  // False where 60 steps do not split a root off.
  bool Solve(std::vector<std::complex<double>>& out) {
    int nn = n_;
    while (nn >= 1) {
      int its = 0;
      int l = 0;
      do {
        l = Split(nn);
        if (l == nn) {
          out.emplace_back(A(nn, nn) + shift_, 0.0);
          --nn;
        } else if (l == nn - 1) {
          TwoRoots(nn, out);
          nn -= 2;
        } else {
          if (its == 60) return false;
          Step(l, nn, its++);
        }
      } while (l < nn - 1);
    }
    return true;
  }

 private:
  double& A(int i, int j) {
    return h_[static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(n_) +
              static_cast<std::size_t>(j - 1)];
  }

  // The row below the last negligible subdiagonal element (1 for none).
  int Split(int nn) {
    for (int l = nn; l >= 2; --l) {
      double s = std::fabs(A(l - 1, l - 1)) + std::fabs(A(l, l));
      if (s == 0) s = norm_;
      if (std::fabs(A(l, l - 1)) + s == s) {
        A(l, l - 1) = 0;
        return l;
      }
    }
    return 1;
  }

  // The two roots of the 2 x 2 block at the bottom.
  void TwoRoots(int nn, std::vector<std::complex<double>>& out) {
    const double w = A(nn, nn - 1) * A(nn - 1, nn);
    const double p = 0.5 * (A(nn - 1, nn - 1) - A(nn, nn));
    const double q = p * p + w;
    double z = std::sqrt(std::fabs(q));
    const double x = A(nn, nn) + shift_;
    if (q >= 0) {
      z = p + std::copysign(z, p);
      out.emplace_back(x + z, 0.0);
      out.emplace_back(z != 0 ? x - w / z : x + z, 0.0);
    } else {
      out.emplace_back(x + p, z);
      out.emplace_back(x + p, -z);
    }
  }

  // One double step on the block l..nn, the shifts from its bottom 2 x 2
  // block, exceptional ones at the 10th and 20th step to break a cycle.
  void Step(int l, int nn, int its) {
    Shifts shifts{A(nn, nn), A(nn - 1, nn - 1), A(nn, nn - 1) * A(nn - 1, nn)};
    if (its == 10 || its == 20) {
      shift_ += shifts.x;
      for (int i = 1; i <= nn; ++i) A(i, i) -= shifts.x;
      const double s = std::fabs(A(nn, nn - 1)) + std::fabs(A(nn - 1, nn - 2));
      shifts = {0.75 * s, 0.75 * s, -0.4375 * s * s};
    }
    Reflector v;
    const int m = Start(l, nn, shifts, v);
    for (int i = m + 2; i <= nn; ++i) {
      A(i, i - 2) = 0;
      if (i != m + 2) A(i, i - 3) = 0;
    }
    for (int k = m; k <= nn - 1; ++k) Reflect(k, l, m, nn, v);
  }

  struct Shifts {
    double x;
    double y;
    double w;
  };
  struct Reflector {
    double p = 0;
    double q = 0;
    double r = 0;
  };

  // Where the step starts: two small subdiagonal elements in a row; the
  // first column of the shifted product in `v`.
  int Start(int l, int nn, const Shifts& shifts, Reflector& v) {
    int m = nn - 2;
    for (; m >= l; --m) {
      const double z = A(m, m);
      const double r = shifts.x - z;
      const double s = shifts.y - z;
      v = {(r * s - shifts.w) / A(m + 1, m) + A(m, m + 1), A(m + 1, m + 1) - z - r - s,
           A(m + 2, m + 1)};
      const double size = std::fabs(v.p) + std::fabs(v.q) + std::fabs(v.r);
      v = {v.p / size, v.q / size, v.r / size};
      if (m == l) break;
      const double u = std::fabs(A(m, m - 1)) * (std::fabs(v.q) + std::fabs(v.r));
      const double t =
          std::fabs(v.p) * (std::fabs(A(m - 1, m - 1)) + std::fabs(z) + std::fabs(A(m + 1, m + 1)));
      if (u + t == t) break;
    }
    return m;
  }

  // The Householder reflection at column k of the step, on rows and
  // columns of the block l..nn only.
  void Reflect(int k, int l, int m, int nn, Reflector& v) {
    double scale = 1;
    if (k != m) {
      v = {A(k, k - 1), A(k + 1, k - 1), k != nn - 1 ? A(k + 2, k - 1) : 0.0};
      scale = std::fabs(v.p) + std::fabs(v.q) + std::fabs(v.r);
      if (scale != 0) v = {v.p / scale, v.q / scale, v.r / scale};
    }
    const double s = std::copysign(std::sqrt(v.p * v.p + v.q * v.q + v.r * v.r), v.p);
    if (s == 0) return;
    if (k == m) {
      if (l != m) A(k, k - 1) = -A(k, k - 1);
    } else {
      A(k, k - 1) = -s * scale;
    }
    const double p = v.p + s;
    const double x = p / s;
    const double y = v.q / s;
    const double z = v.r / s;
    const double q = v.q / p;
    const double r = v.r / p;
    const bool third = k != nn - 1;
    for (int j = k; j <= nn; ++j) {
      double sum = A(k, j) + q * A(k + 1, j);
      if (third) {
        sum += r * A(k + 2, j);
        A(k + 2, j) -= sum * z;
      }
      A(k + 1, j) -= sum * y;
      A(k, j) -= sum * x;
    }
    for (int i = l; i <= std::min(nn, k + 3); ++i) {
      double sum = x * A(i, k) + y * A(i, k + 1);
      if (third) {
        sum += z * A(i, k + 2);
        A(i, k + 2) -= sum * r;
      }
      A(i, k + 1) -= sum * q;
      A(i, k) -= sum;
    }
  }

  std::vector<double> h_;
  int n_;
  double norm_ = 0;
  double shift_ = 0;  // the exceptional shifts so far
};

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
    std::vector<double> h;
    h.reserve(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < n; ++j) h.push_back(matrix(i, j));
    }
    std::vector<std::complex<double>> found;
    if (HessenbergQr(std::move(h), n).Solve(found) && static_cast<int>(found.size()) == n) {
      roots.insert(roots.end(), found.begin(), found.end());
    } else {
      const Eigen::PolynomialSolver<double, Eigen::Dynamic> solver(polynomial);
      for (const auto& root : solver.roots()) roots.push_back(root);
    }
  }
  return SortedByModulus(std::move(roots));
}

}  // namespace polydiv
