/*
 * Checks how the environment and the kind of output settle where plots go, in two stages. The plan
 * is tested as a plain value: a table covers the settings and their fallbacks, and real
 * directories cover the check that two names mean one place. MakeSurface is then tested through
 * what the built surfaces do, with pipes standing in for both the terminal and standard error. A
 * non-blocking pipe shows whether a single byte has reached the output, so the tests can tell what
 * happens at construction from what happens at Open.
 */
#include "surface/surface_choice.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "gtest/gtest.h"
#include "platform/disk_file_system.h"
#include "tests/support/test_support.h"

namespace polydiv {
namespace {

using Screen = SurfacePlan::Screen;

TEST(PlanSurface, FollowsTheEnvironment) {
  struct Case {
    std::vector<std::string> env;
    bool output_is_terminal;
    SurfacePlan plan;
  };
  // Matching is exact: "Terminal" with a capital and "png" without its colon both end as kNone.
  // That branch returns before POLYDIV_PLOT_DIR is looked at, so "none" with a plot directory
  // leaves png_dirs empty. The relative names need not exist, since SameDirectory then compares
  // their text.
  for (Case& c : std::vector<Case>{
           {.env = {}, .output_is_terminal = true, .plan = {Screen::kTerminal, {}}},
           {.env = {}, .output_is_terminal = false, .plan = {Screen::kOffscreen, {}}},
           {.env = {"POLYDIV_GRAPHICS="},
           .output_is_terminal = true,
           .plan = {Screen::kTerminal, {}}},
           {.env = {"POLYDIV_GRAPHICS=auto"},
           .output_is_terminal = true,
           .plan = {Screen::kTerminal, {}}},
           {.env = {"POLYDIV_GRAPHICS=auto"},
           .output_is_terminal = false,
           .plan = {Screen::kOffscreen, {}}},
           {.env = {"POLYDIV_GRAPHICS=terminal"},
           .output_is_terminal = false,
           .plan = {Screen::kTerminal, {}}},
           {.env = {"POLYDIV_GRAPHICS=png:out/plots"},
           .output_is_terminal = true,
           .plan = {Screen::kOffscreen, {"out/plots"}}},
           {.env = {"POLYDIV_GRAPHICS=none"},
           .output_is_terminal = true,
           .plan = {Screen::kNone, {}}},
           {.env = {"POLYDIV_GRAPHICS=Terminal"},
           .output_is_terminal = true,
           .plan = {Screen::kNone, {}}},
           {.env = {"POLYDIV_GRAPHICS=png"},
           .output_is_terminal = true,
           .plan = {Screen::kNone, {}}},
           {.env = {"POLYDIV_PLOT_DIR=p"},
           .output_is_terminal = true,
           .plan = {Screen::kTerminal, {"p"}}},
           {.env = {"POLYDIV_PLOT_DIR=p"},
           .output_is_terminal = false,
           .plan = {Screen::kOffscreen, {"p"}}},
           {.env = {"POLYDIV_PLOT_DIR="},
           .output_is_terminal = false,
           .plan = {Screen::kOffscreen, {}}},
           {.env = {"POLYDIV_GRAPHICS=png:a", "POLYDIV_PLOT_DIR=b"},
           .output_is_terminal = false,
           .plan = {Screen::kOffscreen, {"a", "b"}}},
           {.env = {"POLYDIV_GRAPHICS=png:a", "POLYDIV_PLOT_DIR=a"},
           .output_is_terminal = false,
           .plan = {Screen::kOffscreen, {"a"}}},
           {.env = {"POLYDIV_GRAPHICS=none", "POLYDIV_PLOT_DIR=b"},
           .output_is_terminal = false,
           .plan = {Screen::kNone, {}}},
           // A dumb terminal, or one without a name, shows nothing.
           {.env = {"TERM=dumb"}, .output_is_terminal = true, .plan = {Screen::kOffscreen, {}}},
           {.env = {"TERM="}, .output_is_terminal = true, .plan = {Screen::kOffscreen, {}}},
           {.env = {"TERM=dumb", "POLYDIV_GRAPHICS=terminal"},
           .output_is_terminal = true,
           .plan = {Screen::kOffscreen, {}}},
           {.env = {"TERM=dumb", "POLYDIV_PLOT_DIR=p"},
           .output_is_terminal = true,
           .plan = {Screen::kOffscreen, {"p"}}},
           {.env = {"TERM=dumb", "POLYDIV_GRAPHICS=none"},
           .output_is_terminal = true,
           .plan = {Screen::kNone, {}}},
       }) {
    // Only the first entry is examined, so a case that sets TERM must list it first.
    std::string first = c.env.empty() ? "" : c.env[0];
    // A named terminal unless the case says otherwise.
    std::vector<std::string> env = c.env;
    // Without a TERM the plan would turn each expected kTerminal into kOffscreen.
    if (!first.starts_with("TERM=")) env.emplace_back("TERM=xterm");
    // The defaulted comparison covers the order of png_dirs too: for png:a with plot directory b
    // it must be a, then b.
    EXPECT_EQ(PlanSurface(Environment(env), c.output_is_terminal), c.plan)
        << first << " terminal " << c.output_is_terminal;
  }
}

// Real directories: one directory under two names is one directory, stored
// into once.
TEST(PlanSurface, OneDirectoryUnderTwoNamesStoresEachPictureOnce) {
  TempDir dir;
  ASSERT_EQ(::mkdir((dir / "png").c_str(), 0755), 0);
  // Must exist for "other/../png" to resolve; otherwise stat fails and the differing texts would
  // count as two directories.
  ASSERT_EQ(::mkdir((dir / "other").c_str(), 0755), 0);
  const std::string png = dir / "png";
  for (const std::string& plot_dir : {dir / "./png", dir / "png/", dir / "other/../png"}) {
    const Environment env({"POLYDIV_GRAPHICS=png:" + png, "POLYDIV_PLOT_DIR=" + plot_dir});
    // The spelling from POLYDIV_GRAPHICS is the one kept, because it enters the list first and the
    // second name is only compared with it.
    EXPECT_EQ(PlanSurface(env, false).png_dirs, std::vector<std::string>{png}) << plot_dir;
  }
  const Environment two({"POLYDIV_GRAPHICS=png:" + png, "POLYDIV_PLOT_DIR=" + (dir / "other")});
  EXPECT_EQ(PlanSurface(two, false).png_dirs, (std::vector<std::string>{png, dir / "other"}));
}

// The descriptors of a pipe that nothing has been written to.
struct QuietPipe {
  QuietPipe() {
    // Non-blocking, so that reading the empty pipe returns at once instead of hanging the test.
    if (pipe2(fds, O_NONBLOCK) != 0) std::abort();
  }
  ~QuietPipe() {
    close(fds[0]);
    close(fds[1]);
  }
  bool Untouched() const {
    char byte;
    // EAGAIN means empty with the write end still open; a closed write end would give 0. A byte
    // that is found is consumed, so a later call may see an empty pipe again.
    return read(fds[0], &byte, 1) < 0 && errno == EAGAIN;
  }
  int fds[2];
};

// What cannot be had is said once, when the surface opens.
TEST(MakeSurface, OpensAsChosen) {
  DiskFileSystem files;
  Pipe errors;
  const Diagnostics diagnostics("polydiv", errors.write_fd(), Rendering::kBytes);
  TempDir temp_dir;
  const std::string& dir = temp_dir.path();
  struct Case {
    std::string graphics;
    bool opens;
    bool wants_pixels;
    std::string said{};
  };
  for (const Case& c : {
           // The output is a pipe, so isatty is false and "auto" becomes the off-screen surface,
           // which opens but wants no pixels.
           Case{.graphics = "POLYDIV_GRAPHICS=auto",
          .opens = true,
          .wants_pixels = false},  // output is a pipe
           Case{.graphics = "POLYDIV_GRAPHICS=none", .opens = false, .wants_pixels = false},
           Case{.graphics = "POLYDIV_GRAPHICS=nonsense",
           .opens = false,
           .wants_pixels = false,
           .said = "polydiv: POLYDIV_GRAPHICS=nonsense is not understood (auto, terminal, png:DIR "
                   "or none)\n"},
           Case{.graphics = "POLYDIV_GRAPHICS=png:" + dir, .opens = true, .wants_pixels = true},
           Case{.graphics = "POLYDIV_GRAPHICS=png:" + dir + "/polydiv-missing",
           .opens = false,
           .wants_pixels = true,
           .said = "polydiv: " + dir + "/polydiv-missing: No such file or directory\n"},
       }) {
    // Declared before the surface, so the descriptors are still open when the surface is
    // destroyed.
    QuietPipe output;
    std::unique_ptr<Surface> surface =
        MakeSurface(Environment({c.graphics}), output.fds[0], output.fds[1], files, diagnostics);
    // MakeSurface only stores the complaint; it is reported in Open.
    EXPECT_EQ(ReadAvailable(errors.read_fd()), "") << c.graphics;
    EXPECT_EQ(surface->Open(), c.opens) << c.graphics;
    // The answer does not depend on Open having succeeded: the PNG surface with a missing
    // directory still says true.
    EXPECT_EQ(surface->WantsPixels(), c.wants_pixels) << c.graphics;
    surface->Close();
    EXPECT_TRUE(output.Untouched()) << c.graphics;
    EXPECT_EQ(ReadAvailable(errors.read_fd()), c.said) << c.graphics;
  }
}

// "terminal" forces the terminal surface onto a pipe, and TERM=xterm keeps the plan from falling
// back to off-screen.
TEST(MakeSurface, LooksAtTheTerminalOnlyWhenOpened) {
  DiskFileSystem files;
  const Diagnostics diagnostics("polydiv", STDERR_FILENO, Rendering::kBytes);
  QuietPipe output;
  std::unique_ptr<Surface> surface =
      MakeSurface(Environment({"POLYDIV_GRAPHICS=terminal", "TERM=xterm"}), output.fds[0],
                  output.fds[1], files, diagnostics);
  // True here tells the terminal surface from the off-screen one, which answers false.
  EXPECT_TRUE(surface->WantsPixels());
  EXPECT_TRUE(output.Untouched());
  EXPECT_TRUE(surface->Open());
  // Open sends the alternate-screen sequence after it has asked about the terminal, so those bytes
  // are still waiting in the pipe.
  EXPECT_FALSE(output.Untouched());
  surface->Close();
}

}  // namespace
}  // namespace polydiv
