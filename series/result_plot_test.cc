/*
 * Tests PlotResult through the calls a recording device receives and the scales left behind in the
 * plot window. The terms come from a real SeriesExpansion, so the division is exercised together
 * with the drawing. The fixture's window is set up once per test and shared by the plots within
 * it, while tests that depend on particular keys bring their own console.
 */
#include "series/result_plot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "common/text.h"
#include "plot/graphics_device.h"
#include "plot/plot_window.h"
#include "series/series_expansion.h"
#include "tests/doubles/platform/string_console.h"
#include "tests/doubles/plot/recording_device.h"
#include "tests/support/test_block.h"

namespace polydiv {
namespace {

// The plot's terms of N/D.
std::array<Real, kPlotTerms> Terms(const std::vector<double>& n, const std::vector<double>& d) {
  SeriesExpansion series(TestBlock("ar1", n, d));
  // First returns a view into the local series, so the terms are copied into an array that
  // outlives it.
  const auto first = series.First<kPlotTerms>();
  std::array<Real, kPlotTerms> terms{};
  std::copy(first.begin(), first.end(), terms.begin());
  return terms;
}

class ResultPlot : public ::testing::Test {
 protected:
  void SetUp() override { plot_.Init(); }
  // Gives the position of the first call with exactly this text, or calls().size() when there is
  // none. EXPECT_LT against the size therefore means that the call was made.
  std::size_t Index(const std::string& call) const {
    const auto& calls = device_.calls();
    return static_cast<std::size_t>(std::find(calls.begin(), calls.end(), call) - calls.begin());
  }

