// Both programs' pictures as a sixel, a kitty and an iTerm2 terminal are
// sent them:
// the images decoded from the bytes on the terminal, against the PNG file of
// the same picture. Real processes on a terminal: the window, the queries
// and their answers, and the bytes that reach the terminal.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "painting/png_image.h"
#include "tests/support/pixel_decoding.h"
#include "tests/support/pty_session.h"
#include "tests/support/run_program.h"

namespace polydiv::testing {
namespace {

// 1 - B^4: its roots lie on the unit circle, so the roots picture has its
// red crosses, and its series plot has a curve of its own.
const std::string kUnitRoots =
    "#OUTPUT=unit\r\n#TEKST1=1 - B^4\r\n#N= 1\r\n#D= 1 0 0 0 -1\r\n#RUN\r\n";

struct Protocol {
  const char* name;
  std::vector<std::pair<std::string, std::string>> env;
  bool sixel;  // asked for its device attributes, which say sixel
  std::vector<DecodedImage> (*decode)(std::string_view);
};

const Protocol kProtocols[] = {
    {.name = "sixel", .env = {{"TERM", "xterm"}}, .sixel = true, .decode = DecodeSixels},
    {.name = "kitty",
     .env = {{"TERM", "xterm-kitty"}},
     .sixel = false,
     .decode = DecodeKittyImages},
    {.name = "iTerm2",
     .env = {{"TERM", "xterm-256color"}, {"TERM_PROGRAM", "iTerm.app"}},
     .sixel = false,
     .decode = DecodeIterm2Images},
};

struct Window {
  const char* name;
  winsize size;
  int factor;  // the picture's pixels per pixel shown; 0 where it is reduced
};

const Window kWindows[] = {
    {.name = "reduced", .size = {30, 100, 600, 390}, .factor = 0},  // cells of 6 x 13: 496 x 372
    {.name = "1:1", .size = {40, 100, 800, 640}, .factor = 1},      // cells of 8 x 16
    {.name = "2x", .size = {65, 175, 1400, 1040}, .factor = 2},     // cells of 8 x 16
};

int Background(const Picture& picture) {
  std::array<int, 16> count{};
  for (std::uint8_t index : picture.pixels) ++count[index];
  return static_cast<int>(std::max_element(count.begin(), count.end()) - count.begin());
}

// Every pixel shown is the palette color of the picture's pixel it stands
// for (the background in the padding); a reduced picture shows every color
// of the picture and no other, but for the white of the captions where they
// are the terminal's text rows instead.
void ExpectTheColorsOf(const Picture& picture, const DecodedImage& shown, int factor,
                       bool captions_as_text, const std::string& what) {
  std::set<int> expected(picture.pixels.begin(), picture.pixels.end());
  std::set<int> colors;
  int wrong = 0;
  for (int y = 0; y < shown.height; ++y) {
    for (int x = 0; x < shown.width; ++x) {
      const int color = shown.at(x, y);
      colors.insert(color);
      if (factor == 0) continue;
      const bool inside = x < Picture::kWidth * factor && y < Picture::kHeight * factor;
      const int want = inside ? picture.at(x / factor, y / factor) : Background(picture);
      if (color != want && ++wrong <= 5) {
        ADD_FAILURE() << what << ": pixel (" << x << ", " << y << ") is " << color << ", not "
                      << want;
      }
    }
  }
  if (captions_as_text && !colors.contains(15)) expected.erase(15);
  EXPECT_EQ(colors, expected) << what;
}

class TerminalPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    ::mkdir((dir_ / "out").c_str(), 0755);
    ::mkdir((dir_ / "png").c_str(), 0755);
    WriteFile(dir_ / "unit.dat", kUnitRoots);
    RunOptions options;
    options.args = {"unit.dat", "out"};
    options.input.push_back('2');  // the .EKA file only
    options.cwd = dir_.path();
    const RunResult r = RunPolydiv(options);
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  }

  // What the program sends the terminal for its first picture, with the
  // picture's PNG beside it.
  std::string Shown(bool roots, const Protocol& protocol, const Window& window, Picture& picture) {
    PtyStreams streams;
    streams.window = window.size;
    std::vector<std::string> args = {"--choice=1", "unit.dat", "out"};
    if (roots) {
      streams.binary = POLYDIV_ROOTS_BINARY;
      args = {"--plot", "out/unit.EKA"};
    }
    std::vector<std::pair<std::string, std::string>> env = protocol.env;
    env.emplace_back("POLYDIV_GRAPHICS", "terminal");
    env.emplace_back("POLYDIV_PLOT_DIR", dir_ / "png");
    PtySession s(args, dir_.path(), env, streams);
    if (protocol.sixel) {
      EXPECT_TRUE(s.WaitFor("\033[c"));
      // A VT340 that shows sixels up to 4096 x 4096.
      s.Type("\033[?2;0;4096;4096S\033[?62;4c");
    }
    EXPECT_TRUE(s.WaitFor("Tryk Enter"));
    EXPECT_TRUE(s.WaitUntilWaitingForInput());
    std::string out = s.output();
    s.Type("\r");
    EXPECT_EQ(s.Wait(), 0);
    // The one PNG file of the run, taken away for the next.
    const std::vector<std::string> files = ListDir(dir_ / "png");
    EXPECT_EQ(files.size(), 1u);
    if (files.size() == 1) {
      const std::optional<Picture> png = ReadPng(dir_ / ("png/" + files[0]));
      EXPECT_TRUE(png.has_value());
      if (png) picture = *png;
      ::unlink((dir_ / ("png/" + files[0])).c_str());
    }
    return out;
  }

  TempDir dir_;
};

TEST_F(TerminalPictures, EveryPixelReachesTheTerminalInItsPaletteColor) {
  for (const bool roots : {false, true}) {
    for (const Protocol& protocol : kProtocols) {
      for (const Window& window : kWindows) {
        std::string what = roots ? "polydiv-roots " : "polydiv ";
        what += protocol.name;
        what += ' ';
        what += window.name;
        Picture picture;
        const std::string out = Shown(roots, protocol, window, picture);
        const std::vector<DecodedImage> images = protocol.decode(out);
        ASSERT_EQ(images.size(), 1u) << what;
        // Both pictures have the caption "polydiv 1.0": as text, or in pixels.
        const bool captions_as_text = out.find("polydiv 1.0") != std::string::npos;
        ExpectTheColorsOf(picture, images[0], window.factor, captions_as_text, what);
      }
    }
  }
}

}  // namespace
}  // namespace polydiv::testing
