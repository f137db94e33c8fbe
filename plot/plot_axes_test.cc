/*
 * Runs DrawAxes on a 640 x 480 window and checks the device calls recorded as text, with
 * coordinates that follow from the window's scales and origin. The fixture's window and device
 * live for one test; calls pile up in drawing order, so a test that draws repeatedly must clear
 * the device before picking a call by position. The tick steps are read back from the window,
 * where DrawAxes notes them. ScaleStepText is also tested alone, without a window.
 */
#include "plot/plot_axes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "plot/graphics_device.h"
#include "plot/plot_window.h"
#include "tests/doubles/plot/recording_device.h"

namespace polydiv {
namespace {

using Calls = std::vector<std::string>;

class DrawAxesTest : public ::testing::Test {
 protected:
  // Init comes first because SetXRange reads the width it sets. With 0 to 39 the scale is 620 / 39
  // pixels a unit, so the last of 40 points one unit apart lies at column 10 + 620 = 630.
  void SetUp() override {
    window_.Init();
    window_.SetXLabel("Tid");
    window_.SetXRange(0.0, 39.0);
    window_.SetYRange(-1.0, 1.0);
  }

  Calls CallsStartingWith(const std::string& prefix) const {
    Calls found;
    for (const std::string& call : device_.calls()) {
      if (call.rfind(prefix, 0) == 0) found.push_back(call);
    }
    return found;
  }
  // The texts written, each as OutTextXY(x, y, "text").
  Calls Texts() const { return CallsStartingWith("OutTextXY"); }
  // Position 3 follows the two titles and the last-index caption. This holds for a first index of
  // 0 only: any other adds a caption at position 2.
  std::string XScaleCaption() const { return Texts()[3]; }

