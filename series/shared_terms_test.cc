// The terms of a block are worked out once: the .PRN file keeps them for the
// plot, which divides again only when the file could not be written.
#include <gtest/gtest.h>

#include <string>

#include "platform/string_console.h"
#include "plot/graphics_device.h"
#include "plot/plot_window.h"
#include "plot/recording_device.h"
#include "series/result_plot.h"
#include "series/spreadsheet_file.h"
#include "series/test_block.h"
#include "tests/support/test_support.h"

namespace polydiv {
namespace {

class SharedTerms : public ::testing::Test {
 protected:
  void SetUp() override { UseGraphicsDevice(&device_); }
  void TearDown() override { UseGraphicsDevice(nullptr); }
  TempDir temp_dir_;
  // With the "/" that makes it a name's prefix.
  const std::string dir_ = temp_dir_.path() + "/";
  RecordingDevice device_;
  StringConsole console_;
};

TEST_F(SharedTerms, TheSpreadsheetFileKeepsTheTermsAndThePlotShowsThem) {
  BlockState block = TestBlock("ar1", {1}, {1, -0.5});
  EXPECT_FALSE(block.TermsKnown);
  WriteSpreadsheetFile(block, NameText(dir_), console_);
  ASSERT_TRUE(block.TermsKnown);
  EXPECT_EQ(block.Terms[0].value(), 1.0);
  EXPECT_EQ(block.Terms[40].value(), 0x1p-40);
  // The plot takes the kept terms as they are.
  block.Terms[3] = 7.0;
  PlotResult(block, console_);
  EXPECT_EQ(Plot.YMax.value(), 7.0);
  block.Reset();
  EXPECT_FALSE(block.TermsKnown);
}

TEST_F(SharedTerms, WithoutTheFileThePlotDividesItself) {
  BlockState block = TestBlock("ar1", {-1}, {1, -0.5});
  WriteSpreadsheetFile(block, NameText(dir_ + "missing/"), console_);
  EXPECT_FALSE(block.TermsKnown);
  PlotResult(block, console_);
  EXPECT_EQ(Plot.YMin.value(), -1.0);
  EXPECT_EQ(Plot.YMax.value(), 0.0);
}

}  // namespace
}  // namespace polydiv
