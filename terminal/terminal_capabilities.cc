#include "terminal/terminal_capabilities.h"

#include <chafa.h>

#include <optional>
#include <string_view>
#include <vector>

#include "platform/terminal_settings.h"
#include "terminal/terminfo.h"
#include "terminal/tmux_passthrough.h"

namespace polydiv {
namespace {

// Every terminal that knows the queries answers at once; a slow link gets
// this long before the run goes on without the answer.
constexpr int kAnswerTimeoutMs = 200;
constexpr int kDirectColors = 1 << 24;

}  // namespace

TerminalColors ColorsFromEnvironment(const Environment& env) {
  if (const char* colorterm = env.Get("COLORTERM"); colorterm != nullptr) {
    const std::string_view value = colorterm;
    if (value == "truecolor" || value == "24bit") return TerminalColors::kDirect;
  }
  const std::optional<int> colors = TerminfoColors(env);
  if (colors && *colors >= kDirectColors) return TerminalColors::kDirect;
  if (colors && *colors >= 256) return TerminalColors::k256;
  return TerminalColors::k16;
}

TerminalCapabilities CapabilitiesFromEnvironment(Environment& env) {
  std::vector<char*> envp = env.Pointers();
  ChafaTermInfo* info = chafa_term_db_detect(chafa_term_db_get_default(), envp.data());
  TerminalCapabilities capabilities;
  if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1)) {
    capabilities.pixels = PixelProtocol::kKitty;
  } else if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_ITERM2_IMAGE)) {
    capabilities.pixels = PixelProtocol::kIterm2;
  } else if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_SIXELS)) {
    capabilities.pixels = PixelProtocol::kSixel;
  }
  chafa_term_info_unref(info);
  capabilities.colors = ColorsFromEnvironment(env);
  return capabilities;
}

WindowSize TerminalCapabilities::WindowOf(int fd) const {
  WindowSize window = WindowSizeOf(fd);
  if (window.cell_width == 0 && cell.width > 0 && cell.height > 0) {
    window.cell_width = cell.width;
    window.cell_height = cell.height;
  }
  return window;
}

TerminalCapabilities DetectTerminalCapabilities(int input, int output, Environment& env,
                                                TypeAhead* type_ahead) {
  TerminalCapabilities capabilities = CapabilitiesFromEnvironment(env);
  if (env.Get("TMUX") != nullptr) {
    // Pixels are for the terminal outside tmux, which sees them only through
    // passthrough; tmux also names that terminal.
    TmuxPane pane = AskTmux(env);
    if (capabilities.pixels == PixelProtocol::kNone && pane.passthrough &&
        !pane.client_term.empty()) {
      Environment outside({"TERM=" + pane.client_term});
      capabilities.pixels = CapabilitiesFromEnvironment(outside).pixels;
    }
    if (capabilities.pixels != PixelProtocol::kNone) {
      if (pane.passthrough) {
        capabilities.tmux_passthrough = true;
      } else {
        capabilities.pixels = PixelProtocol::kNone;
      }
    }
  }
  // The database knows neither xterm's sixel mode nor most other sixel
  // terminals; their device attributes say so. Inside tmux, tmux answers for
  // itself and then draws sixels itself.
  const DeviceWindow window = AskWindow(output);
  const bool knows_pixels = window.pixel_width > 0 && window.pixel_height > 0;
  const bool ask_attributes = capabilities.pixels == PixelProtocol::kNone;
  TerminalQuestions questions;
  // Pixels need the window's size in pixels; a terminal that does not put it
  // in the window size tells it when asked.
  questions.size = !knows_pixels;
  questions.graphics_limit = ask_attributes || capabilities.pixels == PixelProtocol::kSixel;
  if ((ask_attributes || questions.size || questions.graphics_limit) &&
      SameTerminal(input, output)) {
    const TerminalAnswers answers =
        AskTerminal(input, output, questions, kAnswerTimeoutMs, type_ahead);
    if (ask_attributes && DeviceAttributesHaveSixel(answers.device_attributes)) {
      capabilities.pixels = PixelProtocol::kSixel;
    }
    if (capabilities.pixels == PixelProtocol::kSixel)
      capabilities.sixel_limit = answers.graphics_limit;
    if (answers.cell.width > 0 && answers.cell.height > 0) {
      capabilities.cell = answers.cell;
    } else if (answers.area.width > 0 && answers.area.height > 0 && window.columns > 0 &&
               window.rows > 0) {
      capabilities.cell = {answers.area.width / window.columns, answers.area.height / window.rows};
    }
  }
  return capabilities;
}

}  // namespace polydiv
