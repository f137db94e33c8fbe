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
  b.OutputName = name;
  for (std::size_t i = 0; i < n.size(); ++i) b.N[static_cast<int>(i)] = n[i];
  for (std::size_t i = 0; i < d.size(); ++i) b.D[static_cast<int>(i)] = d[i];
  b.MaxN = static_cast<std::int16_t>(static_cast<int>(n.size()) - 1);
  b.MaxD = static_cast<std::int16_t>(static_cast<int>(d.size()) - 1);
  b.MaxDegree = std::max(b.MaxN, b.MaxD);
  b.RunSeen = true;
  return b;
}

}  // namespace polydiv
