#include "surface/png_surface.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "common/runtime_error.h"
#include "gtest/gtest.h"
#include "painting/png_image.h"
#include "platform/disk_file_system.h"
#include "tests/doubles/plot/test_surface.h"
#include "tests/support/test_support.h"

namespace polydiv {
namespace {

namespace fs = std::filesystem;

class PngSurfaceTest : public ::testing::Test {
 protected:
  // A PngSurface on a TestSurface that stays visible to the test.
  PngSurface Make(const std::string& dir, bool inner_opens = true) {
    auto inner = std::make_unique<TestSurface>(inner_opens);
    inner_ = inner.get();
    return PngSurface(dir, std::move(inner), files_, diagnostics_);
  }

  std::vector<std::string> Files() const { return ListDir(dir_); }

  TempDir temp_dir_;
  fs::path dir_ = temp_dir_.path();
  TestSurface* inner_ = nullptr;
  DiskFileSystem files_;
  // What the surfaces say on standard error.
  Pipe errors_;
  const Diagnostics diagnostics_{"polydiv-roots", errors_.write_fd(), Rendering::kBytes};
};

Picture Sample() {
  Picture picture;
  for (int i = 0; i < 480; ++i) picture.at(i, i) = static_cast<std::uint8_t>(i % 16);
  return picture;
}

TEST_F(PngSurfaceTest, WritesEachPictureUnderItsNameAndShowsItOn) {
  PngSurface surface = Make(dir_.string());
  ASSERT_TRUE(surface.Open());
  EXPECT_TRUE(surface.WantsPixels());
  Picture first = Sample();
  Picture second;
  surface.Show(first, "ar1");
  surface.Show(second, "ar2");
  surface.Show(second, "");
  surface.Close();

  EXPECT_EQ(Files(), (std::vector<std::string>{"ar1.png", "ar2.png", "plot.png"}));
  std::optional<Picture> read = ReadPng((dir_ / "ar1.png").string());
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->pixels, first.pixels);
  EXPECT_EQ(inner_->opened, 1);
  EXPECT_EQ(inner_->shown, 3);
  EXPECT_EQ(inner_->shown_name, "");
  EXPECT_EQ(inner_->closed, 1);
}

TEST_F(PngSurfaceTest, ReplacesAnOldFileWithoutWritingIntoIt) {
  const fs::path target = dir_ / "ar1.png";
  const fs::path other_name = dir_ / "old";
  { std::ofstream(target) << "old bytes"; }
  fs::create_hard_link(target, other_name);

  PngSurface surface = Make(dir_.string() + "/");
  ASSERT_TRUE(surface.Open());
  surface.Show(Sample(), "ar1");

  // The old file, still reachable by its other name, is untouched: the new
  // one was written elsewhere and renamed over the target.
  EXPECT_EQ(ReadFile(other_name), "old bytes");
  EXPECT_TRUE(ReadPng(target.string()).has_value());
  EXPECT_EQ(Files(), (std::vector<std::string>{"ar1.png", "old"}));
}

TEST_F(PngSurfaceTest, RefusesWhatIsNotAWritableDirectory) {
  { std::ofstream(dir_ / "file") << "x"; }
  for (const std::string& dir :
       {(dir_ / "missing").string(), (dir_ / "file").string(), std::string()}) {
    PngSurface surface = Make(dir);
    EXPECT_FALSE(surface.Open()) << dir;
    EXPECT_EQ(inner_->opened, 0) << dir;
  }
  // Each named with its reason, in the name of the program that runs.
  EXPECT_EQ(ReadAvailable(errors_.read_fd()),
            "polydiv-roots: " + (dir_ / "missing").string() + ": No such file or directory\n" +
                "polydiv-roots: " + (dir_ / "file").string() + ": Not a directory\n" +
                "polydiv-roots: : no directory given\n");
}

TEST_F(PngSurfaceTest, RefusesAReadOnlyDirectory) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write into any directory";
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_FALSE(Make(dir_.string()).Open());
}

TEST_F(PngSurfaceTest, FailsWhenTheSurfaceBelowFails) {
  EXPECT_FALSE(Make(dir_.string(), false).Open());
}

// A name the file system refuses is a picture not stored: the run goes on and
// the picture is still shown.
TEST_F(PngSurfaceTest, ANameTheFileSystemRefusesIsShownWithoutItsFile) {
  PngSurface surface = Make(dir_.string());
  ASSERT_TRUE(surface.Open());
  EXPECT_TRUE(surface.StoredEveryPicture());
  surface.Show(Sample(), "missing/ar1");
  EXPECT_FALSE(surface.StoredEveryPicture());
  EXPECT_EQ(
      ReadAvailable(errors_.read_fd()),
      "polydiv-roots: " + (dir_ / "missing/ar1.png").string() + ": No such file or directory\n");
  EXPECT_EQ(inner_->shown, 1);
  surface.Show(Sample(), "ar1");
  EXPECT_FALSE(surface.StoredEveryPicture());
  EXPECT_EQ(Files(), std::vector<std::string>{"ar1.png"});
}

// A picture the wrapped directory did not store counts too.
TEST_F(PngSurfaceTest, APictureTheWrappedDirectoryMissedIsNotStored) {
  const fs::path inner_dir = dir_ / "inner";
  fs::create_directories(inner_dir / "ar1.png");  // a directory of the picture's name
  PngSurface surface(dir_.string(),
                     std::make_unique<PngSurface>(
                         inner_dir.string(), std::make_unique<TestSurface>(), files_, diagnostics_),
                     files_, diagnostics_);
  ASSERT_TRUE(surface.Open());
  surface.Show(Sample(), "ar1");
  EXPECT_TRUE(fs::is_regular_file(dir_ / "ar1.png"));
  EXPECT_FALSE(surface.StoredEveryPicture());
}

// A file that cannot be written (here: beyond the file size limit) is
// runtime error 101 and leaves nothing.
TEST_F(PngSurfaceTest, AFileThatCannotBeWrittenIsRuntimeError101) {
  PngSurface surface = Make(dir_.string());
  ASSERT_TRUE(surface.Open());
  struct rlimit before {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  struct sigaction ignored {};
  ignored.sa_handler = SIG_IGN;
  struct sigaction previous {};
  sigaction(SIGXFSZ, &ignored, &previous);
  struct rlimit none = before;
  none.rlim_cur = 0;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
  int code = 0;
  try {
    surface.Show(Sample(), "ar1");
  } catch (const RuntimeError& error) {
    code = error.code();
  }
  setrlimit(RLIMIT_FSIZE, &before);
  sigaction(SIGXFSZ, &previous, nullptr);
  EXPECT_EQ(code, kWriteError);
  EXPECT_EQ(inner_->shown, 0);
  EXPECT_TRUE(Files().empty());
}

}  // namespace
}  // namespace polydiv
