// A complete block for the tests of the outputs, from its name and the
// coefficients of N and D.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "common/block_state.h"

namespace polydiv {

inline BlockState TestBlock(std::string_view name, const std::vector<double>& n,
                            const std::vector<double>& d) {
  BlockState b;
  b.output_name = name;
  for (std::size_t i = 0; i < n.size(); ++i) b.n[static_cast<int>(i)] = n[i];
  for (std::size_t i = 0; i < d.size(); ++i) b.d[static_cast<int>(i)] = d[i];
  b.max_n = static_cast<std::int16_t>(static_cast<int>(n.size()) - 1);
  b.max_d = static_cast<std::int16_t>(static_cast<int>(d.size()) - 1);
  b.max_degree = std::max(b.max_n, b.max_d);
  b.run_seen = true;
  return b;
}

}  // namespace polydiv