  PlotWindow plot_;
  RecordingDevice device_;
  // One Enter, enough to end the wait of a single plot.
  StringConsole console_{"\n"};
};

TEST_F(ResultPlot, DrawsFortyTermsAsStepsAndWaitsForEnter) {
  const auto terms = Terms({1}, {1, -0.5});
  PlotResult({"ar1", terms}, console_, plot_, device_);
  const auto& calls = device_.calls();
  ASSERT_FALSE(calls.empty());
  EXPECT_TRUE(calls.front().starts_with("InitGraph(")) << calls.front();
  EXPECT_EQ(calls.back(), "CloseGraph()");
  // The picture is handed over while graphics mode is still on, and waiting for Enter adds no
  // device call before the close.
  EXPECT_EQ(calls[calls.size() - 2], "ShowPicture(\"ar1\")");
  EXPECT_LT(Index("OutTextXY(200, 1, \"Resultat fra polynomisk division\")"), calls.size());
  EXPECT_LT(Index("OutTextXY(608, 460, \"n=39\")"), calls.size());
  EXPECT_LT(Index("OutTextXY(218, 460, \"Skala: n:1  Tid:1.0000000\")"), calls.size());
  EXPECT_LT(Index("OutTextXY(13, 1, \"Skala:0.1000000\")"), calls.size());
  // The series in green: a circle at t0 = 1 (row 25), then 39 steps of two lines.
  std::size_t green = Index("SetColor(2)");
  EXPECT_EQ(calls[green + 2], "Circle(10, 25, 2)");
  // Counting starts at the series' colour, which leaves out the lines drawn earlier for the axes.
  EXPECT_EQ(std::count_if(calls.begin() + static_cast<long>(green), calls.end(),
                          [](const std::string& c) { return c.starts_with("Line("); }),
            78);
  // Forty terms, numbered 0 to 39, have 39 intervals between them, so the width is divided by 39
  // and not 40.
  EXPECT_EQ(plot_.x_scale.value(), 620.0 / 39.0);
  // The smallest term is 2^-39, yet the lower bound is exactly 0: the range takes in zero as well
  // as the terms.
  EXPECT_EQ(plot_.y_min.value(), 0.0);
  EXPECT_EQ(plot_.y_max.value(), 1.0);
  EXPECT_EQ(console_.ReadKey(), Console::kEndOfInput);  // the Enter was taken
}

// --english: the title and the scale captions in English, the scale caption
// centred on its own width.
TEST_F(ResultPlot, CaptionsInEnglish) {
  SetTextLanguage(Language::kEnglish);
  const auto terms = Terms({1}, {1, -0.5});
  PlotResult({"ar1", terms}, console_, plot_, device_);
  // The language is shared by the whole program, so it is put back before the checks for the tests
  // that expect Danish.
  SetTextLanguage(Language::kDanish);
  const auto& calls = device_.calls();
  EXPECT_NE(std::find_if(calls.begin(), calls.end(),
                         [](const std::string& call) {
                           return call.starts_with("OutTextXY(") &&
                                  call.ends_with(", 1, \"Result of the polynomial division\")");
                         }),
            calls.end());
  // The English caption is one character longer than the Danish one, 26 against 25, so centring
  // starts it 4 pixels further left, at 214 and not 218.
  EXPECT_LT(Index("OutTextXY(214, 460, \"Scale: n:1  Time:1.0000000\")"), calls.size());
  EXPECT_LT(Index("OutTextXY(13, 1, \"Scale:0.1000000\")"), calls.size());
}

TEST_F(ResultPlot, TheYRangeFollowsTheTerms) {
  struct Case {
    std::vector<double> n, d;
    double y_min, y_max;
  };
  // The first case has D[0] = 0, so its terms are all 0 and the range still gets a height of 1. In
  // the second the terms rise from -1 towards 0, and zero becomes the upper bound.
  const Case cases[] = {
      {.n = {1}, .d = {0, 1}, .y_min = 0.0, .y_max = 1.0},       // all zero
      {.n = {-1}, .d = {1, -0.5}, .y_min = -1.0, .y_max = 0.0},  // all negative
      {.n = {1}, .d = {1, 1}, .y_min = -1.0, .y_max = 1.0},      // alternating
  };
  // The window is reused from case to case, so a range left over from the previous plot would show
  // up here.
  for (const auto& c : cases) {
    StringConsole console;  // end of input: the plot simply goes on
    const auto terms = Terms(c.n, c.d);
    PlotResult({"ar1", terms}, console, plot_, device_);
    EXPECT_EQ(plot_.y_min.value(), c.y_min);
    EXPECT_EQ(plot_.y_max.value(), c.y_max);
  }
}

TEST_F(ResultPlot, WithoutGraphicsItWaitsForAControlKeyAndEndsWithExitCode1) {
  const std::string message = "Fejl - grafikdriver ( BGI fil ) mangler / passer ikke \n";
  struct Case {
    std::string keys;
    int left_over;  // the next key after the wait
  };
  // Codes of 32 and above are skipped, and the first one below 32 is consumed and ends the wait.
  // With "ab\r\n" the CR ends it and the LF is left over. The explicit length 3 keeps the NUL
  // inside the string, which a plain literal would cut off after "w".
  for (const Case& c :
       {Case{.keys = "ab\r\n", .left_over = '\n'}, Case{.keys = "abc\rx", .left_over = 'x'},
        Case{.keys = "q\x1bz", .left_over = 'z'},
        Case{.keys = std::string("w\0y", 3), .left_over = 'y'},
        Case{.keys = "\n", .left_over = Console::kEndOfInput},
        Case{.keys = "ab", .left_over = Console::kEndOfInput}}) {
    SCOPED_TRACE(c.keys);
    RecordingDevice missing(/*graphics_available=*/false);
    StringConsole console(c.keys);
    try {
      const auto terms = Terms({1}, {1, -0.5});
      PlotResult({"ar1", terms}, console, plot_, missing);
      ADD_FAILURE() << "the plot went on";
    } catch (const ProgramEnd& end) {
      EXPECT_EQ(end.exit_code(), 1);
    }
    EXPECT_EQ(console.output(), message);
    EXPECT_EQ(console.ReadKey(), c.left_over);
    // The full list shows that after the failed GraphResult nothing is drawn and no CloseGraph
    // follows.
    EXPECT_EQ(missing.calls(), (std::vector<std::string>{"InitGraph(0, \"\")", "GraphResult()"}));
  }
}

}  // namespace
}  // namespace polydiv
