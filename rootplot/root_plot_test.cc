// The picture of the inverse roots, drawn whole for one model against the
// checked-in golden PNG. After a deliberate change of the picture, run with
// POLYDIV_UPDATE_GOLDEN=1 to write a new golden file, and look at it before
// checking it in.
#include "rootplot/root_plot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/text.h"
#include "common/utf8.h"
#include "painting/png_image.h"
#include "painting/terminal_image.h"
#include "plot/font_8x8.h"
#include "plot/framebuffer_device.h"
#include "plot/palette.h"
#include "tests/doubles/platform/string_console.h"
#include "tests/doubles/plot/test_surface.h"
#include "tests/support/golden_picture.h"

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

  ExpectGoldenPicture(picture, kGoldenPath, "inverse_roots_model.actual.png");
}

// The top row of the picture drawn with `title`: which of its pixels the
// title's glyphs set, and which the credit's.
struct TopRow {
  std::string title;     // the title as drawn
  int title_x = 0;       // where it begins
  std::vector<int> ink;  // for each column, the rows 1..8 with ink, as bits
  std::unique_ptr<Picture> picture;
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
  row.picture = std::move(surface.shown_picture);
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
      {.title = "Kort", .drawn = "Kort"},
      {.title = forty, .drawn = forty},
      {.title = forty + "yyyyy", .drawn = forty + "yyyyy"},  // 45 characters: moved left
      {.title = std::string(64, 'z'), .drawn = std::string(64, 'z')},
      {.title = long_words,
       .drawn = "Tidsforsinkelse p\x86 to perioder og en lang hale af reelle..."},
      // one word: cut inside it
      {.title = std::string(80, 'w'), .drawn = std::string(61, 'w') + "..."},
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

// A title from a data file saved as UTF-8 is drawn in the font's own letters,
// and shown right as text in symbols.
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
  const Painting painting =
      PaintPicture(*row.picture, {.pixels = PixelProtocol::kNone, .colors = TerminalColors::k256},
                   WindowSize{80, 24, 6, 13}, Rendering::kUtf8);
  EXPECT_NE(painting.bytes.find("AR(2) med komplekse r\xC3\xB8"
                                "dder"),
            std::string::npos);
}

// One cell of a painting in symbols: its character and its foreground.
struct ShownCell {
  char32_t character = U' ';
  Rgb fg{0, 0, 0};
};

// The foreground an SGR sequence's parameters set, or `fg` where they set none in direct color.
Rgb ForegroundOf(const std::string& sgr, Rgb fg) {
  if (!sgr.starts_with("38;2;")) return fg;
  int r = 0, g = 0, b = 0;
  std::sscanf(sgr.c_str() + 5, "%d;%d;%d", &r, &g, &b);
  return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)};
}

// The character at `i` of a painting, ASCII or UTF-8 (`?` where the bytes
// are not valid UTF-8); `length` is set to its bytes.
char32_t CharacterAt(const std::string& bytes, std::size_t i, std::size_t& length) {
  if (static_cast<unsigned char>(bytes[i]) < 0x80) {
    length = 1;
    return static_cast<unsigned char>(bytes[i]);
  }
  length = std::max<std::size_t>(Utf8SequenceAt(bytes, i), 1);
  return length > 1 ? Utf8CharacterAt(bytes, i, length) : U'?';
}

// The cells of a painting in direct color, row by row: a small reader of
// the SGR colors and UTF-8 it writes, for the test alone.
std::vector<std::vector<ShownCell>> Cells(const std::string& bytes) {
  std::vector<std::vector<ShownCell>> rows(1);
  Rgb fg{0, 0, 0};
  for (std::size_t i = 0; i < bytes.size();) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte == 0x1B) {
      const std::size_t end = bytes.find('m', i);
      fg = ForegroundOf(bytes.substr(i + 2, end - i - 2), fg);
      i = end + 1;
    } else if (byte == '\n') {
      rows.emplace_back();
      ++i;
    } else {
      std::size_t length = 1;
      rows.back().push_back({.character = CharacterAt(bytes, i, length), .fg = fg});
      i += length;
    }
  }
  return rows;
}

