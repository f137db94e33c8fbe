// MemoryPictures: the pictures of polydiv-roots --plot, each noted in the
// run's transcript in its place among the reports, as "picture NAME: TEKST1,
// N roots, stable" (or "not stable"). Graphics that are missing, pictures
// that cannot be stored and a plot directory that cannot be written are
// each one switch.
#pragma once

#include <string>
#include <string_view>

#include "roots/certified_roots.h"
#include "roots/eureka_file.h"
#include "roots_program/roots_program.h"
#include "tests/doubles/platform/transcript_console.h"

namespace polydiv {

class MemoryPictures : public RootsPictures {
 public:
  explicit MemoryPictures(TranscriptConsole& transcript) : transcript_(transcript) {}

  bool Show(std::string_view name, const EurekaFile& file, const CertifiedRoots& roots) override {
    if (!graphics) return false;
    transcript_.Note("picture " + std::string(name) + ": " + file.tekst1 + ", " +
                     std::to_string(roots.roots.size()) + " roots, " +
                     (roots.on_or_inside ? "not stable" : "stable"));
    return true;
  }
  bool StoredEveryPicture() const override { return stored; }
  bool Prepare() override { return prepared; }

  bool graphics = true;  // false: no graphics
  bool stored = true;    // false: a PNG file that could not be created
  bool prepared = true;  // false: POLYDIV_PLOT_DIR cannot be written

 private:
  TranscriptConsole& transcript_;
};

}  // namespace polydiv
