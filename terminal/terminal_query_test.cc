/*
 * Checks the reading of replies on fixed strings, without a terminal, and then AskTerminal on a
 * pseudo-terminal where a stop signal is already raised when the question is asked.
 */
#include "terminal/terminal_query.h"

#include <pty.h>
#include <unistd.h>

#include <csignal>
#include <string_view>

#include "gtest/gtest.h"
#include "platform/interrupt.h"
#include "platform/terminal_settings.h"
#include "tests/support/test_support.h"

namespace polydiv {
namespace {

TEST(NoteReply, TakesTheSizesAndTheGraphicsLimitTheTerminalTells) {
  struct Case {
    std::string_view reply;
    PixelSize area, cell, limit;
    bool attributes;
  };
  // The window reports give the height first and PixelSize the width, so "4;312;480" becomes {480,
  // 312}. The sixel geometry has the width first already, so "800;600" keeps its order.
  for (const Case& c : {
           Case{.reply = "\033[4;312;480t",
          .area = {480, 312},
          .cell = {},
          .limit = {},
          .attributes = false},
           Case{.reply = "\033[6;13;6t",
           .area = {},
           .cell = {6, 13},
           .limit = {},
           .attributes = false},
           Case{.reply = "\033[?2;0;1000;1000S",
           .area = {},
           .cell = {},
           .limit = {1000, 1000},
           .attributes = false},
           Case{.reply = "\033[?2;0;800;600S",
           .area = {},
           .cell = {},
           .limit = {800, 600},
           .attributes = false},
           // A failure (status 3) and the color registers (item 1) say nothing.
           Case{.reply = "\033[?2;3;0S", .area = {}, .cell = {}, .limit = {}, .attributes = false},
           Case{.reply = "\033[?1;0;1024S",
           .area = {},
           .cell = {},
           .limit = {},
           .attributes = false},
           Case{.reply = "\033[?62;4c", .area = {}, .cell = {}, .limit = {}, .attributes = true},
           Case{.reply = "\033[8;24;80t", .area = {}, .cell = {}, .limit = {}, .attributes = false},
       }) {
    // Fresh answers for each case, so that a size of 0 shows that this reply left the field alone.
    TerminalAnswers answers;
    NoteReply(c.reply, answers);
    // The label leaves out the ESC, so that a failure prints the reply as text instead of sending
    // a control sequence.
    EXPECT_EQ(answers.area, c.area) << c.reply.substr(1);
    EXPECT_EQ(answers.cell, c.cell) << c.reply.substr(1);
    EXPECT_EQ(answers.graphics_limit, c.limit) << c.reply.substr(1);
    EXPECT_EQ(!answers.device_attributes.empty(), c.attributes) << c.reply.substr(1);
  }
}

TEST(DeviceAttributesHaveSixel, FindsParameterFourOnly) {
  struct Case {
    std::string_view reply;
    bool sixel;
  };
  // A parameter counts only as a whole, so neither 14 nor 44 passes for 4, while 4 is found as the
  // first, a middle or the last one. A reply without the "?" or with another final byte than "c"
  // is refused even where it lists 4.
  for (const Case& c : {
           Case{.reply = "\033[?63;1;2;4;6;9;15;22c", .sixel = true},
           Case{.reply = "\033[?4c", .sixel = true},
           Case{.reply = "\033[?62;4c", .sixel = true},
           Case{.reply = "\033[?64;1;2;6;9;15;18;21;22c", .sixel = false},
           Case{.reply = "\033[?62;14;44c", .sixel = false},
           Case{.reply = "\033[?1;2c", .sixel = false},
           Case{.reply = "\033[62;4c", .sixel = false},
           Case{.reply = "\033[?62;4R", .sixel = false},
           Case{.reply = "", .sixel = false},
       }) {
    EXPECT_EQ(DeviceAttributesHaveSixel(c.reply), c.sixel) << c.reply.substr(1);
  }
}

TEST(AskTerminal, AStopSignalEndsTheWaitForTheAnswerAndLeavesTheSettings) {
  // The result tells the failures apart: 1 for no pseudo-terminal, 2 for settings that differ
  // afterwards, 3 for an AskTerminal that returned without Interrupted.
  EXPECT_EQ(RunInChild([] {
              int master = -1;
              int slave = -1;
              if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return 1;
              termios before{};
              tcgetattr(slave, &before);
              InstallSignalHandlers();
              // Raised only after the handlers are installed, since the default action of SIGINT
              // ends the process. Nothing is written to `master`, so no answer can end the wait
              // before the signal or the timeout does.
              std::raise(SIGINT);
              try {
                AskTerminal(slave, slave, {true, true}, /*timeout_ms=*/10'000);
              } catch (const Interrupted&) {
                // Read once the exception has left AskTerminal, which turns off ICANON and ECHO
                // for the replies and must have put them back by now.
                termios after{};
                tcgetattr(slave, &after);
                return SameTerminalSettings(before, after) ? 0 : 2;
              }
              return 3;
            }),
            0);
}

}  // namespace
}  // namespace polydiv
