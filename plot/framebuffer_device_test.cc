/*
 * Checks the framebuffer device by drawing on it and comparing the lit pixels, the kept texts and
 * the per-color marks with values worked out by hand or from the font. The fixture brings each of
 * its tests to the state after a successful InitGraph: every pixel 0, both colors white and the
 * operation counter at zero. Its test surface counts openings, showings and closings, which tells
 * whether a call got past the device's open and draws flags. Tests of a missing, refusing or
 * uninterested surface build their own device, because the fixture insists on a GraphResult of
 * success.
 */
#include "plot/framebuffer_device.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "plot/font_8x8.h"
#include "tests/doubles/plot/test_surface.h"

namespace polydiv {
namespace {

using Pixels = std::set<std::pair<int, int>>;

// The pixels that are not background, as (x, y).
Pixels Lit(const Picture& picture) {
  Pixels lit;
  for (int y = 0; y < Picture::kHeight; ++y) {
    for (int x = 0; x < Picture::kWidth; ++x) {
      // Something drawn in color 0 does not show up here, so tests that look for lit pixels draw
      // in another color.
      if (picture.at(x, y) != 0) lit.insert({x, y});
    }
  }
  return lit;
}

class FramebufferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::int16_t driver = kDetect;
    // Differs from kFramebufferMode, so the check below fails unless InitGraph writes the mode.
    std::int16_t mode = -1;
    device_->InitGraph(driver, mode, "");
    // A fatal failure in SetUp keeps the test body from running on a device that never opened.
    ASSERT_EQ(device_->GraphResult(), kGraphicsOk);
    EXPECT_EQ(driver, kFramebufferDriver);
    EXPECT_EQ(mode, kFramebufferMode);
  }

  // A second device for drawing the same thing another way.
  std::unique_ptr<FramebufferDevice> OtherDevice() {
    auto other = std::make_unique<FramebufferDevice>(&surface_);
    std::int16_t driver = kDetect;
    std::int16_t mode = 0;
    // Opens the shared surface once more, so surface_.opened goes up; the picture of device_ stays
    // as it was, since each device has its own.
    other->InitGraph(driver, mode, "");
    return other;
  }

  Pixels Lit() const { return polydiv::Lit(device_->picture()); }

  TestSurface surface_;
  // Declared after surface_, so it is built later and destroyed earlier than the surface it points
  // to.
  std::unique_ptr<FramebufferDevice> device_ = std::make_unique<FramebufferDevice>(&surface_);
};

TEST_F(FramebufferTest, InitGraphOpensTheSurfaceAndClearsTheScreen) {
  EXPECT_EQ(surface_.opened, 1);
  // Lights the whole screen in the white that InitGraph sets, so an empty set afterwards proves
  // the second InitGraph cleared it.
  device_->Bar(0, 0, 639, 479);
  std::int16_t driver = kDetect;
  std::int16_t mode = 0;
  device_->InitGraph(driver, mode, "");
  EXPECT_EQ(surface_.opened, 2);
  EXPECT_TRUE(Lit().empty());
}

TEST(FramebufferDeviceTest, GraphResultFailsWithoutASurfaceThatOpens) {
  TestSurface refusing(/*opens=*/false);
  // The refusing surface is asked to open once and says no; nullptr must never be followed. In
  // both cases ShowPicture stops at the open flag.
  for (Surface* surface : {static_cast<Surface*>(&refusing), static_cast<Surface*>(nullptr)}) {
    auto device = std::make_unique<FramebufferDevice>(surface);
    std::int16_t driver = kDetect;
    std::int16_t mode = 0;
    device->InitGraph(driver, mode, "");
    EXPECT_NE(device->GraphResult(), kGraphicsOk);
    device->ShowPicture("x");
    device->CloseGraph();
  }
  EXPECT_EQ(refusing.opened, 1);
  EXPECT_EQ(refusing.shown, 0);
}

TEST_F(FramebufferTest, LineFollowsBresenham) {
  // The spans are 4 and 2, so the error starts at 2 * 2 - 4 = 0. Only an error above 0 steps y: it
  // is 0, 4, 0, 4, 0 at x = 0 to 4, so y goes up after x = 1 and after x = 3.
  device_->Line(0, 0, 4, 2);
  EXPECT_EQ(Lit(), (Pixels{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}));
}

