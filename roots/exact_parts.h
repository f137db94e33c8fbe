// The exact test of whether a root's part (real, imaginary, modulus) is
// exactly a given rational, for a figure that the balls leave at a rounding
// boundary: the points of a curve where the polynomial is 0, found exactly.
#pragma once

#include <acb.h>
#include <flint/fmpq.h>
#include <flint/fmpz_poly.h>

#include "roots/work_budget.h"

namespace polydiv {

enum class RootPart { kReal, kImaginary, kModulus };

enum class PartMatch { kYes, kNo, kUnknown };

// Whether root j of f has the part exactly t; `roots` are the disjoint
// boxes of all roots of f, each holding one. The points of the part's curve
// where f is 0 are found exactly (as the real roots of a gcd over the
// rationals); each is a root of f, so it lies in one of the boxes, and
// worked out finely enough it meets that box alone.
PartMatch HasPartExactly(const fmpz_poly_t f, acb_srcptr roots, slong j, RootPart part,
                         const fmpq_t t, slong prec, WorkBudget& budget);

}  // namespace polydiv