// 1 - B^20 and the root 2 three times: twenty red roots on the circle, one
// green inside it with its multiplicity, in symbols as a plain xterm (6 x 13
// cells) shows them. The circle is a line of line characters round the plane
// with no block symbol; each root one cross in its own cell, in its color;
// the multiplicity beside its cross; the labels where the pixel picture has
// them: the scale above the plane, the axes' names at their ends.
// NOLINTNEXTLINE(readability-function-cognitive-complexity): one census of cells per window
TEST(PlotInverseRoots, InSymbolsEveryRootIsOneCrossOnAContinuousCircle) {
  RootPicture model{"1 - B^20 og (1 - 0.5B)^3", {}, false};
  for (int k = 0; k < 20; ++k) model.roots.push_back({std::polar(1.0, 2 * M_PI * k / 20), false});
  for (int k = 0; k < 3; ++k) model.roots.push_back({2.0, true});
  TestSurface surface;
  FramebufferDevice device(&surface);
  PlotWindow window;
  window.Init();
  StringConsole console;
  ASSERT_TRUE(PlotInverseRoots(model, "", window, device, console));
  const Rgb red = kPalette[kLightRed];
  const Rgb green = kPalette[kLightGreen];
  for (const WindowSize size : {WindowSize{80, 24, 6, 13}, WindowSize{160, 50, 6, 13}}) {
    const Painting painting = PaintPicture(
        *surface.shown_picture, {.pixels = PixelProtocol::kNone, .colors = TerminalColors::kDirect},
        size, Rendering::kUtf8);
    const std::vector<std::vector<ShownCell>> rows = Cells(painting.bytes);
    const std::string name = std::to_string(size.columns);
    int red_crosses = 0;
    int circle = 0;
    std::pair<int, int> green_cross{-1, -1};
    int axis_row = -1;
    int axis_top = -1;
    for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
      for (int x = 0; x < static_cast<int>(rows[static_cast<std::size_t>(y)].size()); ++x) {
        const ShownCell& cell = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
        EXPECT_FALSE(cell.character >= U'\u2580' && cell.character <= U'\u259F')
            << name << ": a block symbol at " << x << ", " << y;
        if (cell.character == U'×' && cell.fg == red) ++red_crosses;
        if (cell.character == U'×' && cell.fg == green) green_cross = {x, y};
        if (cell.fg == kPalette[kLightGray]) {
          ++circle;
          EXPECT_NE(std::u32string_view(U"─│┌┐└┘").find(cell.character), std::u32string_view::npos)
              << name << ": " << x << ", " << y;
        }
        if (cell.character == U'┤' && axis_row < 0) axis_row = y;
        if (cell.character == U'┬' && axis_top < 0) axis_top = y;
      }
    }
    EXPECT_EQ(red_crosses, 20) << name;
    EXPECT_GT(circle, 40) << name;
    ASSERT_GE(green_cross.first, 0) << name;
    bool three = false;
    for (int y = green_cross.second - 1; y <= green_cross.second + 1; ++y) {
      for (int x = green_cross.first - 1; x <= green_cross.first + 1; ++x) {
        three = three ||
                rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)].character == U'3';
      }
    }
    EXPECT_TRUE(three) << name << ": the multiplicity beside its cross";
    const auto text_row = [&](std::u32string_view text) {
      for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
        std::u32string line;
        for (const ShownCell& cell : rows[static_cast<std::size_t>(y)]) line += cell.character;
        if (line.find(text) != std::u32string::npos) return y;
      }
      return -1;
    };
    ASSERT_GE(axis_row, 0) << name;
    ASSERT_GE(axis_top, 0) << name;
    // Skala above the plane, the axes' names at their ends.
    EXPECT_LE(text_row(U"Skala:"), axis_top) << name;
    EXPECT_LE(std::abs(text_row(U"Imagin") - axis_top), 1) << name;
    EXPECT_LE(std::abs(text_row(U"Realdel") - axis_row), 1) << name;
    // The circle is joined: each arm of its line characters meets a line
    // character with an arm back, or a root's cross.
    const auto arms = [](char32_t c) -> std::string_view {
      switch (c) {
        case U'─':
          return "lr";
        case U'│':
          return "ud";
        case U'┌':
          return "rd";
        case U'┐':
          return "ld";
        case U'└':
          return "ru";
        case U'┘':
          return "lu";
        case U'┼':
          return "lrud";
        case U'├':
          return "rud";
        case U'┤':
          return "lud";
        case U'┬':
          return "lrd";
        case U'┴':
          return "lru";
        default:
          return "";
      }
    };
    const auto character = [&](int x, int y) -> char32_t {
      if (y < 0 || y >= static_cast<int>(rows.size())) return U' ';
      const auto& row = rows[static_cast<std::size_t>(y)];
      return x < 0 || x >= static_cast<int>(row.size())
                 ? U' '
                 : row[static_cast<std::size_t>(x)].character;
    };
    for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
      for (int x = 0; x < static_cast<int>(rows[static_cast<std::size_t>(y)].size()); ++x) {
        if (rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)].fg !=
            kPalette[kLightGray])
          continue;
        for (const char arm : arms(character(x, y))) {
          const int nx = x + (arm == 'l' ? -1 : arm == 'r' ? 1 : 0);
          const int ny = y + (arm == 'u' ? -1 : arm == 'd' ? 1 : 0);
          const char back = arm == 'l' ? 'r' : arm == 'r' ? 'l' : arm == 'u' ? 'd' : 'u';
          const char32_t next = character(nx, ny);
          EXPECT_TRUE(next == U'×' || arms(next).find(back) != std::string_view::npos)
              << name << ": the circle breaks off at " << x << ", " << y;
        }
      }
    }
  }
}