  RecordingDevice device_;
  PlotWindow window_;
};

std::string Line(int x1, int y1, int x2, int y2) {
  return "Line(" + std::to_string(x1) + ", " + std::to_string(y1) + ", " + std::to_string(x2) +
         ", " + std::to_string(y2) + ")";
}

TEST_F(DrawAxesTest, FullLayoutOfTheResultPlotFrame) {
  DrawAxes(window_, device_, 0, 40, 1.0);

  Calls expected = {
      "SetFillStyle(1, 0)", "Bar(0, 0, 639, 479)",      "SetLineStyle(0, 0, 1)",
      "SetColor(15)",       "OutTextXY(200, 1, \" \")", "OutTextXY(530, 1, \"polydiv 1.0\")",
      "SetColor(1)",        Line(10, 0, 10, 479),       Line(0, 235, 639, 235),
  };
  // Tick k stands at 10 + Round(k * 620 / 39). The 40th, at 646, is past the right edge 639 but
  // still drawn, because the 39th at 630 stood inside.
  const int x_columns[] = {26,  42,  58,  74,  89,  105, 121, 137, 153, 169, 185, 201, 217, 233,
                           248, 264, 280, 296, 312, 328, 344, 360, 376, 392, 407, 423, 439, 455,
                           471, 487, 503, 519, 535, 551, 566, 582, 598, 614, 630, 646};
  int tick = 0;
  for (int column : x_columns) {
    ++tick;
    expected.push_back(Line(column, 235, column, tick % 5 == 0 ? 245 : 239));
  }
  // A step of 0.1 is 21 pixels at scale -210, counted from row 235. The last row here and in
  // rows_above is the one tick drawn past the edge.
  const int rows_below[] = {256, 277, 298, 319, 340, 361, 382, 403, 424, 445, 466, 487};
  for (int row : rows_below) {
    expected.push_back(Line(row == 340 || row == 445 ? 0 : 6, row, 10, row));
  }
  const int rows_above[] = {214, 193, 172, 151, 130, 109, 88, 67, 46, 25, 4, -17};
  for (int row : rows_above) {
    expected.push_back(Line(row == 130 || row == 25 ? 0 : 6, row, 10, row));
  }
  expected.insert(expected.end(), {
                                      "SetColor(15)",
                                      "OutTextXY(608, 460, \"n=39\")",
                                      "OutTextXY(218, 460, \"Skala: n:1  Tid:1.0000000\")",
                                      "OutTextXY(13, 1, \"Skala:0.1000000\")",
                                  });
  EXPECT_EQ(device_.calls(), expected);
  EXPECT_EQ(window_.x_tick_step, 1.0);
  EXPECT_EQ(window_.y_tick_step, 0.1);
}

TEST_F(DrawAxesTest, XTicksArePowersOfTenOfPoints) {
  struct Case {
    int count;
    double factor;
  };
  // The factor grows tenfold while 120 * factor is below the count, so 120 and 1200 are the last
  // counts before a change; 0 and negative counts keep 1.
  for (Case c : {Case{.count = 120, .factor = 1}, Case{.count = 121, .factor = 10},
                 Case{.count = 1200, .factor = 10}, Case{.count = 1201, .factor = 100},
                 Case{.count = 0, .factor = 1}, Case{.count = -7, .factor = 1}}) {
    SCOPED_TRACE(c.count);
    device_.clear();
    DrawAxes(window_, device_, 0, static_cast<std::int16_t>(c.count), 0.5);
    EXPECT_EQ(window_.x_tick_step, c.factor * 0.5);
    std::string factor = std::to_string(static_cast<int>(c.factor));
    EXPECT_NE(XScaleCaption().find("\"Skala: n:" + factor + "  Tid:"), std::string::npos)
        << XScaleCaption();
  }
}

TEST_F(DrawAxesTest, YTickStepFromTheLargerEndOfTheRange) {
  struct Case {
    double low, high, step;
  };
  // The step is a tenth of a power of ten reaching the larger end, and a tenth of that when four
  // steps exceed the end: 0.3 gives 0.1, then 0.01 since 0.4 > 0.3, while 4 keeps 1.
  for (Case c :
       {Case{.low = 0, .high = 1, .step = 0.1}, Case{.low = -0.5, .high = 0.2, .step = 0.1},
        Case{.low = 0, .high = 0.3, .step = 0.01}, Case{.low = -3, .high = 0, .step = 0.1},
        Case{.low = 0, .high = 4, .step = 1}, Case{.low = -5, .high = 1, .step = 1},
        Case{.low = 0, .high = 10, .step = 1}}) {
    SCOPED_TRACE(testing::Message() << c.low << " to " << c.high);
    window_.SetYRange(c.low, c.high);
    DrawAxes(window_, device_, 0, 40, 1.0);
    EXPECT_EQ(window_.y_tick_step, c.step);
  }
}

TEST_F(DrawAxesTest, FirstIndexCaptionsAtBothEnds) {
  DrawAxes(window_, device_, 5, 10, 1.0);
  Calls texts = Texts();
  ASSERT_EQ(texts.size(), 6u);
  EXPECT_EQ(texts[2], "OutTextXY(0, 460, \"n=5\")");
  EXPECT_EQ(texts[3], "OutTextXY(608, 460, \"n=14\")");
}

TEST_F(DrawAxesTest, ZeroXStepEndsAfterAThousandTicksAtTheAxis) {
  DrawAxes(window_, device_, 0, 40, 0.0);
  // Every tick falls on column 10, inside the window, so only the limit of 1000 ticks ends the
  // loop; every fifth is long, hence 200.
  Calls x_ticks = CallsStartingWith("Line(10, 235, 10, ");
  ASSERT_EQ(x_ticks.size(), 1000u);
  EXPECT_EQ(std::count(x_ticks.begin(), x_ticks.end(), Line(10, 235, 10, 245)), 200);
  EXPECT_EQ(x_ticks[4], Line(10, 235, 10, 245));
  EXPECT_EQ(XScaleCaption(), "OutTextXY(214, 460, \"Skala: n:1  Tid:0.0000000*\")");
}

TEST_F(DrawAxesTest, XScaleCaptionIsCutTo60Characters) {
  window_.SetXLabel(std::string(60, 'L'));
  DrawAxes(window_, device_, 0, 40, 1.0);
  EXPECT_EQ(XScaleCaption(), "OutTextXY(78, 460, \"Skala: n:1  " + std::string(48, 'L') + "\")");
}

TEST_F(DrawAxesTest, SecondTitleEnds22PixelsBeforeTheRightEdge) {
  window_.SetTitles("Resultat", "0123456789");
  DrawAxes(window_, device_, 0, 40, 1.0);
  EXPECT_EQ(Texts()[1], "OutTextXY(538, 1, \"0123456789\")");
}

// A tick whose column does not fit in 16 bits lies far off the screen: it is
// left out, and the loop goes on as for any tick left of the edge.
TEST_F(DrawAxesTest, TicksBeyond16BitsAreLeftOut) {
  DrawAxes(window_, device_, 0, 40, -100.0);
  Calls x_ticks = CallsStartingWith("Line(-");
  // Ticks lie about 1589.7 pixels apart: the 20th is at 10 - 31795 = -31785, and the 21st would
  // fall below -32768.
  EXPECT_EQ(x_ticks.size(), 20u);
  EXPECT_EQ(x_ticks.front(), Line(-1580, 235, -1580, 239));
  EXPECT_EQ(x_ticks.back(), Line(-31785, 235, -31785, 245));
}

TEST_F(DrawAxesTest, LastIndexBeyond16BitsAndTicksBeyond32BitsStopTheRun) {
  struct Case {
    std::int16_t first_index, count;
    double x_step;
    int code;
  };
  // 32767 + 2 - 1 = 32768 does not fit the 16-bit last index. 1e9 * 620 / 39 is about 1.6e10
  // pixels, too large for the 32-bit rounding of the first tick.
  for (Case c : {Case{.first_index = 32767, .count = 2, .x_step = 1.0, .code = 201},
                 Case{.first_index = 0, .count = 40, .x_step = 1e9, .code = 207}}) {
    try {
      DrawAxes(window_, device_, c.first_index, c.count, c.x_step);
      ADD_FAILURE() << "no runtime error " << c.code;
    } catch (const RuntimeError& error) {
      EXPECT_EQ(error.code(), c.code);
      EXPECT_EQ(error.location(), "DrawAxes");
    }
  }
}

TEST(ScaleStepTextTest, SevenDecimalsAtMostAndAStarForZero) {
  struct Case {
    double step;
    const char* text;
  };
  // For 1 the added 1e-10 leaves a 1 in the tenth decimal, so no zeros are trimmed and the cut
  // keeps seven. For 10 and above that digit is not expected to show, so the zeros go.
  for (Case c :
       {Case{.step = 1, .text = "1.0000000"}, Case{.step = 0.1, .text = "0.1000000"},
        Case{.step = 0.5, .text = "0.5000000"}, Case{.step = 0.0000001, .text = "0.0000001"},
        Case{.step = 10, .text = "10"}, Case{.step = 100, .text = "100"},
        Case{.step = 12.5, .text = "12.5"}, Case{.step = 0, .text = "0.0000000*"},
        Case{.step = 0.00000001, .text = "0.0000000*"}}) {
    EXPECT_EQ(ScaleStepText(c.step), c.text) << c.step;
  }
}

}  // namespace
}  // namespace polydiv
