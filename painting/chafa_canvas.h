// libchafa, which turns an image into a terminal's bytes: sixels, the kitty
// or iTerm2 protocol, or symbols in color. Here the canvas is owned and
// printed with the sequences of the terminal the environment names.
#pragma once

#include <chafa.h>

#include <memory>
#include <string>

#include "painting/picture_reduction.h"
#include "platform/environment.h"

namespace polydiv {

struct ChafaCanvasUnref {
  void operator()(ChafaCanvas* canvas) const { chafa_canvas_unref(canvas); }
};
using CanvasHandle = std::unique_ptr<ChafaCanvas, ChafaCanvasUnref>;

// A canvas of `config` that shows `pixels`, width x height RGBA, exactly:
// no dithering, no preprocessing, every symbol tried.
CanvasHandle DrawnCanvas(ChafaCanvasConfig* config, const RgbaPixels& pixels, int width,
                         int height);

// The canvas's bytes for the terminal `env` names, with the common sequences
// where its entry lacks some (pixels found by asking the terminal).
std::string Printed(ChafaCanvas* canvas, Environment& env);

}  // namespace polydiv
