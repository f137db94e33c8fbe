// OffscreenSurface: graphics mode where nobody looks, for a run whose output
// is not a terminal. Opening always succeeds and nothing is shown, so the
// device need not draw at all and a batch run with plots costs what one
// without them does.
#pragma once

#include "plot/surface.h"

namespace polydiv {

class OffscreenSurface : public Surface {
 public:
  bool Open() override { return true; }
  bool WantsPixels() const override { return false; }
  void Show(const Picture&, std::string_view) override {}
  void Close() override {}
};

}  // namespace polydiv
