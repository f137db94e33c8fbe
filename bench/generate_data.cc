// generate_data BLOCKS [SEED]: writes a data file of BLOCKS parameter blocks
// to standard output, the same bytes for the same arguments on every machine.
//
// Each block is a stable model of the kind people fit to time series: D(B) is
// a product of first- and second-order factors whose poles lie inside the
// unit circle, of degree 0 to 20, and N(B) a short numerator. Every block has
// its own output name, two comment texts and CR LF line ends, so a run writes
// one .PRN and one .EKA file per block into a fresh directory.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// splitmix64: small, fast and fixed, so the file does not depend on the
// standard library's generators.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // Uniform in [low, high), on a grid of 2^-53.
  double Uniform(double low, double high) {
    return low + (high - low) * static_cast<double>(Next() >> 11) * 0x1.0p-53;
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

 private:
  std::uint64_t state_;
};

using Polynomial = std::vector<double>;  // entry i the coefficient of B^i

Polynomial Multiply(const Polynomial& a, const Polynomial& b) {
  Polynomial c(a.size() + b.size() - 1, 0.0);
  for (std::size_t i = 0; i < a.size(); ++i) {
    for (std::size_t j = 0; j < b.size(); ++j) c[i + j] += a[i] * b[j];
  }
  return c;
}

// D(B) of the given degree: factors 1 - pB with |p| < 0.9, and
// 1 - 2r cos(w) B + r^2 B^2 for a pair of complex poles of radius r < 0.9.
Polynomial StableDenominator(int degree, Random& random) {
  Polynomial d = {1.0};
  int left = degree;
  while (left > 0) {
    if (left >= 2 && random.Below(2) == 0) {
      double r = random.Uniform(0.3, 0.9);
      double w = random.Uniform(0.2, 2.9);
      d = Multiply(d, {1.0, -2.0 * r * std::cos(w), r * r});
      left -= 2;
    } else {
      d = Multiply(d, {1.0, -random.Uniform(-0.9, 0.9)});
      left -= 1;
    }
  }
  return d;
}

void WriteCoefficients(const char* directive, const Polynomial& p) {
  std::fputs(directive, stdout);
  for (double c : p) {
    // Fixed notation: the data file knows no exponents. No negative zero.
    std::printf(" %.6f", std::fabs(c) < 5e-7 ? 0.0 : c);
  }
  std::fputs("\r\n", stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fputs("usage: generate_data BLOCKS [SEED] > FILE\n", stderr);
    return 2;
  }
  const long blocks = std::strtol(argv[1], nullptr, 10);
  Random random(argc == 3 ? std::strtoull(argv[2], nullptr, 10) : 20240601);
  std::fputs("; Generated models for polydiv's benchmark.\r\n", stdout);
  for (long i = 0; i < blocks; ++i) {
    const int degree_d = random.Below(21);
    const int degree_n = random.Below(std::min(degree_d, 4) + 1);
    Polynomial n(static_cast<std::size_t>(degree_n) + 1);
    n[0] = random.Uniform(0.5, 2.0);
    for (int k = 1; k <= degree_n; ++k) n[static_cast<std::size_t>(k)] = random.Uniform(-1.0, 1.0);
    const Polynomial d = StableDenominator(degree_d, random);

    std::printf("; model %ld\r\n", i + 1);
    std::printf("#OUTPUT=m%06ld\r\n", i + 1);
    std::printf("#TEKST1=Transfer function %ld: N of degree %d, D of degree %d\r\n", i + 1,
                degree_n, degree_d);
    std::printf("#TEKST2=stable, all poles inside the unit circle\r\n");
    WriteCoefficients("#N=", n);
    WriteCoefficients("#D=", d);
    std::fputs("#RUN\r\n", stdout);
  }
  return std::ferror(stdout) != 0 ? 1 : 0;
}