TEST_F(FramebufferTest, LineHasBothEndsAndTheSamePixelsEitherWay) {
  struct Case {
    int x1, y1, x2, y2;
  };
  // Flat, vertical, exactly diagonal, right to left, a single point, and steep lines leaning
  // either way, so that both loops of Line and both signs of the minor step are run.
  for (Case c :
       {Case{.x1 = 3, .y1 = 4, .x2 = 20, .y2 = 9}, Case{.x1 = 5, .y1 = 5, .x2 = 5, .y2 = 30},
        Case{.x1 = 0, .y1 = 0, .x2 = 9, .y2 = 9}, Case{.x1 = 50, .y1 = 10, .x2 = 10, .y2 = 13},
        Case{.x1 = 7, .y1 = 7, .x2 = 7, .y2 = 7}, Case{.x1 = 30, .y1 = 2, .x2 = 28, .y2 = 40},
        Case{.x1 = 100, .y1 = 90, .x2 = 60, .y2 = 10}}) {
    SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2);
    auto forward = OtherDevice();
    auto backward = OtherDevice();
    forward->Line(static_cast<std::int16_t>(c.x1), static_cast<std::int16_t>(c.y1),
                  static_cast<std::int16_t>(c.x2), static_cast<std::int16_t>(c.y2));
    backward->Line(static_cast<std::int16_t>(c.x2), static_cast<std::int16_t>(c.y2),
                   static_cast<std::int16_t>(c.x1), static_cast<std::int16_t>(c.y1));
    Pixels pixels = polydiv::Lit(forward->picture());
    EXPECT_EQ(pixels, polydiv::Lit(backward->picture()));
    EXPECT_TRUE(pixels.count({c.x1, c.y1}));
    EXPECT_TRUE(pixels.count({c.x2, c.y2}));
    // One pixel for each step along the longer axis: no gaps, no doubles.
    std::size_t length =
        static_cast<std::size_t>(std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1))) + 1;
    EXPECT_EQ(pixels.size(), length);
  }
}

TEST_F(FramebufferTest, LineIsClippedAtEveryEdge) {
  device_->Line(-50, 100, 700, 100);     // through the left and the right edge
  device_->Line(300, -1000, 300, 1000);  // through the top and the bottom edge
  Pixels lit = Lit();
  // The two lines cross at (300, 100), which the set holds once.
  EXPECT_EQ(lit.size(), 640u + 480u - 1u);
  EXPECT_TRUE(lit.contains({0, 100}) && lit.contains({639, 100}));
  EXPECT_TRUE(lit.contains({300, 0}) && lit.contains({300, 479}));
}

TEST_F(FramebufferTest, LineAcrossTheWhole16BitPlaneKeepsItsSlope) {
  // Both spans are 65535, more than 16 bits hold with a sign, so the walk has to reckon in int. It
  // takes 65536 steps, of which 480 land on the screen.
  device_->Line(-32768, -32768, 32767, 32767);
  Pixels diagonal;
  for (int i = 0; i < Picture::kHeight; ++i) diagonal.insert({i, i});
  EXPECT_EQ(Lit(), diagonal);
}

TEST_F(FramebufferTest, LineOffTheScreenDrawsNothing) {
  // Each line lies wholly beyond one edge, in turn left, right, bottom and top, and comes within
  // one pixel of it.
  device_->Line(-10, -10, -1, 479);
  device_->Line(640, 0, 32767, 10);
  device_->Line(0, 480, 639, 32767);
  device_->Line(0, -32768, 639, -1);
  EXPECT_TRUE(Lit().empty());
}

TEST_F(FramebufferTest, CircleOfRadiusTwo) {
  device_->Circle(100, 100, 2);
  // clang-format off
  EXPECT_EQ(Lit(), (Pixels{{100, 102}, {100, 98}, {102, 100}, {98, 100},
                           {101, 102}, {99, 102}, {101, 98}, {99, 98},
                           {102, 101}, {98, 101}, {102, 99}, {98, 99}}));
  // clang-format on
}

