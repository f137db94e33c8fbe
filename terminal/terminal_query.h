// What the terminal tells about itself: the size of its window (in cells and,
// where it says, in pixels), asked of the terminal device, and the answers to
// the control sequences sent when the picture is first shown: its device
// attributes (whether it draws sixels), the size of its text area and of a
// cell in pixels, and the largest sixel picture it shows (XTSMGRAPHICS).
#pragma once

#include <string>
#include <string_view>

#include "platform/type_ahead.h"

namespace polydiv {

struct PixelSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// The terminal window: its size in character cells and, where the terminal
// tells, the size of one cell in pixels (0 when it does not).
struct WindowSize {
  int columns = 80;
  int rows = 24;
  int cell_width = 0;
  int cell_height = 0;
  bool operator==(const WindowSize&) const = default;
};

// The window as the terminal device tells it: its size in cells and in
// pixels, each 0 where it tells none (or `fd` is no terminal).
struct DeviceWindow {
  int columns = 0;
  int rows = 0;
  int pixel_width = 0;
  int pixel_height = 0;
};

// The one question of the device for its window (TIOCGWINSZ).
DeviceWindow AskWindow(int fd);

// The window size of the terminal on `fd`; 80 x 24 when it has none.
WindowSize WindowSizeOf(int fd);

// What a terminal answered (0 and empty where it gave no answer).
struct TerminalAnswers {
  std::string device_attributes;  // "ESC [ ? ... c"
  PixelSize area;                 // the text area
  PixelSize cell;                 // one character cell
  PixelSize graphics_limit;       // the largest sixel picture it shows
};

// Notes one control sequence reply ("ESC [ 4 ; 312 ; 480 t", "ESC [ ? 2 ; 0 ;
// 1000 ; 1000 S", "ESC [ ? 62 ; 4 c", ...) in `answers`; others are ignored.
void NoteReply(std::string_view reply, TerminalAnswers& answers);

// True when a primary device attributes reply ("ESC [ ? 62 ; 4 ; 22 c")
// lists parameter 4, sixel graphics.
bool DeviceAttributesHaveSixel(std::string_view reply);

// What to ask besides the device attributes.
struct TerminalQuestions {
  bool size = false;            // the text area and the cell in pixels
  bool graphics_limit = false;  // the largest sixel picture
};

// Sends the questions and then the primary device attributes query (ESC [ c),
// which every terminal answers, last, and waits at most `timeout_ms` for that
// answer. `input` and `output` must be the same terminal. Keys typed before
// are dropped (as the wait for Enter drops them), so none is taken for a
// reply nor a reply for a key; where `type_ahead` says that what is typed
// there is data, nothing is dropped: every byte typed before or among the
// replies that is no reply goes back to it. The terminal settings are as
// before afterwards. A stop signal ends the wait at once (Interrupted), as
// every wait for input does.
TerminalAnswers AskTerminal(int input, int output, TerminalQuestions questions, int timeout_ms,
                            TypeAhead* type_ahead = nullptr);

}  // namespace polydiv
