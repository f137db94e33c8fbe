// The result plot end to end: PNG pictures of the plots.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "painting/png_image.h"
#include "tests/support/run_program.h"

namespace polydiv::testing {
namespace {

class ResultPlotRun : public ::testing::Test {
 protected:
  void SetUp() override {
    ::mkdir((dir_ / "out").c_str(), 0755);
    ::mkdir((dir_ / "png").c_str(), 0755);
  }
  RunResult Run(const std::string& data, const std::string& input, const std::string& graphics) {
    WriteFile(dir_ / "data.dat", data);
    RunOptions options;
    options.args = {"data.dat", "out"};
    options.input = input;
    options.cwd = dir_.path();
    options.env = {{"POLYDIV_GRAPHICS", graphics}};
    return RunPolydiv(options);
  }
  TempDir dir_;
};

// Real process and disk: the whole road, the picture pixel for pixel in its PNG file.
TEST_F(ResultPlotRun, TheRoadWritesTheFilesAndThePicture) {
  RunResult r = Run(kAr1, "3\n", "png:" + (dir_ / "png"));
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, ReadFile(kGolden + "road.out"));
  EXPECT_EQ(ListDir(dir_ / "out"), (std::vector<std::string>{"ar1.EKA", "ar1.PRN"}));
  EXPECT_EQ(ListDir(dir_ / "png"), std::vector<std::string>{"ar1.png"});
  auto picture = ReadPng(dir_ / "png/ar1.png");
  auto golden = ReadPng(std::string(POLYDIV_SOURCE_DIR) + "/series/testdata/result_ar1.png");
  ASSERT_TRUE(picture && golden);
  EXPECT_TRUE(picture->pixels == golden->pixels);
}

// Real process and disk: POLYDIV_PLOT_DIR from the environment, PNG files on disk.
TEST_F(ResultPlotRun, OnePicturePerCompleteBlockAlsoBesideAnotherSurface) {
  RunOptions options;
  WriteFile(dir_ / "data.dat", kAr1 +
                                   "#OUTPUT=neg\r\n#N=-1\r\n#D=1 -0.5\r\n#RUN\r\n"
                                   "#N=1\r\n#RUN\r\n#OUTPUT=alt\r\n#N=1\r\n#D=1 1\r\n#RUN\r\n");
  options.args = {"data.dat", "out"};
  options.input = "1\n\n\n";
  options.cwd = dir_.path();
  options.env = {{"POLYDIV_GRAPHICS", "auto"}, {"POLYDIV_PLOT_DIR", dir_ / "png"}};
  RunResult r = RunPolydiv(options);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(ListDir(dir_ / "png"), (std::vector<std::string>{"alt.png", "ar1.png", "neg.png"}));
  // The negative series lies below the axis, which then runs along the top.
  auto negative = ReadPng(dir_ / "png/neg.png");
  ASSERT_TRUE(negative);
  EXPECT_EQ(negative->at(5, 25), 1);    // the horizontal axis, blue, at row 25
  EXPECT_EQ(negative->at(20, 235), 2);  // t1 = -0.5, green, from x = 0 to 1
}

// Real process and disk: png:png and POLYDIV_PLOT_DIR=./png, relative to the
// run's directory, are one directory: each picture is stored there once.
TEST_F(ResultPlotRun, OneDirectoryUnderTwoNamesGetsEachPictureOnce) {
  WriteFile(dir_ / "data.dat", kAr1);
  RunOptions options;
  options.args = {"--choice=1", "data.dat", "out"};
  options.cwd = dir_.path();
  options.env = {{"POLYDIV_GRAPHICS", "png:png"}, {"POLYDIV_PLOT_DIR", "./png"}};
  RunResult r = RunPolydiv(options);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(ListDir(dir_ / "png"), std::vector<std::string>{"ar1.png"});
}

}  // namespace
}  // namespace polydiv::testing
