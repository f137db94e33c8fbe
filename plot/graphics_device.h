// GraphicsDevice: the graphics layer the plotting unit draws through, with the
// ten operations it calls and their arguments as passed. Whoever draws is
// handed the device (the program owns one for the whole run), so the program
// and its tests choose where the drawing goes.
#pragma once

#include <cstdint>
#include <string_view>

namespace polydiv {

// InitGraph's driver argument that asks the layer to detect the adapter.
inline constexpr std::int16_t kDetect = 0;

// GraphResult after a successful InitGraph; any other value is a failure.
inline constexpr std::int16_t kGraphicsOk = 0;
// GraphResult when no graphics can be shown.
inline constexpr std::int16_t kGraphicsNotDetected = -2;

class GraphicsDevice {
 public:
  virtual ~GraphicsDevice() = default;

  // Enters graphics mode: screen cleared, solid one-pixel lines, the whole
  // screen drawable with clipping. `driver` in/out (kDetect detects), `mode`
  // out, `path` where driver files are looked for ("" = current directory).
  virtual void InitGraph(std::int16_t& driver, std::int16_t& mode, std::string_view path) = 0;
  virtual std::int16_t GraphResult() = 0;
  // The fill of Bar.
  virtual void SetFillStyle(std::uint16_t pattern, std::uint16_t color) = 0;
  // A filled rectangle without outline, both corners included.
  virtual void Bar(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) = 0;
  virtual void SetLineStyle(std::uint16_t style, std::uint16_t pattern,
                            std::uint16_t thickness) = 0;
  // The color of later Line, Circle and OutTextXY.
  virtual void SetColor(std::uint16_t color) = 0;
  // Text in the 8 x 8 font, the top-left corner of its first character at (x, y).
  virtual void OutTextXY(std::int16_t x, std::int16_t y, std::string_view text) = 0;
  // Both end points drawn; what lies off the screen is clipped.
  virtual void Line(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) = 0;
  // An outline of the given radius around (x, y), clipped like lines.
  virtual void Circle(std::int16_t x, std::int16_t y, std::uint16_t radius) = 0;
  // Back to the text screen from before InitGraph.
  virtual void CloseGraph() = 0;

  // Not a drawing operation: the picture of the current plot is finished and
  // is to be shown now. `name` names the plot (it may be empty).
  virtual void ShowPicture(std::string_view name) = 0;
  // Neither: the window showing the picture changed its size; it is drawn
  // again to fit.
  virtual void RedrawPicture() {}

  // True while no drawing operation can leave a trace that anybody sees (a
  // framebuffer whose picture nobody looks at), until the next InitGraph.
  // The plotting unit then still does every check that could stop the run,
  // and skips the drawing work that a cheaper check proves harmless.
  virtual bool DrawsNothing() const { return false; }
};

}  // namespace polydiv
