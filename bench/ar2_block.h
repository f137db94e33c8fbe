// The block the plotting benchmarks draw: the AR(2) model 1 / (1 - 0.9B + 0.5B^2),
// complete as the reader leaves it at #RUN.
#pragma once

#include "common/block_state.h"

namespace polydiv {

inline BlockState Ar2Block() {
  BlockState block;
  block.output_name = "ar2";
  block.n[0] = 1.0;
  block.d[0] = 1.0;
  block.d[1] = -0.9;
  block.d[2] = 0.5;
  block.max_n = 0;
  block.max_d = 2;
  block.max_degree = 2;
  block.run_seen = true;
  return block;
}

}  // namespace polydiv
