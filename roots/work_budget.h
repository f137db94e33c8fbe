// The work the roots of one file may take, and the finest balls it affords.
#pragma once

#include <flint/flint.h>

#include <cmath>

namespace polydiv {

// The bounds of a ball are read to this many bits; finer balls than this
// the budget never affords.
inline constexpr slong kMaxPrecision = slong{1} << 20;

// The work one file may take: Durand-Kerner steps, counted at their cost in
// the polynomial's degree and the precision, never in time, so that a file
// gets the same answer on every machine. The whole budget is about 4 s of
// this machine's time (0.017 us a unit); a file of polydiv's takes a few
// thousandths of it.
class WorkBudget {
 public:
  // Takes the cost of one step for `degree` roots at `prec` bits; false,
  // taking nothing, where less than that is left.
  bool Take(slong degree, slong prec) {
    // A step is about degree^2 products, each of about (limbs + 4)^1.6.
    const double limbs = static_cast<double>(prec) / 64.0;
    const double cost = static_cast<double>(degree * degree) * std::pow(limbs + 4.0, 1.6);
    if (cost > left_) return false;
    left_ -= cost;
    return true;
  }

 private:
  double left_ = 2.4e8;
};

}  // namespace polydiv
