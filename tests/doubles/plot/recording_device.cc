/*
 * Turns each call on the device into one line of text, appended in call order, so that a test can
 * compare whole sequences. Only InitGraph and GraphResult share further state: the first sets the
 * result that the second returns.
 */
#include "tests/doubles/plot/recording_device.h"

#include <initializer_list>
#include <optional>

namespace polydiv {
namespace {

// "Name(1, 2, \"text\")": the numbers, then the text if there is one.
std::string Call(std::string_view name, std::initializer_list<long> numbers,
                 std::optional<std::string_view> text = std::nullopt) {
  std::string line(name);
  line += '(';
  // Empty until a number has been written, so a text without numbers gets no comma before it:
  // ShowPicture gives ShowPicture("a").
  const char* separator = "";
  for (long number : numbers) {
    line += separator;
    line += std::to_string(number);
    separator = ", ";
  }
  if (text) {
    line += separator;
    // Quotes inside the text are not escaped.
    line += '"';
    line += *text;
    line += '"';
  }
  line += ')';
  return line;
}

}  // namespace

void RecordingDevice::InitGraph(std::int16_t& driver, std::int16_t& mode, std::string_view path) {
  // Records the driver as the caller passed it; the mode is left out of the line.
  calls_.push_back(Call("InitGraph", {driver}, path));
  result_ = graphics_available_ ? kGraphicsOk : kGraphicsNotDetected;
  // On failure the caller's mode keeps its value; the driver is not changed in either case.
  if (graphics_available_) mode = 0;
}

std::int16_t RecordingDevice::GraphResult() {
  calls_.push_back("GraphResult()");
  // Reading does not reset the result, so repeated calls agree until the next InitGraph.
  return result_;
}

void RecordingDevice::SetFillStyle(std::uint16_t pattern, std::uint16_t color) {
  // The unsigned arguments widen to long, so 65535 is recorded as 65535, not -1.
  calls_.push_back(Call("SetFillStyle", {pattern, color}));
}

void RecordingDevice::Bar(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  calls_.push_back(Call("Bar", {x1, y1, x2, y2}));
}

void RecordingDevice::SetLineStyle(std::uint16_t style, std::uint16_t pattern,
                                   std::uint16_t thickness) {
  calls_.push_back(Call("SetLineStyle", {style, pattern, thickness}));
}

void RecordingDevice::SetColor(std::uint16_t color) { calls_.push_back(Call("SetColor", {color})); }

void RecordingDevice::OutTextXY(std::int16_t x, std::int16_t y, std::string_view text) {
  calls_.push_back(Call("OutTextXY", {x, y}, text));
}

void RecordingDevice::Line(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  calls_.push_back(Call("Line", {x1, y1, x2, y2}));
}

void RecordingDevice::Circle(std::int16_t x, std::int16_t y, std::uint16_t radius) {
  calls_.push_back(Call("Circle", {x, y, radius}));
}

void RecordingDevice::CloseGraph() { calls_.push_back("CloseGraph()"); }

void RecordingDevice::ShowPicture(std::string_view name) {
  calls_.push_back(Call("ShowPicture", {}, name));
}

}  // namespace polydiv
