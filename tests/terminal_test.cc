// polydiv at a real (pseudo-)terminal: raw keys, safe rendering, Ctrl-C, and
// the plot on the terminal surface. Each test needs the real program on a
// terminal: its modes, its window, its signals.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/terminal_settings.h"
#include "tests/support/pty_session.h"
#include "tests/support/run_program.h"

namespace polydiv::testing {
namespace {

const std::string kAltScreenOn = "\x1b[?1049h";
const std::string kAltScreenOff = "\x1b[?1049l";

std::size_t Count(const std::string& haystack, const std::string& needle) {
  std::size_t n = 0;
  for (auto at = haystack.find(needle); at != std::string::npos;
       at = haystack.find(needle, at + 1)) {
    ++n;
  }
  return n;
}

// Waits until `text` has appeared `n` times.
::testing::AssertionResult WaitForCount(PtySession& s, const std::string& text, std::size_t n) {
  std::size_t from = 0;
  for (std::size_t seen = 0; seen < n; ++seen) {
    ::testing::AssertionResult shown = s.WaitFor(text, from);
    if (!shown) return shown << " (occurrence " << seen + 1 << " of " << n << ")";
    from = s.output().find(text, from) + 1;
  }
  return ::testing::AssertionSuccess();
}

// Answers the menu with `keys`, then waits for the plot: its hint shown, the program waiting for
// the Enter that closes it.
::testing::AssertionResult ShowThePlot(PtySession& s, const std::string& keys) {
  if (::testing::AssertionResult menu = s.WaitFor(kMenu); !menu) return menu;
  s.Type(keys);
  if (::testing::AssertionResult hint = s.WaitFor("Tryk Enter"); !hint) return hint;
  return s.WaitUntilWaitingForInput();
}

class Terminal : public ::testing::Test {
 protected:
  void SetUp() override {
    ::mkdir((dir_ / "out").c_str(), 0755);
    WriteFile(dir_ / "ar1.dat", kAr1);
  }
  TempDir dir_;
};

TEST_F(Terminal, MenuKeysAreRawAndUnechoedAndACursorKeyIsIgnored) {
  PtySession s({"ar1.dat", "out"}, dir_.path(), {{"POLYDIV_GRAPHICS", "none"}});
  const termios& before = s.InitialSettings();
  ASSERT_TRUE(s.WaitFor(kMenu));
  ASSERT_TRUE(s.TypeAndWaitUntilTaken("\x1b[A"));  // a cursor key: one key of code 0, dropped
  ASSERT_TRUE(s.TypeAndWaitUntilTaken("x"));
  s.Type("2");
  EXPECT_EQ(s.Wait(), 0);
  std::string after_menu = s.output().substr(s.output().find(kMenu) + kMenu.size());
  EXPECT_TRUE(after_menu.starts_with("#OUTPUT=ar1\r\n")) << after_menu;  // no key echoed
  EXPECT_TRUE(SameTerminalSettings(before, s.Settings()));
  EXPECT_EQ(ReadFile(dir_ / "out/ar1.EKA").substr(0, 4), "; \r\n");
}

TEST_F(Terminal, EscAloneAbortsAtTheMenu) {
  PtySession s({"ar1.dat", "out"}, dir_.path());
  ASSERT_TRUE(s.WaitFor(kMenu));
  s.Type("\x1b");
  EXPECT_EQ(s.Wait(), 0);
  EXPECT_TRUE(s.output().ends_with(kMenu + "\r\nProgram afbrudt\r\n")) << s.output();
}

TEST_F(Terminal, TheNameIsTypedWithEchoAndTextsAreRenderedAsUtf8) {
  WriteFile(dir_ / "danish.dat",
            "#TEKST1=f\x9Brste \x1b[31mr\xC3\xB8"
            "d\x01\r\n#RUN\r\n");
  PtySession s({}, dir_.path());
  ASSERT_TRUE(s.WaitFor("Indtast navn p\xC3\xA5 datafil: "));
  s.Type("danish.dat\r");
  ASSERT_TRUE(s.WaitFor("danish.dat\r\n" + kMenu));
  s.Type("2");
  EXPECT_EQ(s.Wait(), 0);
  // 0x9B is ø in the code page, the UTF-8 run stays ø, ESC and 0x01 are shown
  // as symbols and never reach the terminal.
  EXPECT_NE(s.output().find("#TEKST1=f\xC3\xB8rste \xE2\x86\x90[31mr\xC3\xB8"
                            "d\xE2\x98\xBA\r\n"),
            std::string::npos)
      << s.output();
  EXPECT_EQ(s.output().find("\x1b[31m"), std::string::npos);
}

TEST_F(Terminal, CtrlCAtTheMenuWritesCaretCAndExits255) {
  PtySession s({"ar1.dat", "out"}, dir_.path());
  const termios& before = s.InitialSettings();
  ASSERT_TRUE(s.WaitFor(kMenu));
  s.Type("\x03");
  EXPECT_EQ(s.Wait(), 255);
  EXPECT_TRUE(s.output().ends_with(kMenu + "^C\r\n")) << s.output();
  EXPECT_TRUE(SameTerminalSettings(before, s.Settings()));
}

TEST_F(Terminal, CtrlCAtThePromptIsEchoedOnce) {
  PtySession s({}, dir_.path());
  ASSERT_TRUE(s.WaitFor("datafil: "));
  s.Type("ab\x03");
  EXPECT_EQ(s.Wait(), 255);
  EXPECT_EQ(Count(s.output(), "^C"), 1u) << s.output();
  EXPECT_TRUE(s.output().ends_with("^C\r\n")) << s.output();
}

TEST_F(Terminal, ThePlotIsShownOnTheAlternateScreenUntilEnter) {
  PtySession s({"ar1.dat", "out"}, dir_.path(), {{"POLYDIV_GRAPHICS", "terminal"}});
  const termios& before = s.InitialSettings();
  // The terminal-attributes query goes unanswered: symbols.
  ASSERT_TRUE(ShowThePlot(s, "3"));
  EXPECT_EQ(Count(s.output(), kAltScreenOn), 1u);
  EXPECT_LT(s.output().find("Tal til regneark ligger i fil: ar1.PRN\r\n"),
            s.output().find(kAltScreenOn));  // the text screen is complete first
  EXPECT_EQ(s.output().find("Tal til regneark"), s.output().rfind("Tal til regneark"));
  EXPECT_EQ(s.output().find(kAltScreenOff), std::string::npos);
  EXPECT_EQ(ReadFile(dir_ / "out/ar1.PRN").size(), 779u);
  EXPECT_EQ(ListDir(dir_ / "out"), std::vector<std::string>{"ar1.PRN"});  // waits for Enter
  s.Type("\r");
  EXPECT_EQ(s.Wait(), 0);
  EXPECT_EQ(Count(s.output(), kAltScreenOff), 1u);
  EXPECT_TRUE(s.output().ends_with("Tal til Eureka ligger i fil: ar1.EKA\r\n")) << s.output();
  EXPECT_TRUE(SameTerminalSettings(before, s.Settings()));
}

TEST_F(Terminal, ASixelTerminalGetsThePictureOncePerPlot) {
  WriteFile(dir_ / "two.dat", kAr1 + "#OUTPUT=b\r\n#N=1\r\n#D=1 0.5\r\n#RUN\r\n");
  PtySession s({"two.dat", "out"}, dir_.path(), {{"POLYDIV_GRAPHICS", "terminal"}});
  // A VT340's answer to the terminal-attributes query: sixel.
  s.Answer("\x1b[c", "\x1b[?62;4;22c");
  ASSERT_TRUE(ShowThePlot(s, "1"));
  EXPECT_EQ(Count(s.output(), "\x1bP"), 1u);
  s.Type("\r");
  ASSERT_TRUE(s.WaitFor("b.PRN"));
  ASSERT_TRUE(s.WaitFor("Tryk Enter", s.output().find("b.PRN")));
  ASSERT_TRUE(s.WaitUntilWaitingForInput());
  EXPECT_EQ(Count(s.output(), "\x1bP"), 2u);
  s.Type("\r");
  EXPECT_EQ(s.Wait(), 0);
  EXPECT_EQ(Count(s.output(), "\x1b[c"), 1u);  // detected once per run
}

TEST_F(Terminal, CtrlCWhileThePlotIsUpRestoresTheTerminal) {
  PtySession s({"ar1.dat", "out"}, dir_.path(), {{"POLYDIV_GRAPHICS", "terminal"}});
  const termios& before = s.InitialSettings();
  ASSERT_TRUE(ShowThePlot(s, "3"));
  s.Type("\x03");
  EXPECT_EQ(s.Wait(), 255);
  std::string out = s.output();
  ASSERT_NE(out.rfind(kAltScreenOff), std::string::npos);
  EXPECT_TRUE(out.ends_with("^C\r\n"))
      << out.substr(out.size() - std::min<std::size_t>(out.size(), 80));
  EXPECT_GT(out.rfind("^C"), out.rfind(kAltScreenOff));  // said on the text screen
  EXPECT_TRUE(SameTerminalSettings(before, s.Settings()));
  EXPECT_EQ(ListDir(dir_ / "out"), std::vector<std::string>{"ar1.PRN"});
}

// The terminal's output stopped (Ctrl-S): a stop signal then still brings
// back the text screen and the cursor, though the restore could not be
// written in the stop's grace time.
TEST_F(Terminal, AStopWhileTheTerminalTakesNoBytesStillLeavesThePlot) {
  PtySession s({"ar1.dat", "out"}, dir_.path(), {{"POLYDIV_GRAPHICS", "terminal"}});
  const termios& before = s.InitialSettings();
  ASSERT_TRUE(ShowThePlot(s, "3"));
  s.StopOutput();
  const std::size_t stopped = s.output().size();
  s.Signal(SIGTERM);
  EXPECT_EQ(s.Wait(), 143);
  const std::string after = s.output().substr(stopped);
  EXPECT_NE(after.find("\x1b[?25h\x1b[?1049l"), std::string::npos) << after;
  EXPECT_TRUE(SameTerminalSettings(before, s.Settings()));
}

TEST_F(Terminal, EachPlotWaitsForItsOwnEnter) {
  WriteFile(dir_ / "two.dat", kAr1 + "#OUTPUT=b\r\n#N=1\r\n#D=1 0.5\r\n#RUN\r\n");
  ::mkdir((dir_ / "png").c_str(), 0755);
  PtySession s({"two.dat", "out"}, dir_.path(), {{"POLYDIV_GRAPHICS", "png:" + (dir_ / "png")}});
  ASSERT_TRUE(s.WaitFor(kMenu));
  s.Type("1");
  ASSERT_TRUE(s.WaitFor("ligger i fil: ar1.PRN\r\n"));
  const std::vector<std::string> first = {"ar1.png"};
  ASSERT_TRUE(WaitUntil([&] { return ListDir(dir_ / "png") == first; }, "ar1.png"));
  ASSERT_TRUE(s.WaitUntilWaitingForInput());
  EXPECT_EQ(ListDir(dir_ / "png"), first);
  EXPECT_EQ(ListDir(dir_ / "out"), std::vector<std::string>{"ar1.PRN"});
  s.Type("\r");
  ASSERT_TRUE(s.WaitFor("ligger i fil: b.PRN\r\n"));
  const std::vector<std::string> both = {"ar1.png", "b.png"};
  ASSERT_TRUE(WaitUntil([&] { return ListDir(dir_ / "png") == both; }, "b.png"));
  ASSERT_TRUE(s.WaitUntilWaitingForInput());
  s.Type("\r");
  EXPECT_EQ(s.Wait(), 0);
}

TEST_F(Terminal, AnEnterTypedWithTheMenuKeyDoesNotCloseThePlot) {
  PtySession s({"ar1.dat", "out"}, dir_.path(), {{"POLYDIV_GRAPHICS", "terminal"}});
  ASSERT_TRUE(ShowThePlot(s, "3\r"));
  EXPECT_EQ(s.output().find(kAltScreenOff), std::string::npos);
  EXPECT_EQ(ListDir(dir_ / "out"), std::vector<std::string>{"ar1.PRN"});
  s.Type("\r");
  EXPECT_EQ(s.Wait(), 0);
  EXPECT_TRUE(s.output().ends_with("Tal til Eureka ligger i fil: ar1.EKA\r\n"));
  // The hint is on the alternate screen only.
  EXPECT_EQ(Count(s.output(), "Tryk Enter"), 1u);
  EXPECT_LT(s.output().find("Tryk Enter"), s.output().find(kAltScreenOff));
}

TEST_F(Terminal, ADumbTerminalGetsNoEscapeSequenceButThePng) {
  ::mkdir((dir_ / "png").c_str(), 0755);
  PtySession s({"ar1.dat", "out"}, dir_.path(),
               {{"TERM", "dumb"}, {"POLYDIV_PLOT_DIR", dir_ / "png"}});
  ASSERT_TRUE(s.WaitFor(kMenu));
  s.Type("3");
  ASSERT_TRUE(s.WaitFor("ligger i fil: ar1.PRN\r\n"));
  ASSERT_TRUE(WaitUntil([&] { return !ListDir(dir_ / "png").empty(); }, "the PNG file"));
  ASSERT_TRUE(s.WaitUntilWaitingForInput());  // an Enter typed before the wait is dropped
  s.Type("\r");
  EXPECT_EQ(s.Wait(), 0);
  EXPECT_EQ(s.output().find('\x1b'), std::string::npos) << s.output();
  EXPECT_EQ(ListDir(dir_ / "png"), std::vector<std::string>{"ar1.png"});
}

TEST_F(Terminal, AResizedWindowGetsANewPictureOfItsSize) {
  PtySession s({"ar1.dat", "out"}, dir_.path(), {{"POLYDIV_GRAPHICS", "terminal"}});
  s.Resize(40, 100);
  // Sixel, and no pixel size: cells of 8 x 16, so 640 x 480 fits.
  s.Answer("\x1b[c", "\x1b[?62;4;22c");
  ASSERT_TRUE(s.WaitFor(kMenu));
  s.Type("1");
  ASSERT_TRUE(s.WaitFor("\x1bP0;1;0q\"1;1;640;480#"));
  // At once: a change while the picture is still going out counts too.
  s.Resize(24, 80, 480, 312);
  ASSERT_TRUE(s.WaitFor("\x1bP0;1;0q\"1;1;396;294#"));
  ASSERT_TRUE(s.WaitFor("\x1b[24;1HTryk Enter"));
  std::size_t second = s.output().find("\"1;1;396;294#");
  // The screen is cleared before the new picture.
  EXPECT_NE(s.output().rfind("\x1b[H\x1b[2J", second), std::string::npos);
  s.Type("\r");
  EXPECT_EQ(s.Wait(), 0);
  EXPECT_EQ(Count(s.output(), "\x1bP"), 2u);
}

// The plot in symbols as tmux shows it: every caption is text, and the curve
// keeps its color also where the terminal has 16 colors.
struct SymbolCase {
  int columns;
  int rows;
  const char* term;
};

class Symbols : public ::testing::TestWithParam<SymbolCase> {};

TEST_P(Symbols, TmuxShowsEveryCaptionAsTextAndTheCurve) {
  const SymbolCase& c = GetParam();
  TempDir dir;
  WriteFile(dir / "ar1.dat", kAr1);
  const std::string tmux = "tmux -L polydiv-" + std::to_string(::getpid()) + " ";
  Shell(tmux + "new-session -d -x " + std::to_string(c.columns) + " -y " + std::to_string(c.rows) +
        " -e TERM=" + c.term + " -e LC_ALL=C.UTF-8 -e POLYDIV_GRAPHICS=terminal 'cd " + dir.path() +
        " && " + POLYDIV_BINARY + " ar1.dat; echo polydiv ended; exec cat'");
  std::string screen;
  const auto shows = [&](const std::string& text) { return WaitForPane(tmux, text, screen); };
  EXPECT_TRUE(shows("(1/2/3)"));
  Shell(tmux + "send-keys 1");
  EXPECT_TRUE(shows("Tryk Enter"));
  const std::string plot = screen;
  const std::string colored = Shell(tmux + "capture-pane -p -e");
  // An Enter typed before polydiv's wait would be dropped.
  EXPECT_TRUE(WaitUntilProcess(
      TmuxPaneProgram(tmux),
      [](const ProcessActivity& activity) { return activity.WaitsForInput(); },
      "to wait for Enter"));
  // The program ends with its Enter, not with the server's hangup.
  Shell(tmux + "send-keys Enter");
  EXPECT_TRUE(shows("polydiv ended"));
  const std::string after = screen;
  Shell(tmux + "kill-server");
  EXPECT_NE(after.find("polydiv ended"), std::string::npos) << after;
  for (const char* caption : {"Resultat fra polynomisk division", "polydiv 1.0", "Skala:0.1000000",
                              "Tid:1.0000000", "n=39", "Tryk Enter"}) {
    EXPECT_NE(plot.find(caption), std::string::npos) << caption << "\n" << plot;
  }
  // The curve is green (32 of the 16, 34 of the 256, or the palette's own):
  // its steps and its long tail along the axis make many green cells.
  std::size_t green =
      Count(colored, "[32m") + Count(colored, "[38;5;34m") + Count(colored, "38;2;0;170;0m");
  EXPECT_GE(green, 10u) << colored;
}

INSTANTIATE_TEST_SUITE_P(
    Windows, Symbols,
    ::testing::Values(SymbolCase{.columns = 80, .rows = 24, .term = "xterm-256color"},
                      SymbolCase{.columns = 160, .rows = 50, .term = "xterm-256color"},
                      SymbolCase{.columns = 80, .rows = 24, .term = "linux"}),
    [](const ::testing::TestParamInfo<SymbolCase>& param_info) {
      return std::to_string(param_info.param.columns) + "x" +
             std::to_string(param_info.param.rows) + "_" +
             (param_info.param.term[0] == 'l' ? "linux" : "xterm");
    });

// Three blocks on standard input, no blank line between them, with the
// plots of choice 1 and 3: no block is lost to a plot's wait, whether the
// data come through a pipe (with a terminal to press Enter at, or none) or
// are typed at the terminal.
class DataOnStandardInput : public Terminal {
 protected:
  void SetUp() override {
    Terminal::SetUp();
    for (const char* name : {"a", "b", "c"}) {
      data_ += std::string("#OUTPUT=") + name + "\r\n#N= 1\r\n#D= 1 -0.5\r\n#RUN\r\n";
    }
    WriteFile(dir_ / "three.dat", data_);
  }
  // The transcript and the files of the same run with the data in a file.
  RunResult FromFile(const std::string& key, const std::string& out) {
    ::mkdir((dir_ / out).c_str(), 0755);
    RunOptions options;
    options.args = {"--choice=" + key, "three.dat", out};
    options.cwd = dir_.path();
    return RunPolydiv(options);
  }
  std::vector<std::string> Files(const std::string& out) {
    std::vector<std::string> files;
    for (const auto& name : ListDir(dir_ / out)) {
      files.push_back(name + ":" + ReadFile(dir_ / (out + "/" + name)));
    }
    return files;
  }
  std::string data_;
};

TEST_F(DataOnStandardInput, ThroughAPipeWithAndWithoutATerminalEveryBlockIsWritten) {
  for (const std::string key : {"1", "3"}) {
    const RunResult expected = FromFile(key, "file" + key);
    ASSERT_EQ(expected.exit_code, 0);
    ASSERT_EQ(ListDir(dir_ / ("file" + key)).size(), key == "1" ? 3u : 6u);

    // No controlling terminal: the waits do not wait.
    ::mkdir((dir_ / ("pipe" + key)).c_str(), 0755);
    RunOptions options;
    options.args = {"--choice=" + key, "-", "pipe" + key};
    options.input = data_;
    options.cwd = dir_.path();
    RunResult r = RunPolydiv(options);
    EXPECT_EQ(r.exit_code, 0) << key;
    EXPECT_EQ(r.out, expected.out) << key;
    EXPECT_EQ(r.err, "") << key;
    EXPECT_EQ(Files("pipe" + key), Files("file" + key)) << key;

    // A controlling terminal: each wait reads it, and says so there.
    ::mkdir((dir_ / ("tty" + key)).c_str(), 0755);
    // The locale of the run from the file: the same bytes.
    PtySession s({"--choice=" + key, "-", "tty" + key}, dir_.path(), {{"LC_ALL", "C"}},
                 {.piped_input = data_, .piped_output = true});
    for (std::size_t plot = 1; plot <= 3; ++plot) {
      ASSERT_TRUE(WaitForCount(s, "Tryk Enter", plot)) << key << " plot " << plot;
      s.Type("\r");
    }
    EXPECT_EQ(s.Wait(), 0) << key;
    EXPECT_EQ(s.piped_output(), expected.out) << key;
    EXPECT_EQ(s.output(), "Tryk Enter\r\nTryk Enter\r\nTryk Enter\r\n") << key;
    EXPECT_EQ(Files("tty" + key), Files("file" + key)) << key;
  }
}

TEST_F(DataOnStandardInput, TypedAtTheTerminalEachPlotWaitsForItsEnter) {
  for (const std::string key : {"1", "3"}) {
    const RunResult expected = FromFile(key, "file" + key);
    ::mkdir((dir_ / ("typed" + key)).c_str(), 0755);
    PtySession s({"--choice=" + key, "-", "typed" + key}, dir_.path(),
                 {{"POLYDIV_GRAPHICS", "terminal"}});
    std::size_t plot = 0;
    for (const char* name : {"a", "b", "c"}) {
      s.Type(std::string("#OUTPUT=") + name + "\r#N= 1\r#D= 1 -0.5\r#RUN\r");
      ++plot;
      ASSERT_TRUE(WaitForCount(s, "Tryk Enter", plot)) << key << " " << name;
      // An Enter typed before the wait begins is a line of data, typed ahead.
      ASSERT_TRUE(s.WaitUntilWaitingForInput()) << key << " " << name;
      s.Type("\r");
      ASSERT_TRUE(WaitForCount(s, kAltScreenOff, plot)) << key << " " << name;
      // The text screen is back once the terminal is: what is typed now meets
      // the terminal's own settings.
      EXPECT_TRUE(SameTerminalSettings(s.InitialSettings(), s.Settings())) << key << " " << name;
    }
    s.Type("\x04");  // the end of the data
    EXPECT_EQ(s.Wait(), 0) << key;
    EXPECT_EQ(Files("typed" + key), Files("file" + key)) << key;
    EXPECT_EQ(s.output().find("Ingen behandling"), std::string::npos) << key;
  }
}

// Data typed ahead of the first plot stay data while the terminal is asked
// what it shows: a whole block and the start of the next, there before the
// queries go out, and the rest of that block typed as the terminal answers,
// the middle of a line among the replies. The terminal draws sixels.
TEST_F(DataOnStandardInput, TypedAheadOfTheQueriesEveryBlockIsWritten) {
  ASSERT_EQ(FromFile("1", "file1").exit_code, 0);
  ::mkdir((dir_ / "ahead").c_str(), 0755);
  PtySession s({"--choice=1", "-", "ahead"}, dir_.path(), {{"POLYDIV_GRAPHICS", "terminal"}});
  s.Answer("\x1b[c", " 1\r#D= 1\x1b[?62;4;22c -0.5\r#RUN\r");
  // All in one write: the line discipline has every line before the program
  // reads the first.
  s.Type(
      "#OUTPUT=a\r#N= 1\r#D= 1 -0.5\r#RUN\r"
      "#OUTPUT=b\r#N= 1\r#D= 1 -0.5\r#RUN\r"
      "#OUTPUT=c\r#N=");
  ASSERT_TRUE(WaitForCount(s, "Tryk Enter", 3));
  ASSERT_TRUE(s.WaitUntilWaitingForInput());
  s.Type("\r");
  ASSERT_TRUE(WaitForCount(s, kAltScreenOff, 3));
  s.Type("\x04");
  EXPECT_EQ(s.Wait(), 0);
  EXPECT_EQ(Files("ahead"), Files("file1"));
  EXPECT_EQ(s.output().find("Ingen behandling"), std::string::npos);
  EXPECT_EQ(Count(s.output(), "\x1b[c"), 1u);
  EXPECT_EQ(Count(s.output(), "\x1bP"), 3u);
}

// A plot that is not shown (TERM=dumb) tells where the user sees it, as
// plain text, that the run waits for Enter; the transcript is as before.
TEST_F(Terminal, WithTermDumbTheHintIsPlainText) {
  PtySession s({"--choice=1", "ar1.dat", "out"}, dir_.path(), {{"TERM", "dumb"}});
  ASSERT_TRUE(s.WaitFor("Tryk Enter"));
  s.Type("\r");
  EXPECT_EQ(s.Wait(), 0);
  EXPECT_EQ(s.output().find('\x1b'), std::string::npos) << s.output();
  EXPECT_TRUE(s.output().ends_with("Tal til regneark ligger i fil: ar1.PRN\r\nTryk Enter\r\n"))
      << s.output();
  EXPECT_EQ(ReadFile(dir_ / "out/ar1.PRN").size(), 779u);
}

}  // namespace
}  // namespace polydiv::testing
