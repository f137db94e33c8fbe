/*
 * Draws RGBA pixels on a chafa canvas and prints it with the sequences picked from the
 * environment.
 */
#include "painting/chafa_canvas.h"

#include <vector>

namespace polydiv {

CanvasHandle DrawnCanvas(ChafaCanvasConfig* config, const RgbaPixels& pixels, int width,
                         int height) {
  // These change the caller's `config`, and come before chafa_canvas_new, which reads them.
  chafa_canvas_config_set_dither_mode(config, CHAFA_DITHER_MODE_NONE);
  chafa_canvas_config_set_preprocessing_enabled(config, FALSE);
  chafa_canvas_config_set_work_factor(config, 1.0f);
  CanvasHandle canvas(chafa_canvas_new(config));
  chafa_canvas_draw_all_pixels(canvas.get(), CHAFA_PIXEL_RGBA8_UNASSOCIATED, pixels.data(), width,
                               height, width * 4);
  return canvas;
}

std::string Printed(ChafaCanvas* canvas, Environment& env) {
  std::vector<char*> envp = env.Pointers();
  ChafaTermDb* db = chafa_term_db_get_default();
  ChafaTermInfo* info = chafa_term_db_detect(db, envp.data());
  ChafaTermInfo* common = chafa_term_db_get_fallback_info(db);
  // Supplementing fills only the sequences `info` lacks, so the detected terminal's own ones win.
  chafa_term_info_supplement(info, common);
  GString* printed = chafa_canvas_print(canvas, info);
  // Copied before g_string_free, which with TRUE releases the characters too.
  std::string bytes(printed->str, printed->len);
  g_string_free(printed, TRUE);
  chafa_term_info_unref(common);
  chafa_term_info_unref(info);
  return bytes;
}

}  // namespace polydiv
