// FlintOwner: the owner of one of FLINT's or arb's values, which are C
// structures with an init and a clear function of their own. `v` is the
// value as the libraries' functions take it (a one-element array, as their
// fmpz_t, arb_t and the like are). FLINT declares many of these functions
// static inline, so each file has an owner type of its own: values pass
// between files as the libraries' types (fmpz_t, const acb_struct*), never
// as owners.
#pragma once

#include <acb.h>
#include <arb.h>
#include <arf.h>
#include <flint/fmpq.h>
#include <flint/fmpq_poly.h>
#include <flint/fmpz.h>
#include <flint/fmpz_poly.h>
#include <flint/fmpz_poly_factor.h>

#include <algorithm>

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

// The values of a vector of acb's, `size` of them.
class AcbVector {
 public:
  explicit AcbVector(slong size) : size_(size), v_(_acb_vec_init(std::max<slong>(size, 1))) {}
  ~AcbVector() { _acb_vec_clear(v_, std::max<slong>(size_, 1)); }
  AcbVector(const AcbVector&) = delete;
  AcbVector& operator=(const AcbVector&) = delete;
  acb_ptr get() const { return v_; }
  acb_ptr operator+(slong i) const { return v_ + i; }

 private:
  slong size_;
  acb_ptr v_;
};

}  // namespace polydiv