// The root 0 and one at 0.1 have inverses beyond the plane; one on the circle.
const RootPicture kUnstable{"", {{0.0, false}, {0.1, false}, {-1.0, false}}, false};

// The captions of kUnstable's picture, drawn in `language`.
std::vector<std::string> UnstableCaptions(Language language) {
  TestSurface surface;
  FramebufferDevice device(&surface);
  PlotWindow window;
  window.Init();
  StringConsole console;
  SetTextLanguage(language);
  const bool shown = PlotInverseRoots(kUnstable, "", window, device, console);
  SetTextLanguage(Language::kDanish);
  std::vector<std::string> texts;
  if (!shown) return texts;
  for (const auto& text : surface.shown_picture->texts) texts.push_back(text.text);
  return texts;
}

// Every caption in the run's language (--english).
TEST(PlotInverseRoots, UnstableRootsOffThePlaneInEitherLanguage) {
  struct Case {
    Language language;
    std::vector<std::string> captions;
  };
  for (const Case& c : std::vector<Case>{
           {.language = Language::kDanish,
    .captions = {"2 uden for billedet", "Skala:0.2500000", "n=3",
                 "ikke stabil: en 1/z p\x86 eller uden for enhedscirklen"}},
           {.language = Language::kEnglish,
           .captions = {"Inverse roots 1/z and the unit circle", "Real part", "Imaginary part",
                        "Scale:0.2500000", "n=3", "not stable: a 1/z on or outside the unit circle",
                        "2 beyond the picture"}},
       }) {
    const std::vector<std::string> texts = UnstableCaptions(c.language);
    ASSERT_FALSE(texts.empty());
    for (const std::string& caption : c.captions) {
      EXPECT_NE(std::find(texts.begin(), texts.end(), caption), texts.end()) << caption;
    }
  }
}

TEST(PlotInverseRoots, NoGraphicsShowsNothing) {
  PlotWindow window;
  window.Init();
  StringConsole console;
  TestSurface none(/*opens=*/false);
  FramebufferDevice no_graphics(&none);
  EXPECT_FALSE(PlotInverseRoots(kUnstable, "x", window, no_graphics, console));
  EXPECT_EQ(none.shown, 0);
}

}  // namespace
}  // namespace polydiv
