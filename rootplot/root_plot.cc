#include "rootplot/root_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "common/bounded_text.h"
#include "common/number_forms.h"
#include "common/roots_texts.h"
#include "common/texts.h"
#include "platform/code_page_865.h"
#include "plot/palette.h"
#include "plot/plot_axes.h"

namespace polydiv {
namespace {

// The plane: a square around the origin, between the two rows of captions
// at the top and the one at the bottom.
constexpr int kCentreX = 320;
constexpr int kCentreY = 244;
constexpr int kHalf = 208;  // pixels from the origin to the plane's edge
constexpr int kBottomRow = 466;
constexpr int kCharWidth = 8;

// How far the plane reaches, the first of these that holds every inverse
// root with a margin.
constexpr double kReaches[] = {1.25, 1.5, 2.0, 3.0, kPlaneReach};

std::int16_t Pixel(long value) {
  return static_cast<std::int16_t>(std::clamp(value, -2000L, 2000L));
}

int TextWidth(std::string_view text) { return kCharWidth * static_cast<int>(text.size()); }

// The title's place on the top row, left of the credit at `credit_x`.
struct TitlePlace {
  int x = 0;
  std::string text;
};

// At its own column where it ends a glyph before the credit, else moved left
// as far as the margin; a title too long even there keeps the whole words
// that fit, and "..." says that more followed. Never over the credit.
TitlePlace PlaceTitle(std::string_view title, int credit_x) {
  constexpr int kTitleX = 200;
  constexpr int kMargin = 8;
  const int end = credit_x - kCharWidth;
  if (kTitleX + TextWidth(title) <= end) return {kTitleX, std::string(title)};
  if (kMargin + TextWidth(title) <= end) {
    return {end - TextWidth(title), std::string(title)};
  }
  constexpr std::string_view kMore = "...";
  const auto room = static_cast<std::size_t>((end - kMargin) / kCharWidth) - kMore.size();
  std::size_t cut = title.substr(0, room + 1).rfind(' ');
  if (cut == std::string_view::npos || cut == 0) cut = room;
  std::string text(title.substr(0, cut));
  while (!text.empty() && text.back() == ' ') text.pop_back();
  text += kMore;
  return {kMargin, text};
}

class Plane {
 public:
  explicit Plane(double reach) : reach_(reach), scale_(kHalf / reach) {}

  double reach() const { return reach_; }
  std::int16_t Column(double x) const { return Pixel(kCentreX + std::lround(x * scale_)); }
  std::int16_t Row(double y) const { return Pixel(kCentreY - std::lround(y * scale_)); }
  std::uint16_t Radius(double r) const {
    return static_cast<std::uint16_t>(std::lround(r * scale_));
  }

