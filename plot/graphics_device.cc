/*
 * Sends graphics calls through one shared pointer, which starts at a device that does nothing. A
 * caller therefore needs no null check and learns from GraphResult that there is no graphics.
 */
#include "plot/graphics_device.h"

namespace polydiv {
namespace {

// The layer before any device is chosen: there is no graphics to start.
class NoGraphicsDevice final : public GraphicsDevice {
 public:
  // Leaves driver and mode as the caller set them; GraphResult fails whether or not this was
  // called.
  void InitGraph(std::int16_t&, std::int16_t&, std::string_view) override {}
  std::int16_t GraphResult() override { return kGraphicsNotDetected; }
  void SetFillStyle(std::uint16_t, std::uint16_t) override {}
  void Bar(std::int16_t, std::int16_t, std::int16_t, std::int16_t) override {}
  void SetLineStyle(std::uint16_t, std::uint16_t, std::uint16_t) override {}
  void SetColor(std::uint16_t) override {}
  void OutTextXY(std::int16_t, std::int16_t, std::string_view) override {}
  void Line(std::int16_t, std::int16_t, std::int16_t, std::int16_t) override {}
  void Circle(std::int16_t, std::int16_t, std::uint16_t) override {}
  void CloseGraph() override {}
  void ShowPicture(std::string_view) override {}
};

NoGraphicsDevice no_graphics;
GraphicsDevice* current = &no_graphics;

}  // namespace

GraphicsDevice& Graphics() { return *current; }

// Takes no ownership: a device must be replaced here, by another or by nullptr, before it is
// destroyed.
void UseGraphicsDevice(GraphicsDevice* device) {
  current = device != nullptr ? device : &no_graphics;
}

void ShowPicture(std::string_view name) { current->ShowPicture(name); }

void RedrawPicture() { current->RedrawPicture(); }

}  // namespace polydiv