TEST_F(FramebufferTest, CircleIsClippedAtTheCorner) {
  // Of the twelve pixels of this circle, just four have no negative coordinate.
  device_->Circle(0, 0, 2);
  EXPECT_EQ(Lit(), (Pixels{{0, 2}, {2, 0}, {1, 2}, {2, 1}}));
  // The farthest screen corner, (0, 0), is about 799 pixels from this center, far inside the
  // radius. The radius itself fits only an unsigned 16-bit value.
  device_->Circle(639, 479, 40000);  // wholly around the screen
  EXPECT_EQ(Lit().size(), 4u);
}

TEST_F(FramebufferTest, BarFillsBothCornersInTheFillColor) {
  device_->SetFillStyle(1, 4);
  // The corners come in reverse order; Bar sorts them into columns 10 to 12 and rows 20 to 23.
  device_->Bar(12, 23, 10, 20);
  Pixels expected;
  for (int y = 20; y <= 23; ++y) {
    for (int x = 10; x <= 12; ++x) expected.insert({x, y});
  }
  EXPECT_EQ(Lit(), expected);
  EXPECT_EQ(device_->picture().at(10, 20), 4);
  EXPECT_EQ(device_->picture().at(12, 23), 4);
}

TEST_F(FramebufferTest, BarIsClipped) {
  device_->Bar(-5, -5, 2, 1);
  device_->Bar(638, 478, 32767, 32767);
  // clang-format off
  EXPECT_EQ(Lit(), (Pixels{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1},
                           {638, 478}, {639, 478}, {638, 479}, {639, 479}}));
  // clang-format on
}

// The pixels of `text` drawn at (x, y), from the font itself.
Pixels TextPixels(int x, int y, std::string_view text) {
  Pixels pixels;
  for (char c : text) {
    // Where char is signed, a code such as 0x86 would be negative without the cast.
    const Glyph& glyph = GlyphFor(static_cast<unsigned char>(c));
    for (int row = 0; row < kGlyphSize; ++row) {
      for (int column = 0; column < kGlyphSize; ++column) {
        int px = x + column;
        int py = y + row;
        // Bit 7 of a row is its leftmost pixel, so column 0 shifts by 7. The bounds repeat the
        // clipping of SetPixel, so the expected set leaves out what falls off the screen.
        if ((glyph[static_cast<std::size_t>(row)] >> (7 - column) & 1) && px >= 0 &&
            px < Picture::kWidth && py >= 0 && py < Picture::kHeight) {
          pixels.insert({px, py});
        }
      }
    }
    x += kGlyphSize;
  }
  return pixels;
}

TEST_F(FramebufferTest, TextPutsItsGlyphsFromTheTopLeftCorner) {
  device_->OutTextXY(100, 50, "A\x86");
  EXPECT_EQ(Lit(), TextPixels(100, 50, "A\x86"));
  EXPECT_TRUE(Lit().count({102, 50}));  // the top of the A
}

TEST_F(FramebufferTest, KeepsEveryTextWithItsPlaceAndColorUntilABarCoversIt) {
  device_->SetColor(14);
  device_->OutTextXY(200, 1, "Resultat");
  device_->SetColor(2);
  device_->OutTextXY(600, 470, "n=39");
  // An empty text is not kept, so the list below has two entries.
  device_->OutTextXY(10, 10, "");
  const std::vector<PictureText> both = {{200, 1, 14, "Resultat"}, {600, 470, 2, "n=39"}};
  EXPECT_EQ(device_->picture().texts, both);
  device_->SetFillStyle(1, 0);
  // Eight glyphs of 8 pixels put the first text on x 200 to 263 and y 1 to 8; the second starts at
  // (600, 470).
  device_->Bar(264, 9, 599, 469);  // misses both by one pixel
  EXPECT_EQ(device_->picture().texts, both);
  // Shares only the pixel (600, 477) with the second text, which is enough to drop the whole
  // entry.
  device_->Bar(590, 477, 600, 479);
  EXPECT_EQ(device_->picture().texts, std::vector<PictureText>({both[0]}));
}