 private:
  double reach_;
  double scale_;
};

void DrawAxes(const Plane& plane, double step, GraphicsDevice& graphics) {
  graphics.Line(kCentreX - kHalf, kCentreY, kCentreX + kHalf, kCentreY);
  graphics.Line(kCentreX, kCentreY - kHalf, kCentreX, kCentreY + kHalf);
  // A tick each step, a longer one at each whole number.
  const int ticks = static_cast<int>(std::floor(plane.reach() / step + 1e-9));
  for (int k = -ticks; k <= ticks; ++k) {
    if (k == 0) continue;
    const double at = k * step;
    const int length = std::fabs(at - std::round(at)) < 1e-9 ? 4 : 2;
    const std::int16_t column = plane.Column(at);
    const std::int16_t row = plane.Row(at);
    graphics.Line(column, Pixel(kCentreY - length), column, Pixel(kCentreY + length));
    graphics.Line(Pixel(kCentreX - length), row, Pixel(kCentreX + length), row);
  }
}

// Each inverse root as a cross, green inside the circle and red on or
// outside it, the red ones on top; a repeated one once, with its
// multiplicity beside it in `text_color`.
void DrawCrosses(const std::vector<std::complex<double>>& inverse, const std::vector<bool>& inside,
                 const Plane& plane, std::uint16_t text_color, GraphicsDevice& graphics) {
  std::vector<std::size_t> order(inverse.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_partition(order.begin(), order.end(), [&inside](std::size_t i) { return inside[i]; });
  for (const std::size_t i : order) {
    const auto w = inverse[i];
    if (std::find(inverse.begin(), inverse.begin() + static_cast<long>(i), w) !=
        inverse.begin() + static_cast<long>(i)) {
      continue;
    }
    const std::int16_t x = plane.Column(w.real());
    const std::int16_t y = plane.Row(w.imag());
    graphics.SetColor(inside[i] ? kLightGreen : kLightRed);
    graphics.Line(Pixel(x - 3), Pixel(y - 3), Pixel(x + 3), Pixel(y + 3));
    graphics.Line(Pixel(x - 3), Pixel(y + 3), Pixel(x + 3), Pixel(y - 3));
    const auto times = std::count(inverse.begin(), inverse.end(), w);
    if (times > 1) {
      graphics.SetColor(text_color);
      graphics.OutTextXY(Pixel(x + 6), Pixel(y - 11),
                         NumberText(FormatInteger(static_cast<std::int16_t>(times), 0)).view());
    }
  }
}

}  // namespace

bool PlotInverseRoots(const RootPicture& picture, std::string_view name, PlotWindow& window,
                      GraphicsDevice& graphics, Console& console) {
  std::vector<std::complex<double>> inverse;
  std::vector<bool> inside;
  int beyond = 0;
  double largest = 0.0;
  for (const auto& root : picture.roots) {
    const std::complex<double> w = root.z == 0.0 ? std::complex<double>(INFINITY) : 1.0 / root.z;
    if (!(std::abs(w) <= kPlaneReach)) {
      ++beyond;
      continue;
    }
    inverse.push_back(w);
    inside.push_back(root.outside);
    largest = std::max(largest, std::abs(w));
  }
  double reach = kPlaneReach;
  for (const double r : kReaches) {
    if (largest * 1.1 <= r) {
      reach = r;
      break;
    }
  }
  const Plane plane(reach);
  const double step = reach <= 1.5 ? 0.25 : (reach <= 2.0 ? 0.5 : 1.0);

  // The font has code page 865's letters; a data file may hold UTF-8.
  window.SetTitles(CodePage865Text(picture.title), kCreditLine);
  window.SetColors(kBlue, kWhite, kBlack);
  console.Flush();
  if (!window.OpenGraphics(graphics)) return false;
  GraphicsMode graphics_mode(window, graphics);
  if (!graphics.DrawsNothing()) {
    graphics.SetFillStyle(1, window.back_color);
    graphics.Bar(0, 0, 639, 479);
    graphics.SetLineStyle(0, 0, 1);

    graphics.SetColor(window.text_color);
    const int credit_x = 640 - TextWidth(window.title2) - 22;
    const TitlePlace title = PlaceTitle(window.title1.view(), credit_x);
    graphics.OutTextXY(Pixel(title.x), 1, title.text);
    graphics.OutTextXY(Pixel(credit_x), 1, window.title2);
    graphics.OutTextXY(8, 14, roots_texts::kPictureTitle.text());
    graphics.OutTextXY(kCentreX + kHalf + 6, kCentreY - 3, roots_texts::kRealPart.text());
    graphics.OutTextXY(kCentreX + 6, kCentreY - kHalf - 10, roots_texts::kImaginaryPart.text());
    CaptionText caption = texts::kScale.text();
    caption += ScaleStepText(step).view();
    graphics.OutTextXY(8, 26, caption);
    caption = "n=";
    caption += NumberText(FormatInteger(static_cast<std::int16_t>(picture.roots.size()), 0)).view();
    graphics.OutTextXY(Pixel(640 - TextWidth(caption.view())), kBottomRow, caption);
    const std::string_view verdict =
        picture.stable ? roots_texts::kPictureStable.text() : roots_texts::kPictureNotStable.text();
    graphics.OutTextXY(Pixel((640 - TextWidth(verdict)) / 2), kBottomRow, verdict);
    if (beyond > 0) {
      caption = NumberText(FormatInteger(static_cast<std::int16_t>(beyond), 0)).view();
      caption += roots_texts::kBeyondPicture.text();
      graphics.OutTextXY(8, kBottomRow - 12, caption);
    }

    graphics.SetColor(window.axis_color);
    DrawAxes(plane, step, graphics);
    graphics.SetColor(kLightGray);
    graphics.Circle(kCentreX, kCentreY, plane.Radius(1.0));

    DrawCrosses(inverse, inside, plane, window.text_color, graphics);
  }
  graphics.ShowPicture(name);
  // Enter, or the end of input, ends the picture.
  console.WaitForEnter([&graphics] { graphics.RedrawPicture(); });
  return true;
}

}  // namespace polydiv
