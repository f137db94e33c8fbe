// FlintOwner: the owner of one of FLINT's or arb's values, which are C
// structures with an init and a clear function of their own. `v` is the
// value as the libraries' functions take it (a one-element array, as their
// fmpz_t, arb_t and the like are).
#pragma once

#include <acb.h>
#include <arb.h>
#include <arf.h>
#include <flint/fmpq.h>
#include <flint/fmpq_poly.h>
#include <flint/fmpz.h>
#include <flint/fmpz_poly.h>
#include <flint/fmpz_poly_factor.h>

namespace polydiv {

template <typename T, void (*Init)(T*), void (*Clear)(T*)>
class FlintOwner {
 public:
  FlintOwner() { Init(v); }
  ~FlintOwner() { Clear(v); }
  FlintOwner(const FlintOwner&) = delete;
  FlintOwner& operator=(const FlintOwner&) = delete;

  T v[1];  // as the libraries take it: x.v where they write x
};

using Fmpz = FlintOwner<fmpz, fmpz_init, fmpz_clear>;
using Fmpq = FlintOwner<fmpq, fmpq_init, fmpq_clear>;
using FmpzPoly = FlintOwner<fmpz_poly_struct, fmpz_poly_init, fmpz_poly_clear>;
using FmpqPoly = FlintOwner<fmpq_poly_struct, fmpq_poly_init, fmpq_poly_clear>;
using PolyFactors =
    FlintOwner<fmpz_poly_factor_struct, fmpz_poly_factor_init, fmpz_poly_factor_clear>;
using Arb = FlintOwner<arb_struct, arb_init, arb_clear>;
using Arf = FlintOwner<arf_struct, arf_init, arf_clear>;
using Acb = FlintOwner<acb_struct, acb_init, acb_clear>;

}  // namespace polydiv
