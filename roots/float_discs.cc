#include "roots/float_discs.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

namespace polydiv {
namespace {

// The unit roundoff of a double.
constexpr double kUnit = std::numeric_limits<double>::epsilon() / 2;
// Newton steps from the floating-point guess, each followed by a try of the
// proof: two take a guess good to 8 digits, as an ill-conditioned root of
// degree 20 may be, to about 30.
constexpr int kNewtonSteps = 2;
// Aberth's sweeps at most, where Newton's steps do not do (below).
constexpr int kAberthSweeps = 40;

// A double-double: the unevaluated sum hi + lo, |lo| <= ulp(hi) / 2, about
// 106 bits (Dekker; the operations of Joldes, Muller and Popescu, whose
// relative errors are at most 3u^2 for a sum and 7u^2 for a product).
struct Double2 {
  double hi = 0;
  double lo = 0;
};

Double2 FastTwoSum(double a, double b) {
  const double s = a + b;
  return {s, b - (s - a)};
}

Double2 TwoSum(double a, double b) {
  const double s = a + b;
  const double a1 = s - b;
  const double b1 = s - a1;
  return {s, (a - a1) + (b - b1)};
}

Double2 Add(Double2 a, Double2 b) {
  const Double2 s = TwoSum(a.hi, b.hi);
  const Double2 t = TwoSum(a.lo, b.lo);
  Double2 v = FastTwoSum(s.hi, s.lo + t.hi);
  return FastTwoSum(v.hi, v.lo + t.lo);
}

Double2 Negate(Double2 a) { return {-a.hi, -a.lo}; }

Double2 Multiply(Double2 a, Double2 b) {
  const double p = a.hi * b.hi;
  const double e = std::fma(a.hi, b.hi, -p);
  return FastTwoSum(p, e + (a.hi * b.lo + a.lo * b.hi));
}

double Value(Double2 a) { return a.hi + a.lo; }

// A complex number of double-doubles, multiplied in the plain way: each part
// within 2 (7 + 3) u^2 of its value relative to |a||b|, so the product within
// 30 u^2 |a||b|, a sum within 5 u^2 of |a + b|.
struct Complex {
  Double2 re;
  Double2 im;
};

Complex Times(const Complex& a, const Complex& b) {
  return {Add(Multiply(a.re, b.re), Negate(Multiply(a.im, b.im))),
          Add(Multiply(a.re, b.im), Multiply(a.im, b.re))};
}

Complex Plus(const Complex& a, const Complex& b) { return {Add(a.re, b.re), Add(a.im, b.im)}; }

// |a| from above, to a few units of a double.
double ModulusHigh(const Complex& a) {
  return std::hypot(std::fabs(a.re.hi) + std::fabs(a.re.lo),
                    std::fabs(a.im.hi) + std::fabs(a.im.lo)) *
         (1 + 4 * kUnit);
}

// f(z) and f'(z) by Horner's rule, and the sums mu = sum |a_i||z|^i and
// mu' = sum i |a_i||z|^(i-1) from above.
struct Evaluation {
  Complex f;
  Complex d;
  double mu = 0;
  double mu_d = 0;
};

Evaluation Evaluate(std::span<const Double2> a, const Complex& z) {
  const std::size_t n = a.size() - 1;
  const double size = ModulusHigh(z);
  Evaluation e;
  e.f = {a[n], {}};
  e.mu = std::fabs(a[n].hi) * (1 + 2 * kUnit);
  for (std::size_t k = n; k-- > 0;) {
    e.d = Plus(Times(e.d, z), e.f);
    e.f = Plus(Times(e.f, z), {a[k], {}});
    e.mu_d = e.mu_d * size + e.mu;
    e.mu = e.mu * size + std::fabs(a[k].hi) * (1 + 2 * kUnit);
  }
  // mu and mu' are rounded in 2n steps of a double each: raised by that.
  const double raise = 1 + 4 * static_cast<double>(n + 1) * kUnit;
  e.mu *= raise;
  e.mu_d *= raise;
  return e;
}

// A proven disc around z, or nullopt where f'(z) may be 0: n |f(z)| / |f'(z)|
// from an upper bound over a lower one. Each step of Horner's rule errs by
// at most 35 u^2 of the running sum, so the rule for f by 35n u^2 mu and the
// one for f' by 70n u^2 mu'; the bounds taken are three times that, with the
// coefficients' own rounding (4u^2 each) on top.
std::optional<double> ProvenRadius(std::span<const Double2> a, const Complex& z) {
  const std::size_t n = a.size() - 1;
  const Evaluation e = Evaluate(a, z);
  const double u2 = kUnit * kUnit;
  const double steps = static_cast<double>(n + 1);
  const double error_f = (105 * steps + 4) * u2 * e.mu;
  const double error_d = (210 * steps + 4) * u2 * e.mu_d;
  const double f_high = (ModulusHigh(e.f) + error_f) * (1 + 2 * kUnit);
  const double d_low = ModulusHigh(e.d) * (1 - 16 * kUnit) - error_d * (1 + 2 * kUnit);
  if (!(d_low > 0) || !std::isfinite(f_high)) return std::nullopt;
  const double radius = static_cast<double>(n) * f_high / d_low * (1 + 8 * kUnit);
  if (!std::isfinite(radius)) return std::nullopt;
  return radius;
}

// f(z) / f'(z) in double-doubles (z itself where f'(z) is 0): the guess's
// step needs it to about its own size, not to the last bit.
Complex NewtonCorrection(std::span<const Double2> a, const Complex& z) {
  const Evaluation e = Evaluate(a, z);
  // f / f' = f conj(f') / |f'|^2.
  const Complex conj_d{e.d.re, Negate(e.d.im)};
  const Complex top = Times(e.f, conj_d);
  const double norm = Value(Add(Multiply(e.d.re, e.d.re), Multiply(e.d.im, e.d.im)));
  if (!(norm > 0) || !std::isfinite(norm)) return {};
  const auto divide = [norm](Double2 x) {
    const double q = x.hi / norm;
    // One correction step of the quotient, enough for a guess.
    const Double2 back = Multiply({q, 0}, {norm, 0});
    const double r = Value(Add(x, Negate(back)));
    return FastTwoSum(q, r / norm);
  };
  return {divide(top.re), divide(top.im)};
}

// One Newton step in double-doubles, which takes a guess good to a double
// close to twice as many digits; the disc proves whatever it gives.
Complex NewtonStep(std::span<const Double2> a, const Complex& z) {
  const Complex w = NewtonCorrection(a, z);
  return {Add(z.re, Negate(w.re)), Add(z.im, Negate(w.im))};
}

struct Disc {
  Complex centre;
  double radius = 0;
};

bool Apart(const Disc& a, const Disc& b) {
  const Complex difference{Add(a.centre.re, Negate(b.centre.re)),
                           Add(a.centre.im, Negate(b.centre.im))};
  const double distance = ModulusHigh(difference) * (1 - 16 * kUnit);
  return distance > (a.radius + b.radius) * (1 + 2 * kUnit);
}

double Down(double x) { return std::nextafter(x, -std::numeric_limits<double>::infinity()); }
double Up(double x) { return std::nextafter(x, std::numeric_limits<double>::infinity()); }

// The figure a double rounds to, ties away from zero, from its 17
// significant digits (to_chars rounds them correctly from the exact binary
// value). Rounding those again to 10 is exact unless their 11th to 17th
// digits are 5000000: a value above that midpoint has a text above it and
// one below a text below. So that case, a tie or too near one to tell,
// is left open.
std::optional<RootFigure> FigureOfDouble(double x) {
  if (x == 0 || !std::isfinite(x)) return std::nullopt;
  char text[40];
  const auto end = std::to_chars(text, text + sizeof text, x, std::chars_format::scientific, 16);
  const std::string_view shown(text, static_cast<std::size_t>(end.ptr - text));
  RootFigure figure;
  figure.negative = shown.front() == '-';
  const std::size_t start = figure.negative ? 1 : 0;
  // d.dddddddddddddddde+xx: digit k (k >= 2) at start + k.
  const std::string_view rest = shown.substr(start + 11, 7);
  if (rest == "5000000") return std::nullopt;
  figure.digits = shown[start] - '0';
  for (std::size_t k = 2; k <= 10; ++k)
    figure.digits = figure.digits * 10 + (shown[start + k] - '0');
  const std::size_t e = shown.find('e');
  int exponent = 0;
  std::from_chars(shown.data() + e + (shown[e + 1] == '+' ? 2 : 1), shown.data() + shown.size(),
                  exponent);
  figure.exponent = exponent;
  if (rest > "5000000" && ++figure.digits == RootFigure::kHigh) {
    figure.digits = RootFigure::kLow;
    ++figure.exponent;
  }
  return figure;
}

struct Interval {
  double low;
  double high;
};

// The values x - r and x + r of a double-double x, a lower and an upper
// bound as doubles: each of the two roundings errs by at most u of the
// result, and 4u of the whole covers both.
Interval Around(Double2 x, double r) {
  const double slack = 4 * kUnit * (std::fabs(x.hi) + std::fabs(x.lo) + r);
  return {Down(x.hi + (x.lo - r) - slack), Up(x.hi + (x.lo + r) + slack)};
}

// The real part, the imaginary part and the modulus of the points of a disc.
std::optional<FloatSettledRoot> SettleDisc(const Disc& disc, bool real) {
  const double r = disc.radius;
  const Complex& c = disc.centre;
  FloatSettledRoot root;
  const Interval re = Around(c.re, r);
  const auto re_figure = FigureOfInterval(re.low, re.high);
  if (!re_figure) return std::nullopt;
  root.real = *re_figure;
  Interval modulus{};
  if (real) {
    modulus = re.low > 0 ? re : Interval{-re.high, -re.low};
  } else {
    const Interval im = Around(c.im, r);
    const auto im_figure = FigureOfInterval(im.low, im.high);
    if (!im_figure) return std::nullopt;
    root.imaginary = *im_figure;
    // |c| to within a few units of a double.
    const double h = std::hypot(Value(c.re), Value(c.im));
    modulus = {(h - r) * (1 - 8 * kUnit), (h + r) * (1 + 8 * kUnit)};
  }
  const auto m = FigureOfInterval(modulus.low, modulus.high);
  if (!m) return std::nullopt;
  root.modulus = *m;
  if (modulus.low > 1) {
    root.outside = true;
  } else if (!(modulus.high < 1)) {
    return std::nullopt;
  }
  return root;
}

bool AllApart(const std::vector<Disc>& discs) {
  for (std::size_t i = 0; i < discs.size(); ++i) {
    for (std::size_t j = i + 1; j < discs.size(); ++j) {
      if (!Apart(discs[i], discs[j])) return false;
    }
  }
  return true;
}

// Where Newton's steps alone do not give discs apart (a cluster, where the
// solver's guesses are good to half a double or less), Aberth's steps on
// all roots at once: each root's Newton step w = f/f' becomes
// w / (1 - w S), S the sum of 1/(z - z_j) over the other roots, which keeps
// the guesses of a cluster apart and converges fast. S is worked out in
// doubles: it only steers.
// Aberth's step for root i: its new place, and the step's size relative
// to the root's; nullopt where the step is not finite.
std::optional<std::pair<Complex, double>> AberthStep(std::span<const Double2> a,
                                                     const std::vector<Complex>& z, std::size_t i) {
  const Complex newton = NewtonCorrection(a, z[i]);
  const std::complex<double> w(Value(newton.re), Value(newton.im));
  const std::complex<double> at(Value(z[i].re), Value(z[i].im));
  std::complex<double> sum = 0;
  for (std::size_t j = 0; j < z.size(); ++j) {
    if (j != i) sum += 1.0 / (at - std::complex<double>(Value(z[j].re), Value(z[j].im)));
  }
  const std::complex<double> scale = 1.0 / (1.0 - w * sum);
  if (!std::isfinite(scale.real()) || !std::isfinite(scale.imag())) return std::nullopt;
  // w times the scale, the product in double-doubles for w's digits.
  const Complex step = Times(newton, {{scale.real(), 0}, {scale.imag(), 0}});
  return std::pair{Complex{Add(z[i].re, Negate(step.re)), Add(z[i].im, Negate(step.im))},
                   std::abs(w * scale) / std::max(std::abs(at), 1e-300)};
}

void AberthSteps(std::span<const Double2> a, std::vector<Complex>& z, std::size_t real_count) {
  const std::size_t n = z.size();
  std::vector<Complex> next(n);
  double last = 0;
  for (int sweep = 0; sweep < kAberthSweeps; ++sweep) {
    double largest = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const auto step = AberthStep(a, z, i);
      if (!step) return;
      next[i] = step->first;
      largest = std::max(largest, step->second);
    }
    // A real guess stays on the axis, a pair's second the mirror of its first.
    for (std::size_t i = 0; i < n; ++i) {
      if (i < real_count) next[i].im = {};
      if (i >= real_count && (i - real_count) % 2 == 1) {
        next[i] = {next[i - 1].re, Negate(next[i - 1].im)};
      }
    }
    z.swap(next);
    // Converged, or at the noise of the arithmetic, where the steps no
    // longer shrink.
    if (largest < 0x1p-100 || (sweep > 2 && largest > last / 2)) return;
    last = largest;
  }
}

// The proven discs around the guesses `z` (the real ones first, then each
// upper one and its conjugate) and the roots they settle.
std::optional<std::vector<FloatSettledRoot>> Prove(std::span<const Double2> a,
                                                   const std::vector<Complex>& z,
                                                   std::size_t real_count) {
  std::vector<Disc> discs;
  for (std::size_t i = 0; i < z.size(); ++i) {
    if (i >= real_count && (i - real_count) % 2 == 1) {
      discs.push_back({{z[i - 1].re, Negate(z[i - 1].im)}, discs.back().radius});
      continue;
    }
    const auto r = ProvenRadius(a, z[i]);
    if (!r) return std::nullopt;
    discs.push_back({z[i], *r});
  }
  // Apart, the n discs hold one root each; one centred on the axis is its
  // own mirror image, so its root is real.
  if (!AllApart(discs)) return std::nullopt;
  std::vector<FloatSettledRoot> settled;
  for (std::size_t i = 0; i < discs.size(); ++i) {
    const auto root = SettleDisc(discs[i], i < real_count);
    if (!root) return std::nullopt;
    settled.push_back(*root);
  }
  return settled;
}

}  // namespace

