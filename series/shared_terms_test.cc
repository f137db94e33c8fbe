// The terms of a block are worked out once: the .PRN file keeps them for the
// plot, which divides again only when the file could not be written.
#include <gtest/gtest.h>

#include <string>

#include "platform/disk_file_system.h"
#include "plot/plot_window.h"
#include "series/result_plot.h"
#include "series/spreadsheet_file.h"
#include "series/test_block.h"
#include "tests/doubles/platform/string_console.h"
#include "tests/doubles/plot/recording_device.h"
#include "tests/support/test_support.h"

namespace polydiv {
namespace {

class SharedTerms : public ::testing::Test {
 protected:
  void SetUp() override { plot_.Init(); }
  TempDir temp_dir_;
  // With the "/" that makes it a name's prefix.
  const std::string dir_ = temp_dir_.path() + "/";
  PlotWindow plot_;
  RecordingDevice device_;
  StringConsole console_;
  DiskFileSystem files_;
};

TEST_F(SharedTerms, TheSpreadsheetFileKeepsTheTermsAndThePlotShowsThem) {
  BlockState block = TestBlock("ar1", {1}, {1, -0.5});
  EXPECT_EQ(block.KnownTerms, 0);
  WriteSpreadsheetFile(block, NameText(dir_), files_, console_);
  ASSERT_EQ(block.KnownTerms, kSpreadsheetTerms);
  EXPECT_EQ(block.Terms[0].value(), 1.0);
  EXPECT_EQ(block.Terms[40].value(), 0x1p-40);
  // The plot takes the kept terms as they are.
  block.Terms[3] = 7.0;
  PlotResult(block, console_, plot_, device_);
  EXPECT_EQ(plot_.YMax.value(), 7.0);
  block.Reset();
  EXPECT_EQ(block.KnownTerms, 0);
}

TEST_F(SharedTerms, WithoutTheFileThePlotDividesItself) {
  BlockState block = TestBlock("ar1", {-1}, {1, -0.5});
  WriteSpreadsheetFile(block, NameText(dir_ + "missing/"), files_, console_);
  EXPECT_EQ(block.KnownTerms, 0);
  PlotResult(block, console_, plot_, device_);
  EXPECT_EQ(block.KnownTerms, kPlotTerms);
  EXPECT_EQ(plot_.YMin.value(), -1.0);
  EXPECT_EQ(plot_.YMax.value(), 0.0);
}

}  // namespace
}  // namespace polydiv
