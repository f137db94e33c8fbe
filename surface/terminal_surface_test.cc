#include "surface/terminal_surface.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstring>
#include <future>
#include <optional>
#include <string>
#include <utility>

#include "common/runtime_error.h"
#include "gtest/gtest.h"
#include "painting/terminal_image.h"
#include "platform/terminal_settings.h"
#include "tests/support/pixel_decoding.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/test_support.h"

namespace polydiv {
namespace {

constexpr std::string_view kQuery = "\033[c";
constexpr std::string_view kEnterAlternate = "\033[?1049h";
constexpr std::string_view kLeaveAlternate = "\033[?1049l";
constexpr std::string_view kSixelStart = "\033P0;1;0q";

int Count(std::string_view haystack, std::string_view needle) {
  int count = 0;
  for (std::size_t at = haystack.find(needle); at != std::string_view::npos;
       at = haystack.find(needle, at + needle.size())) {
    ++count;
  }
  return count;
}

// The tests' pseudo-terminal, playing a terminal that answers the device
// attributes query with `reply` (or not at all).
class FakeTerminal : public PseudoTerminal {
 public:
  explicit FakeTerminal(std::optional<std::string> reply, winsize size = {24, 80, 0, 0})
      : PseudoTerminal(size) {
    if (reply) Answer(std::string(kQuery), *std::move(reply));
  }
  // Types keys and waits until the program's end can read them.
  void Type(std::string_view keys) {
    PseudoTerminal::Type(keys);
    ASSERT_TRUE(WaitUntilReadable());
  }
  // Closes the program's end and returns all it wrote.
  std::string Hangup() { return CloseProgramSide(); }
};

Picture SamplePicture() {
  Picture picture;
  for (int x = 0; x < Picture::kWidth; ++x) picture.at(x, 240) = 2;
  for (int y = 0; y < Picture::kHeight; ++y) picture.at(320, y) = 1;
  return picture;
}

// All a surface writes to a terminal of `term` and `window` that answers `reply` for the sample.
std::string Painted(const char* term, winsize window,
                    std::optional<std::string> reply = "\033[?62;4c") {
  FakeTerminal terminal(std::move(reply), window);
  TerminalSurface surface(terminal.fd(), terminal.fd(), Environment({term}));
  EXPECT_TRUE(surface.Open());
  surface.Show(SamplePicture(), "ar1");
  surface.Close();
  return terminal.Hangup();
}

struct DetectionCase {
  const char* name;
  std::vector<std::string> env;
  std::optional<std::string> reply;
  TerminalCapabilities expected;
  bool asks;  // the device attributes query is sent
};

class TerminalDetection : public testing::TestWithParam<DetectionCase> {};

TEST_P(TerminalDetection, FindsWhatTheTerminalShows) {
  const DetectionCase& c = GetParam();
  FakeTerminal terminal(c.reply);
  TerminalSurface surface(terminal.fd(), terminal.fd(), Environment(c.env));
  ASSERT_TRUE(surface.Open());
  surface.Show(SamplePicture(), "ar1");
  surface.Close();
  std::string out = terminal.Hangup();

  ASSERT_TRUE(surface.capabilities().has_value());
  EXPECT_EQ(*surface.capabilities(), c.expected);
  EXPECT_EQ(Count(out, kQuery), c.asks ? 1 : 0);
  bool sixel = c.expected.pixels == PixelProtocol::kSixel;
  bool kitty = c.expected.pixels == PixelProtocol::kKitty;
  bool symbols = c.expected.pixels == PixelProtocol::kNone;
  EXPECT_EQ(Count(out, kSixelStart), sixel ? 1 : 0);
  EXPECT_EQ(out.find("\033_G") != std::string::npos, kitty);
  // Box drawing and block elements are U+2500 to U+259F.
  EXPECT_EQ(out.find("\xE2\x94") != std::string::npos || out.find("\xE2\x96") != std::string::npos,
            symbols);
}

constexpr TerminalCapabilities Graphics(PixelProtocol pixels, TerminalColors colors,
                                        bool passthrough = false) {
  return {.pixels = pixels, .colors = colors, .tmux_passthrough = passthrough};
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, TerminalDetection,
    testing::Values(
        DetectionCase{.name = "xterm_without_sixel",
                      .env = {"TERM=xterm-256color", "LANG=C.UTF-8"},
                      .reply = "\033[?64;1;2;6;9;15;18;21;22c",
                      .expected = Graphics(PixelProtocol::kNone, TerminalColors::k256),
                      .asks = true},
        DetectionCase{.name = "xterm_vt340",
                      .env = {"TERM=xterm"},
                      .reply = "\033[?63;1;2;4;6;9;15;22c",
                      .expected = Graphics(PixelProtocol::kSixel, TerminalColors::k16),
                      .asks = true},
        DetectionCase{.name = "silent_terminal",
                      .env = {"TERM=linux", "LANG=C.UTF-8"},
                      .reply = std::nullopt,
                      .expected = Graphics(PixelProtocol::kNone, TerminalColors::k16),
                      .asks = true},
        // Asked all the same for its cell size, which the window lacks.
        DetectionCase{.name = "kitty_by_name",
                      .env = {"TERM=xterm-kitty", "COLORTERM=truecolor"},
                      .reply = "\033[?62;c",
                      .expected = Graphics(PixelProtocol::kKitty, TerminalColors::kDirect),
                      .asks = true},
        DetectionCase{.name = "kitty_in_tmux_without_passthrough",
                      .env = {"TERM=xterm-kitty", "COLORTERM=truecolor",
                              "TMUX=/nonexistent/polydiv-test,1,0", "LANG=C.UTF-8"},
                      .reply = "\033[?1;2c",
                      .expected = Graphics(PixelProtocol::kNone, TerminalColors::kDirect),
                      .asks = true}),
    [](const testing::TestParamInfo<DetectionCase>& param_info) {
      return std::string(param_info.param.name);
    });

// A terminal whose character set is not UTF-8 gets the picture in ASCII
// symbols, and its captions as text in its own set, in symbols and beside a
// sixel picture too small to hold them: no byte 0x80-0x9F, a control to a
// terminal that reads 8-bit controls, and nothing of UTF-8.
TEST(TerminalSurface, SymbolsAndCaptionsFollowTheTerminalsCharacterSet) {
  const struct {
    const char* locale;
    const char* caption;
  } locales[] = {
      {.locale = "LC_ALL=C", .caption = "R?dder"},
      {.locale = "LC_ALL=da_DK.ISO-8859-1",
       .caption = "R\xf8"
                  "dder"},
  };
  const struct {
    const char* reply;
    winsize window;
    bool symbols;
  } terminals[] = {
      {.reply = "\033[?64;1;2;6;9;15;18;21;22c", .window = {24, 80, 0, 0}, .symbols = true},
      {.reply = "\033[?63;1;2;4;6;9;15;22c", .window = {10, 40, 0, 0}, .symbols = false},
  };
  for (const auto& c : locales) {
    for (const auto& t : terminals) {
      FakeTerminal terminal(t.reply, t.window);
      TerminalSurface surface(terminal.fd(), terminal.fd(),
                              Environment({"TERM=xterm-256color", c.locale}));
      ASSERT_TRUE(surface.Open());
      Picture picture = SamplePicture();
      picture.texts.push_back({8, 8, 15,
                               "R\x9b"
                               "dder"});
      surface.Show(picture, "r");
      surface.Close();
      const std::string out = terminal.Hangup();
      EXPECT_EQ(Count(out, kSixelStart), t.symbols ? 0 : 1) << c.locale;
      EXPECT_NE(out.find(c.caption), std::string::npos) << c.locale << " " << t.symbols;
      if (t.symbols) {
        EXPECT_NE(out.find("--"), std::string::npos) << c.locale;
        EXPECT_NE(out.find('|'), std::string::npos) << c.locale;
        EXPECT_NE(out.find('+'), std::string::npos) << c.locale;
      }
      for (const char b : out) {
        const auto byte = static_cast<unsigned char>(b);
        EXPECT_FALSE(byte >= 0x80 && byte < 0xA0) << c.locale << " " << int{byte};
        EXPECT_TRUE(byte < 0x80 || c.caption[1] != '?') << c.locale << " " << int{byte};
      }
    }
  }
}

TEST(TerminalSurface, ShowsThePictureOncePerShowAndDetectsOnce) {
  FakeTerminal terminal("\033[?62;4c");
  TerminalSurface surface(terminal.fd(), terminal.fd(), Environment({"TERM=xterm"}));
  for (int plot = 0; plot < 2; ++plot) {
    ASSERT_TRUE(surface.Open());
    surface.Show(SamplePicture(), "ar1");
    surface.Close();
  }
  std::string out = terminal.Hangup();
  EXPECT_EQ(Count(out, kQuery), 1);
  EXPECT_EQ(Count(out, kSixelStart), 2);
  EXPECT_EQ(Count(out, kEnterAlternate), 2);
  EXPECT_EQ(Count(out, kLeaveAlternate), 2);
}

TEST(TerminalSurface, RestoresTheTerminalExactly) {
  FakeTerminal terminal("\033[?62;22c");
  termios before{};
  ASSERT_EQ(tcgetattr(terminal.fd(), &before), 0);
  TerminalSurface surface(terminal.fd(), terminal.fd(), Environment({"TERM=xterm-256color"}));
  ASSERT_TRUE(surface.Open());
  termios during{};
  ASSERT_EQ(tcgetattr(terminal.fd(), &during), 0);
  EXPECT_EQ(during.c_lflag & ECHO, 0u);
  surface.Show(SamplePicture(), "");
  surface.Close();
  surface.Close();
  termios after{};
  ASSERT_EQ(tcgetattr(terminal.fd(), &after), 0);
  EXPECT_TRUE(SameTerminalSettings(before, after));
  std::string out = terminal.Hangup();

  // The queries, then the picture on an alternate screen cleared to black
  // with the cursor hidden, then the cursor and the text screen back.
  EXPECT_TRUE(
      out.starts_with("\033[14t\033[16t\033[?2;4;0S\033[c\033[?1049h\033[?25l"
                      "\033[0;38;5;248;48;5;16m\033[H\033[2J"))
      << out.substr(1, 60);
  EXPECT_TRUE(out.ends_with("\033[0m\033[?25h\033[?1049l"));
  EXPECT_EQ(Count(out, kLeaveAlternate), 1);
}

// Whoever sees the text screen come back may type at once: by then the
// terminal has its settings again. The terminal's output is held, so Close
// waits in the write that leaves the alternate screen; the settings must be
// back while it waits.
TEST(TerminalSurface, RestoresTheSettingsBeforeItLeavesTheAlternateScreen) {
  FakeTerminal terminal("\033[?62;22c");
  const termios before = terminal.Settings();
  TerminalSurface surface(terminal.fd(), terminal.fd(), Environment({"TERM=xterm-256color"}));
  ASSERT_TRUE(surface.Open());
  surface.Show(SamplePicture(), "");
  ASSERT_TRUE(terminal.WaitFor("Tryk Enter"));
  ASSERT_EQ(tcflow(terminal.fd(), TCOOFF), 0);
  auto closed = std::async(std::launch::async, [&] { surface.Close(); });
  EXPECT_TRUE(WaitUntil([&] { return SameTerminalSettings(before, terminal.Settings()); },
                        "the settings from before the plot"));
  EXPECT_EQ(terminal.Output().find(kLeaveAlternate), std::string::npos);
  ASSERT_EQ(tcflow(terminal.fd(), TCOON), 0);
  closed.get();
  EXPECT_TRUE(terminal.Hangup().ends_with("\033[0m\033[?25h\033[?1049l"));
}

TEST(TerminalSurface, CloseWithoutOpenWritesNothing) {
  FakeTerminal terminal(std::nullopt);
  {
    TerminalSurface surface(terminal.fd(), terminal.fd(), Environment({"TERM=xterm"}));
    surface.Close();
  }
  EXPECT_EQ(terminal.Hangup(), "");
}

// Keys typed before the plot appeared do not keep the terminal from being
// asked: they are dropped, as the wait for Enter drops them, and a cursor
// key typed among the replies is not taken for one.
TEST(TerminalSurface, AsksTheTerminalWhateverWasTypedAhead) {
  for (const char* typed : {"3\n", "\033[A\n"}) {
    FakeTerminal terminal("\033[A\033[?62;4c");
    terminal.Type(typed);
    TerminalSurface surface(terminal.fd(), terminal.fd(), Environment({"TERM=xterm"}));
    ASSERT_TRUE(surface.Open());
    surface.Show(SamplePicture(), "ar1");
    int left = -1;
    ASSERT_EQ(ioctl(terminal.fd(), FIONREAD, &left), 0);
    EXPECT_EQ(left, 0) << typed;
    surface.Close();
    const std::string out = terminal.Hangup();
    EXPECT_EQ(Count(out, kQuery), 1) << typed;
    EXPECT_EQ(Count(out, kSixelStart), 1) << typed;
  }
}

// Where the data are typed at the terminal, nothing typed is dropped: what
// was typed before the queries, a line's start among it, and what comes
// among the replies (a cursor key's sequence is no reply, a failed
// XTSMGRAPHICS one is) go back in the order typed, and sixels are found.
TEST(TerminalSurface, GivesBackDataTypedAheadAndAmongTheReplies) {
  class TypedData : public TypeAhead {
   public:
    bool TypedAheadIsData(int) const override { return true; }
    void GiveBackTypedAhead(std::string_view bytes) override { given += bytes; }
    std::string given;
  } data;
  FakeTerminal terminal("1\033[A\033[?2;3;0S2\033[?62;4c");
  terminal.Type("#N= 1\n#D=");
  TerminalSurface surface(terminal.fd(), terminal.fd(), Environment({"TERM=xterm"}), &data);
  ASSERT_TRUE(surface.Open());
  surface.Show(SamplePicture(), "ar1");
  surface.Close();
  EXPECT_EQ(data.given, "#N= 1\n#D=1\033[A2");
  EXPECT_EQ(Count(terminal.Hangup(), kSixelStart), 1);
}

// The picture fits the window less one text row: reduced keeping 4:3,
// 1:1, or magnified by a whole factor, and padded to whole cells (sixels to
// whole bands within them). The sizes are those of the images decoded from
// the bytes sent.
struct SizeCase {
  winsize window;
  polydiv::PixelSize sixel;
  polydiv::PixelSize kitty;
  // What the terminal answers to the size queries and the attributes query.
  const char* reply = "\033[?62;4c";
};

class PixelSize : public testing::TestWithParam<SizeCase> {};

TEST_P(PixelSize, FitsTheWindow) {
  const SizeCase& c = GetParam();
  const std::vector<DecodedImage> sixels = DecodeSixels(Painted("TERM=xterm", c.window, c.reply));
  ASSERT_EQ(sixels.size(), 1u);
  EXPECT_EQ((polydiv::PixelSize{sixels[0].width, sixels[0].height}), c.sixel);
  EXPECT_EQ(sixels[0].header,
            "\"1;1;" + std::to_string(c.sixel.width) + ";" + std::to_string(c.sixel.height));
  const std::vector<DecodedImage> kitty =
      DecodeKittyImages(Painted("TERM=xterm-kitty", c.window, c.reply));
  ASSERT_EQ(kitty.size(), 1u);
  EXPECT_EQ((polydiv::PixelSize{kitty[0].width, kitty[0].height}), c.kitty);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, PixelSize,
    testing::Values(
        // 6 x 13 cells: 392 x 294 in 66 x 23 cells.
        SizeCase{.window = {24, 80, 480, 312}, .sixel = {396, 294}, .kitty = {396, 299}},
        // No pixel size: cells of 8 x 16 assumed, 800 x 624 holds the picture once.
        SizeCase{.window = {40, 100, 0, 0}, .sixel = {640, 480}, .kitty = {640, 480}},
        // 12 x 26 cells: three times, 1920 x 1440 in 160 x 56 cells, where the
        // terminal shows sixels that large.
        SizeCase{.window = {60, 200, 2400, 1560},
                 .sixel = {1920, 1452},
                 .kitty = {1920, 1456},
                 .reply = "\033[?2;0;2400;1600S\033[?62;4c"},
        // No pixel size in the window, but the terminal tells its area and
        // its cell (6 x 13): as the first case.
        SizeCase{.window = {24, 80, 0, 0},
                 .sixel = {396, 294},
                 .kitty = {396, 299},
                 .reply = "\033[4;312;480t\033[6;13;6t\033[?62;4c"},
        // A large window, 8 x 15 cells. Sixels stay within what the terminal
        // shows: 1000 x 1000 where it does not say, else what it says; the
        // kitty protocol has its own limits.
        SizeCase{.window = {80, 240, 1920, 1200}, .sixel = {640, 480}, .kitty = {1280, 960}},
        // 8 x 12 cells: 488 x 366 in 31 rows, which end above the hint. A
        // sixel of 31 whole rows is a band less, as konsole would put the
        // cursor on the hint's row under it and scroll.
        SizeCase{.window = {32, 61, 488, 384}, .sixel = {488, 366}, .kitty = {488, 372}},
        SizeCase{.window = {80, 240, 1920, 1200},
                 .sixel = {640, 480},
                 .kitty = {1280, 960},
                 .reply = "\033[?2;0;800;600S\033[?62;4c"},
        SizeCase{.window = {80, 240, 1920, 1200},
                 .sixel = {600, 450},
                 .kitty = {1280, 960},
                 .reply = "\033[?2;0;600;450S\033[?62;4c"}));

TEST(TerminalSurface, RedrawFitsTheNewWindowSize) {
  FakeTerminal terminal("\033[?2;0;2400;1600S\033[?62;4c", {60, 200, 2400, 1560});
  TerminalSurface surface(terminal.fd(), terminal.fd(), Environment({"TERM=xterm"}));
  ASSERT_TRUE(surface.Open());
  surface.Show(SamplePicture(), "ar1");
  // The wait asks once whether the window changed; it did not.
  surface.Redraw();
  winsize smaller = {24, 80, 480, 312};
  ASSERT_EQ(ioctl(terminal.fd(), TIOCSWINSZ, &smaller), 0);
  surface.Redraw();
  surface.Redraw();
  surface.Close();
  std::string out = terminal.Hangup();
  EXPECT_EQ(Count(out, kSixelStart), 2);
  std::size_t first = out.find(std::string(kSixelStart) + "\"1;1;1920;1452#");
  std::size_t second = out.find(std::string(kSixelStart) + "\"1;1;396;294#");
  ASSERT_NE(first, std::string::npos);
  ASSERT_NE(second, std::string::npos);
  EXPECT_LT(first, second);
  // Cleared before the new picture, the hint under it.
  EXPECT_NE(out.find("\033[H\033[2J", first), std::string::npos);
  EXPECT_NE(out.find("\033[24;1HTryk Enter", second), std::string::npos);
}

// On a terminal of 16 colors the symbols use only the terminal's own ones.
TEST(TerminalSurface, SymbolsOnASixteenColorTerminalUseOnlyItsColors) {
  for (const char* term : {"TERM=linux", "TERM=xterm-16color"}) {
    const std::string out = Painted(term, {24, 80, 0, 0}, std::nullopt);
    for (const char* extended : {"38;5;", "48;5;", "38;2;", "48;2;"}) {
      EXPECT_EQ(out.find(extended), std::string::npos) << term << ": " << extended;
    }
    // The palette's blue and green as the terminal's: blue is 34 in the ANSI
    // order, where the palette has it first.
    EXPECT_NE(out.find("\033[34m"), std::string::npos) << term;
    EXPECT_NE(out.find("\033[32"), std::string::npos) << term;
  }
}

TEST(TerminalSurface, SymbolsFillTheWindowHeightLessTheHintRow) {
  std::string out = Painted("TERM=xterm-256color", {30, 200, 0, 0}, "\033[?62c");
  std::size_t from = out.find("\033[H", out.find(kEnterAlternate) + kEnterAlternate.size());
  std::size_t to = out.find("\033[30;1HTryk Enter");
  ASSERT_NE(from, std::string::npos);
  ASSERT_NE(to, std::string::npos);
  // 29 rows of symbols; the pseudo-terminal turns each line end into CR LF.
  EXPECT_EQ(Count(std::string_view(out).substr(from, to - from), "\r\n"), 29 - 1);
}

TEST(TerminalSurface, KeepsLinesOnePixelWideInSymbols) {
  FakeTerminal terminal("\033[?62c");
  TerminalSurface surface(terminal.fd(), terminal.fd(),
                          Environment({"TERM=xterm-256color", "COLORTERM=truecolor"}));
  ASSERT_TRUE(surface.Open());
  Picture picture;
  for (int x = 100; x < 540; ++x) picture.at(x, 201) = 2;
  surface.Show(picture, "ar1");
  surface.Close();
  EXPECT_NE(terminal.Hangup().find("0;170;0"), std::string::npos);
}

// Two lines two pixels apart share their cells in symbols; the one drawn
// last is on top there, as a curve drawn over an axis.
TEST(TerminalSurface, LinesSharingACellShowTheOneDrawnLast) {
  struct Case {
    std::uint32_t blue_drawn, green_drawn;
    std::string_view shown, hidden;
  };
  for (const Case& c :
       {Case{.blue_drawn = 1, .green_drawn = 2, .shown = "0;170;0", .hidden = "0;0;170"},
        Case{.blue_drawn = 2, .green_drawn = 1, .shown = "0;0;170", .hidden = "0;170;0"}}) {
    FakeTerminal terminal("\033[?62c");
    TerminalSurface surface(terminal.fd(), terminal.fd(),
                            Environment({"TERM=xterm-256color", "COLORTERM=truecolor"}));
    ASSERT_TRUE(surface.Open());
    Picture picture;
    for (int x = 100; x < 540; ++x) {
      picture.at(x, 200) = 1;
      picture.at(x, 202) = 2;
    }
    picture.drawn[1] = c.blue_drawn;
    picture.drawn[2] = c.green_drawn;
    surface.Show(picture, "ar1");
    surface.Close();
    const std::string out = terminal.Hangup();
    EXPECT_NE(out.find(c.shown), std::string::npos) << c.shown;
    EXPECT_EQ(out.find(c.hidden), std::string::npos) << c.hidden;
  }
}

TEST(TerminalSurface, FailedWriteIsRuntimeError101) {
  signal(SIGPIPE, SIG_IGN);
  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  close(pipe_fds[0]);
  int input = open("/dev/null", O_RDONLY);
  TerminalSurface surface(input, pipe_fds[1], Environment({"TERM=xterm"}));
  try {
    surface.Open();
    ADD_FAILURE() << "Open wrote to a closed pipe";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.code(), kWriteError);
  }
  close(pipe_fds[1]);
  close(input);
}

}  // namespace
}  // namespace polydiv