TEST_F(FramebufferTest, TextIsClippedAtTheEdges) {
  device_->OutTextXY(636, 476, "AB");
  device_->OutTextXY(-4, -3, "W");
  EXPECT_EQ(Lit().size(), TextPixels(636, 476, "AB").size() + TextPixels(-4, -3, "W").size());
  // Four columns and four rows of the A remain at the lower right, and the B starts at x = 644,
  // off the screen. The W keeps its last four columns and last five rows.
  for (auto [x, y] : Lit()) EXPECT_TRUE((x >= 636 && y >= 476) || (x < 4 && y < 5));
  // Without a lit pixel in that corner, the checks above would say nothing about clipping there.
  EXPECT_FALSE(TextPixels(636, 476, "AB").empty());
}

TEST_F(FramebufferTest, DrawsInTheColorSet) {
  device_->SetColor(4);
  device_->Line(0, 0, 0, 0);
  device_->SetColor(14 + 16);  // only the low four bits count
  device_->Circle(10, 10, 0);
  device_->OutTextXY(20, 20, ".");
  EXPECT_EQ(device_->picture().at(0, 0), 4);
  EXPECT_EQ(device_->picture().at(10, 10), 14);
  EXPECT_EQ(device_->picture().at(23, 25), 14);
}

TEST_F(FramebufferTest, NotesWhenEachColorLastDrew) {
  device_->SetColor(1);
  device_->Line(0, 10, 639, 10);
  device_->SetColor(2);
  device_->OutTextXY(0, 0, "n");
  device_->Line(0, 12, 639, 12);
  // A copy, so that the later comparison still sees the old mark of color 2. The three operations
  // so far were numbered 1 to 3, which leaves 1 for color 1 and 3 for color 2.
  const std::array<std::uint32_t, 16> drawn = device_->picture().drawn;
  EXPECT_GT(drawn[1], 0u);
  EXPECT_GT(drawn[2], drawn[1]);
  EXPECT_EQ(drawn[4], 0u);
  device_->SetColor(1);
  device_->Circle(10, 10, 2);
  EXPECT_GT(device_->picture().drawn[1], drawn[2]);
  device_->SetFillStyle(1, 4);
  // Bar marks the fill color 4, not the drawing color 1.
  device_->Bar(0, 0, 1, 1);
  EXPECT_GT(device_->picture().drawn[4], device_->picture().drawn[1]);
}

TEST(FramebufferDeviceTest, NoPixelsForASurfaceThatDoesNotWantThem) {
  TestSurface blind(/*opens=*/true, /*wants_pixels=*/false);
  auto device = std::make_unique<FramebufferDevice>(&blind);
  std::int16_t driver = kDetect;
  std::int16_t mode = 0;
  device->InitGraph(driver, mode, "");
  EXPECT_EQ(device->GraphResult(), kGraphicsOk);
  device->Bar(0, 0, 639, 479);
  device->Line(0, 0, 639, 479);
  device->Circle(320, 240, 100);
  device->OutTextXY(0, 0, "polydiv");
  EXPECT_TRUE(Lit(device->picture()).empty());
  // Showing depends on the surface being open, not on its wanting pixels, so the call still gets
  // through.
  device->ShowPicture("ar1");
  EXPECT_EQ(blind.shown, 1);
}

TEST_F(FramebufferTest, ShowPictureHandsTheSurfaceThePictureUntilClosed) {
  device_->Line(1, 2, 3, 4);
  device_->ShowPicture("ar1");
  ASSERT_EQ(surface_.shown, 1);
  EXPECT_EQ(surface_.shown_name, "ar1");
  EXPECT_EQ(surface_.shown_picture->pixels, device_->picture().pixels);
  device_->CloseGraph();
  EXPECT_EQ(surface_.closed, 1);
  device_->ShowPicture("ar1");
  device_->Line(5, 5, 6, 6);
  EXPECT_EQ(surface_.shown, 1);
  // The three pixels of the first line remain: closing keeps the picture, and the Line after it
  // adds nothing.
  EXPECT_EQ(Lit().size(), 3u);
}

}  // namespace
}  // namespace polydiv
