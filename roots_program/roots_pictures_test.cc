// The picture against the report: each model is solved, reported and drawn,
// and every cross found in the pixels must stand at 1/z of a root the report
// lists, in its colour, and every root the report lists must have its cross.
#include "roots_program/roots_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <string>
#include <variant>
#include <vector>

#include "plot/framebuffer_device.h"
#include "plot/palette.h"
#include "roots/certified_roots.h"
#include "roots/eureka_file.h"
#include "roots/roots_report.h"
#include "tests/doubles/platform/string_console.h"
#include "tests/doubles/plot/test_surface.h"

namespace polydiv {
namespace {

// A .EKA file of D(B) with the coefficients D[0], D[1], ... as given.
std::string EurekaFileOf(const std::vector<std::string>& d) {
  std::string text = "; \r\n; \r\n; fil:m.EKA\r\n\r\n$ COMPLEX = YES\r\nP(x) := Poly(x";
  // Three coefficients give "Poly(x, a, b, c)". The names are single letters, so this form serves
  // at most 26 coefficients.
  for (std::size_t i = 0; i < d.size(); ++i) text += std::string(", ") + static_cast<char>('a' + i);
  text += ")\r\n";
  for (std::size_t i = 0; i < d.size(); ++i) {
    // The letters run against the index, since a belongs to the highest power: for {"1", "-1.2",
    // "0.5"} the lines are c = 1, b = -1.2 and a = 0.5.
    text += std::string(1, static_cast<char>('a' + d.size() - 1 - i)) + " = " + d[i] + "\r\n";
  }
  return text;
}

struct ReportedRoot {
  std::complex<double> z;
  bool outside = false;
};

// The roots as the report's lines print them.
std::vector<ReportedRoot> RootsOfReport(const std::vector<std::string>& lines) {
  std::vector<ReportedRoot> roots;
  const auto header = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("Realdel") != std::string::npos;
  });
  // A root line is three columns of 16 with a blank between them, so it has 50 bytes and its
  // columns start at 0, 17 and 34. The verdict that follows is longer and ends the list.
  for (auto it = header + 1; it != lines.end() && it->size() == 50; ++it) {
    const double re = std::strtod(it->substr(0, 16).c_str(), nullptr);
    const double im = std::strtod(it->substr(17, 16).c_str(), nullptr);
    const double modulus = std::strtod(it->substr(34, 16).c_str(), nullptr);
    // The side is read from the printed modulus, which is enough because no model here has a root
    // so near the circle that it would print as 1.
    roots.push_back({.z = {re, im}, .outside = modulus > 1.0});
  }
  return roots;
}

struct Cross {
  int x = 0;
  int y = 0;
  std::uint8_t color = 0;
};

// The centres of the crosses: a pixel whose four diagonal arms of three
// pixels each have its own colour, green or red.
std::vector<Cross> CrossesIn(const Picture& picture) {
  std::vector<Cross> crosses;
  // The margin of three keeps the arms inside the picture: at x = 3 the left arms reach column 0,
  // and at kWidth - 4 the right ones reach the last column.
  for (int y = 3; y < Picture::kHeight - 3; ++y) {
    for (int x = 3; x < Picture::kWidth - 3; ++x) {
      const std::uint8_t color = picture.at(x, y);
      if (color != kLightGreen && color != kLightRed) continue;
      bool whole = true;
      // In a cross standing alone, a pixel on an arm has its colour along one diagonal only and is
      // turned down at k = 1, so the cross is counted once, at its centre.
      for (int k = 1; k <= 3 && whole; ++k) {
        whole = picture.at(x + k, y + k) == color && picture.at(x - k, y - k) == color &&
                picture.at(x + k, y - k) == color && picture.at(x - k, y + k) == color;
      }
      if (whole) crosses.push_back({.x = x, .y = y, .color = color});
    }
  }
  return crosses;
}

// The unit circle, light grey: its centre and its radius in pixels.
struct Circle {
  double x = 0;
  double y = 0;
  double radius = 0;
};

