// The roots of a squarefree integer polynomial isolated in balls and refined,
// precision doubling within the budget, until every figure is settled; the
// side of the unit circle decided exactly where the balls leave it open.
#pragma once

#include <flint/fmpz_poly.h>

#include <complex>
#include <optional>
#include <span>
#include <vector>

#include "roots/settled_root.h"
#include "roots/work_budget.h"

namespace polydiv {

// The roots of a squarefree factor, isolated and refined until every figure
// is settled. `factor_on_or_inside` tells of a root on or inside the circle
// that the single roots' flags may not.
// `start` is the floating-point solver's guess of each root, or empty.
std::optional<std::vector<SettledRoot>> IsolatedRoots(const fmpz_poly_t f,
                                                      bool* factor_on_or_inside, WorkBudget& budget,
                                                      std::span<const std::complex<double>> start);

}  // namespace polydiv
