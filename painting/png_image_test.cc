/*
 * Writes PNG files into a temporary directory and checks both the pixels read back and what is
 * left on the disk. The fixture fills one patterned picture before each test; the tests then write
 * it, read it or make the write fail, and count the directory's entries to notice stray files.
 */
#include "painting/png_image.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "tests/support/test_support.h"

namespace polydiv {
namespace {

namespace fs = std::filesystem;

class PngImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every color of the palette, in stripes that do not repeat along a row.
    for (int y = 0; y < Picture::kHeight; ++y) {
      for (int x = 0; x < Picture::kWidth; ++x) {
        // Each index runs for three pixels and each row starts 7 indices further on, so a shifted
        // row or column shows: x = 4, y = 1 gives (1 + 7) % 16 = 8.
        picture_->at(x, y) = static_cast<std::uint8_t>((x / 3 + y * 7) % 16);
      }
    }
  }
  std::size_t FilesInDir() const { return ListDir(dir_).size(); }

  TempDir temp_dir_;
  // Initialized from `temp_dir_`, which must therefore be declared above it.
  fs::path dir_ = temp_dir_.path();
  std::unique_ptr<Picture> picture_ = std::make_unique<Picture>();
};

TEST_F(PngImageTest, WhatIsWrittenReadsBackPixelForPixel) {
  std::string path = dir_ / "a.png";
  ASSERT_TRUE(WritePng(*picture_, path));
  std::optional<Picture> read = ReadPng(path);
  ASSERT_TRUE(read.has_value());
  // Only the pixels are compared, as ReadPng restores nothing else.
  EXPECT_TRUE(read->pixels == picture_->pixels);
  EXPECT_EQ(FilesInDir(), 1u);
}

TEST_F(PngImageTest, ReplacesAnExistingFileWhole) {
  std::string path = dir_ / "a.png";
  std::ofstream(path) << "old";
  ASSERT_TRUE(WritePng(*picture_, path));
  ASSERT_TRUE(ReadPng(path).has_value());
  EXPECT_EQ(FilesInDir(), 1u);
}

TEST_F(PngImageTest, AFileThatCannotBeWrittenLeavesNothing) {
  EXPECT_FALSE(WritePng(*picture_, dir_ / "missing" / "a.png"));
  // A directory now holds the target's name, so the write must fail and leave it in place; it is
  // the one entry counted below.
  fs::create_directory(dir_ / "a.png");
  EXPECT_FALSE(WritePng(*picture_, dir_ / "a.png"));
  EXPECT_TRUE(fs::is_directory(dir_ / "a.png"));
  EXPECT_EQ(FilesInDir(), 1u);
}

TEST_F(PngImageTest, ANewFileGetsTheUsualPermissions) {
  std::string path = dir_ / "a.png";
  // The umask belongs to the whole process; fixing it at 022 makes the expected mode 0644 wherever
  // the tests run.
  mode_t mask = umask(022);
  ASSERT_TRUE(WritePng(*picture_, path));
  umask(mask);
  EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write |
                                                fs::perms::group_read | fs::perms::others_read);
}

TEST_F(PngImageTest, ReadingWhatIsNoPictureGivesNothing) {
  std::ofstream(dir_ / "text.png") << "not a png";
  EXPECT_FALSE(ReadPng(dir_ / "text.png").has_value());
  EXPECT_FALSE(ReadPng(dir_ / "missing.png").has_value());
}

}  // namespace
}  // namespace polydiv
