// The isolation of the roots of an integer polynomial in arb's balls: one
// level of precision at a time, from a start or from the last level's balls.
#pragma once

#include <acb.h>
#include <flint/fmpz_poly.h>

#include <complex>
#include <span>

#include "roots/work_budget.h"

namespace polydiv {

enum class Isolation { kIsolated, kOpen, kNoBudget };

// One level of the isolation of the roots of the squarefree f at `prec`:
// Durand-Kerner steps from the last level's `roots` (from scratch at the
// first), then a proven disc around each. kIsolated when each root has a
// disc of its own, the real ones shown real (imaginary part exactly 0).
// The steps go on until their corrections are far below the precision: a
// cluster of roots closes in at about a bit a step, and steps that stop
// sooner would leave it unresolved at every level.
// `start`, where given, is the floating-point solver's guess of every root.
Isolation Isolate(acb_ptr roots, const fmpz_poly_t f, slong prec, bool first, WorkBudget& budget,
                  std::span<const std::complex<double>> start = {});

}  // namespace polydiv
