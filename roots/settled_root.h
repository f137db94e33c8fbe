// A root of a factor with its three figures settled, and its side of the
// unit circle where that is known.
#pragma once

#include "roots/root_figure.h"

namespace polydiv {

// Where a root lies against the unit circle.
enum class CircleSide { kOutside, kOnOrInside, kOpen };

// One root with its figures settled.
struct SettledRoot {
  RootFigure real;
  RootFigure imaginary;
  RootFigure modulus;
  // kOpen where the ball around the root still holds a point of the circle.
  CircleSide side = CircleSide::kOpen;
};

}  // namespace polydiv