Circle CircleIn(const Picture& picture) {
  // The bounds start beyond the opposite edges, so the first light grey pixel replaces them all.
  // The method relies on the circle being the only thing drawn in that colour.
  int left = Picture::kWidth;
  int right = -1;
  int top = Picture::kHeight;
  int bottom = -1;
  for (int y = 0; y < Picture::kHeight; ++y) {
    for (int x = 0; x < Picture::kWidth; ++x) {
      if (picture.at(x, y) != kLightGray) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  // Halves are kept: columns 100 to 301 give the centre 200.5 and the radius 100.5. The radius
  // comes from the width alone and serves both axes in the test below.
  return {.x = (left + right) / 2.0, .y = (top + bottom) / 2.0, .radius = (right - left) / 2.0};
}

struct Model {
  const char* what;
  std::vector<std::string> d;  // D[0], D[1], ...
};

TEST(RootsPicture, EveryCrossStandsAtTheInverseOfARootTheReportShows) {
  // Every model has D[0] = 1, so 0 is never a root and 1/z exists. Both colours occur: 1 + 2B has
  // its root at -0.5, inside the circle, and its cross is red at -2, while 1 + 3B + B^2 has one
  // root on each side.
  const Model models[] = {
      {.what = "a negative root twice: (1 + 0.8B)^2", .d = {"1", "1.6", "0.64"}},
      {.what = "a negative linear factor beside a double root: (1 + 0.8B)(1 - 0.5B)^2",
       .d = {"1", "-0.2", "-0.55", "0.2"}},
      {.what = "a negative linear factor alone: 1 + 2B", .d = {"1", "2"}},
      {.what = "a pair on the right: 1 - 1.2B + 0.5B^2", .d = {"1", "-1.2", "0.5"}},
      {.what = "a pair on the left: 1 + 1.2B + 0.5B^2", .d = {"1", "1.2", "0.5"}},
      {.what = "two negative irrational roots: 1 + 3B + B^2", .d = {"1", "3", "1"}},
      {.what = "a pair inside the circle and a positive root: (1 - 0.9B)(1 + 0.5B + 2B^2)",
       .d = {"1", "-0.4", "1.55", "-1.8"}},
      {.what = "a negative and a positive root: 1 - 0.3B - 0.1B^2 ((1 - 0.5B)(1 + 0.2B))",
       .d = {"1", "-0.3", "-0.1"}},
  };
  for (const Model& model : models) {
    SCOPED_TRACE(model.what);
    const auto parsed = ParseEurekaFile(EurekaFileOf(model.d));
    ASSERT_TRUE(std::holds_alternative<EurekaFile>(parsed));
    const EurekaFile& file = std::get<EurekaFile>(parsed);
    const auto roots = SolveCertified(file.exact);
    ASSERT_TRUE(roots.has_value());
    const auto reported = RootsOfReport(RootReport("m.EKA", file, *roots));
    // A double root is listed twice, so the count is the degree: two lines for {"1", "1.6",
    // "0.64"}. It also shows that RootsOfReport missed no line.
    ASSERT_EQ(reported.size(), model.d.size() - 1);

    // Made anew for each model, so that the picture examined below cannot be one left by the model
    // before.
    TestSurface surface;
    FramebufferDevice device(&surface);
    PlotWindow window;
    window.Init();
    StringConsole console;
    ASSERT_TRUE(PlotInverseRoots(PictureOfRoots(file, *roots), "m", window, device, console));
    ASSERT_NE(surface.shown_picture, nullptr);
    // The picture is reached through the surface, which must outlive the checks on it.
    const Picture& picture = *surface.shown_picture;
    const Circle circle = CircleIn(picture);
    const std::vector<Cross> crosses = CrossesIn(picture);

    // Within two pixels: the scale is the circle's radius, itself rounded.
    const auto at = [&circle](std::complex<double> z) {
      // The root -1.25 has the inverse -0.8 and belongs 0.8 radii to the left of the centre. The
      // imaginary part is subtracted because pixel rows count downwards.
      const std::complex<double> w = 1.0 / z;
      return std::complex<double>(circle.x + w.real() * circle.radius,
                                  circle.y - w.imag() * circle.radius);
    };
    for (const ReportedRoot& root : reported) {
      const auto where = at(root.z);
      const auto found = std::find_if(crosses.begin(), crosses.end(), [&](const Cross& c) {
        return std::abs(std::complex<double>(c.x, c.y) - where) <= 2.0;
      });
      // A missing cross is noted and the other roots are still checked; going on also keeps the
      // end iterator from being read.
      if (found == crosses.end()) {
        ADD_FAILURE() << "no cross at 1/z of " << root.z << ", pixel " << where;
        continue;
      }
      EXPECT_EQ(found->color, root.outside ? kLightGreen : kLightRed) << root.z;
    }
    // The other direction catches a cross drawn where no root is, such as one mirrored to the
    // wrong side. The numbers of crosses and roots are not compared, since the two lines of a
    // double root share one cross.
    for (const Cross& cross : crosses) {
      const bool shown = std::any_of(reported.begin(), reported.end(), [&](const ReportedRoot& r) {
        return std::abs(std::complex<double>(cross.x, cross.y) - at(r.z)) <= 2.0;
      });
      EXPECT_TRUE(shown) << "a cross at (" << cross.x << ", " << cross.y
                         << ") that is no root of the report";
    }
  }
}

}  // namespace
}  // namespace polydiv