std::optional<RootFigure> FigureOfInterval(double low, double high) {
  if (!(low <= high) || (low <= 0 && high >= 0)) return std::nullopt;
  const auto a = FigureOfDouble(low);
  const auto b = FigureOfDouble(high);
  if (!a || !b || !(*a == *b)) return std::nullopt;
  return a;
}

std::optional<std::vector<FloatSettledRoot>> ConfirmInDoubles(
    std::span<const double> high, std::span<const double> low, std::span<const double> real,
    std::span<const std::complex<double>> upper) {
  if (high.size() < 2 || high.size() != low.size() || high.back() == 0) return std::nullopt;
  std::vector<Double2> a(high.size());
  for (std::size_t i = 0; i < a.size(); ++i) a[i] = FastTwoSum(high[i], low[i]);
  std::vector<Complex> guesses;
  for (const double x : real) guesses.push_back({{x, 0}, {}});
  for (const auto& z : upper) {
    guesses.push_back({{z.real(), 0}, {z.imag(), 0}});
    guesses.push_back({{z.real(), 0}, {-z.imag(), 0}});
  }
  if (guesses.size() != a.size() - 1) return std::nullopt;
  // Newton's steps first, each root on its own: one is enough for most
  // files, a second for an ill-conditioned root.
  std::vector<Complex> z = guesses;
  for (int step = 0; step < kNewtonSteps; ++step) {
    for (std::size_t i = 0; i < z.size(); ++i) {
      z[i] = NewtonStep(a, z[i]);
      if (i < real.size()) z[i].im = {};
    }
    if (auto settled = Prove(a, z, real.size())) return settled;
  }
  // Equal guesses (a cluster the solver did not split) are moved apart
  // along the axis, a real one staying real.
  for (std::size_t i = 0; i < guesses.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      if (guesses[j].re.hi == guesses[i].re.hi && guesses[j].im.hi == guesses[i].im.hi) {
        guesses[i].re.hi += 1e-9 * static_cast<double>(i + 1) * (1 + std::fabs(guesses[i].re.hi));
      }
    }
  }
  AberthSteps(a, guesses, real.size());
  return Prove(a, guesses, real.size());
}

}  // namespace polydiv
