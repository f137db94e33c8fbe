// RecordingDevice: a graphics layer that draws nothing and writes down every
// call with its arguments, one text line per call, e.g. "Line(10, 0, 10, 479)"
// or "OutTextXY(200, 1, \"Tid\")" (the text's bytes as given). Tests compare
// these lines with the calls the plot must make. Its InitGraph succeeds or
// fails as chosen, so tests can take the missing-driver path too.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "plot/graphics_device.h"

namespace polydiv {

class RecordingDevice final : public GraphicsDevice {
 public:
  explicit RecordingDevice(bool graphics_available = true)
      : graphics_available_(graphics_available) {}

  void InitGraph(std::int16_t& driver, std::int16_t& mode, std::string_view path) override;
  std::int16_t GraphResult() override;
  void SetFillStyle(std::uint16_t pattern, std::uint16_t color) override;
  void Bar(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) override;
  void SetLineStyle(std::uint16_t style, std::uint16_t pattern, std::uint16_t thickness) override;
  void SetColor(std::uint16_t color) override;
  void OutTextXY(std::int16_t x, std::int16_t y, std::string_view text) override;
  void Line(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) override;
  void Circle(std::int16_t x, std::int16_t y, std::uint16_t radius) override;
  void CloseGraph() override;
  void ShowPicture(std::string_view name) override;

  const std::vector<std::string>& calls() const { return calls_; }
  void clear() { calls_.clear(); }

 private:
  bool graphics_available_;
  std::int16_t result_ = kGraphicsNotDetected;
  std::vector<std::string> calls_;
};

}  // namespace polydiv
