// The picture of the inverse roots, drawn whole for one model against the
// checked-in golden PNG. After a deliberate change of the picture, run with
// POLYDIV_UPDATE_GOLDEN=1 to write a new golden file, and look at it before
// checking it in.
#include "rootplot/root_plot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plot/font_8x8.h"
#include "plot/framebuffer_device.h"
#include "plot/palette.h"
#include "plot/surface/png_image.h"
#include "tests/doubles/platform/string_console.h"
#include "tests/doubles/plot/test_surface.h"

namespace polydiv {
namespace {

const std::string kGoldenPath =
    std::string(POLYDIV_SOURCE_DIR) + "/rootplot/testdata/inverse_roots_model.png";

// D(B) = (1 - 1.2B + 0.5B^2)(1 - 0.5B)^2: the roots 1.2 +- 0.748i and 2
// twice, so the inverse roots 0.6 -+ 0.374i and 0.5, twice: stable.
RootPicture Model() {
  const std::complex<double> pair(1.2, 0.7483314773547883);
  return {
      "AR(4) med r\x9B"
      "dder i par",
      {{pair, true}, {std::conj(pair), true}, {2.0, true}, {2.0, true}},
      true};
}

TEST(PlotInverseRoots, TheWholePictureOfAModel) {
  TestSurface surface;
  FramebufferDevice device(&surface);
  PlotWindow window;
  window.Init();
  StringConsole console;  // the end of input ends the wait for Enter
  ASSERT_TRUE(PlotInverseRoots(Model(), "ar4", window, device, console));
  EXPECT_EQ(surface.shown, 1);
  EXPECT_EQ(surface.closed, 1);
  EXPECT_EQ(surface.shown_name, "ar4");
  ASSERT_NE(surface.shown_picture, nullptr);
  const Picture& picture = *surface.shown_picture;
  // The captions are kept as text too, for a rendering in characters.
  std::vector<std::string> texts;
  for (const auto& text : picture.texts) texts.push_back(text.text);
  for (const char* caption : {"AR(4) med r\x9B"
                              "dder i par",
                              "Realdel", "Imagin\x91rdel", "Skala:0.2500000", "n=4",
                              "stabil: alle 1/z inden for enhedscirklen", "2"}) {
    EXPECT_NE(std::find(texts.begin(), texts.end(), caption), texts.end()) << caption;
  }

  const char* update = std::getenv("POLYDIV_UPDATE_GOLDEN");
  if (update != nullptr && std::string_view(update) == "1") {
    ASSERT_TRUE(WritePng(picture, kGoldenPath)) << kGoldenPath;
    GTEST_SKIP() << "wrote " << kGoldenPath;
  }
  std::optional<Picture> golden = ReadPng(kGoldenPath);
  ASSERT_TRUE(golden.has_value()) << "cannot read " << kGoldenPath;
  int differing = 0;
  for (int y = 0; y < Picture::kHeight; ++y) {
    for (int x = 0; x < Picture::kWidth; ++x) {
      if (picture.at(x, y) != golden->at(x, y) && ++differing <= 10) {
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << int{picture.at(x, y)}
                      << ", golden " << int{golden->at(x, y)};
      }
    }
  }
  if (differing > 0) {
    std::string actual = ::testing::TempDir() + "inverse_roots_model.actual.png";
    WritePng(picture, actual);
    ADD_FAILURE() << differing << " pixels differ; the picture drawn is in " << actual;
  }
}

// The top row of the picture drawn with `title`: which of its pixels the
// title's glyphs set, and which the credit's.
struct TopRow {
  std::string title;     // the title as drawn
  int title_x = 0;       // where it begins
  std::vector<int> ink;  // for each column, the rows 1..8 with ink, as bits
};

TopRow DrawTitle(const std::string& title) {
  TestSurface surface;
  FramebufferDevice device(&surface);
  PlotWindow window;
  window.Init();
  StringConsole console;
  EXPECT_TRUE(PlotInverseRoots({title, {{2.0, true}}, true}, "", window, device, console));
  TopRow row;
  for (const auto& text : surface.shown_picture->texts) {
    if (text.y == 1 && text.text != kCreditLine) {
      row.title = text.text;
      row.title_x = text.x;
    }
  }
  for (int x = 0; x < Picture::kWidth; ++x) {
    int bits = 0;
    for (int y = 1; y < 9; ++y) bits |= surface.shown_picture->at(x, y) != kBlack ? 1 << y : 0;
    row.ink.push_back(bits);
  }
  return row;
}

// The pixels `text` sets from column `x` on, in the form of TopRow::ink.
std::vector<int> Glyphs(std::string_view text, int x) {
  std::vector<int> ink(Picture::kWidth, 0);
  BlitText(text, x, 1, [&](int px, int py, bool set) {
    if (set && px >= 0 && px < Picture::kWidth) ink[static_cast<std::size_t>(px)] |= 1 << py;
  });
  return ink;
}

// A title of any length stands on the top row beside the credit, which keeps
// every pixel of its own and a blank glyph before it: a title that does not
// fit there moves left, and one too long even at the margin keeps its whole
// words that fit.
TEST(PlotInverseRoots, ALongTitleNeverRunsIntoTheCredit) {
  const int credit_x = 640 - 8 * static_cast<int>(kCreditLine.size()) - 22;
  const std::string forty(40, 'x');
  const std::string long_words =
      "Tidsforsinkelse p\x86 to perioder og en lang hale af reelle r\x9B"
      "dder, det hele i en model";
  const struct {
    std::string title;
    std::string drawn;
  } cases[] = {
      {"Kort", "Kort"},
      {forty, forty},
      {forty + "yyyyy", forty + "yyyyy"},  // 45 characters: moved left
      {std::string(64, 'z'), std::string(64, 'z')},
      {long_words, "Tidsforsinkelse p\x86 to perioder og en lang hale af reelle..."},
      {std::string(80, 'w'), std::string(61, 'w') + "..."},  // one word: cut inside it
  };
  const std::vector<int> credit = Glyphs(kCreditLine, credit_x);
  for (const auto& c : cases) {
    const TopRow row = DrawTitle(c.title);
    EXPECT_EQ(row.title, c.drawn) << c.title;
    const std::vector<int> title = Glyphs(row.title, row.title_x);
    for (int x = 0; x < Picture::kWidth; ++x) {
      const auto at = static_cast<std::size_t>(x);
      const int expected = x >= credit_x - 8 ? credit[at] : title[at];
      ASSERT_EQ(row.ink[at], expected) << c.title << ": column " << x;
    }
    EXPECT_GE(row.title_x, 8) << c.title;
  }
}

// A title from a data file saved as UTF-8 is drawn in the font's own letters.
TEST(PlotInverseRoots, AUtf8TitleIsDrawnInCodePage865) {
  const TopRow row = DrawTitle(
      "AR(2) med komplekse r\xC3\xB8"
      "dder");
  EXPECT_EQ(row.title,
            "AR(2) med komplekse r\x9B"
            "dder");
  const std::vector<int> expected = Glyphs(row.title, row.title_x);
  for (int x = 0; x < 500; ++x) {
    EXPECT_EQ(row.ink[static_cast<std::size_t>(x)], expected[static_cast<std::size_t>(x)]) << x;
  }
}

TEST(PlotInverseRoots, UnstableRootsOffThePlaneAndNoGraphics) {
  TestSurface surface;
  FramebufferDevice device(&surface);
  PlotWindow window;
  window.Init();
  StringConsole console;
  // The root 0 and one at 0.1 have inverses beyond the plane; one on the circle.
  const RootPicture picture{"", {{0.0, false}, {0.1, false}, {-1.0, false}}, false};
  ASSERT_TRUE(PlotInverseRoots(picture, "", window, device, console));
  std::vector<std::string> texts;
  for (const auto& text : surface.shown_picture->texts) texts.push_back(text.text);
  for (const char* caption : {"2 uden for billedet", "Skala:0.2500000", "n=3",
                              "ikke stabil: en 1/z p\x86 eller uden for enhedscirklen"}) {
    EXPECT_NE(std::find(texts.begin(), texts.end(), caption), texts.end()) << caption;
  }

  TestSurface none(/*opens=*/false);
  FramebufferDevice no_graphics(&none);
  EXPECT_FALSE(PlotInverseRoots(picture, "x", window, no_graphics, console));
  EXPECT_EQ(none.shown, 0);
}

}  // namespace
}  // namespace polydiv
