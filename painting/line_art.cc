#include "painting/line_art.h"

#include <algorithm>

namespace polydiv {
namespace {

// The span of positions along one edge where a line crosses it.
struct Crossing {
  int first = 1 << 20;
  int last = -1;
  int count = 0;
  bool Any() const { return count > 0; }
  void Add(int at) {
    first = std::min(first, at);
    last = std::max(last, at);
    ++count;
  }
};

// The arms a line gets where it crosses the cell's edges. A line lying along
// an edge, which has ink on both sides of it along its whole length, crosses
// nothing.
struct Crossings {
  Crossing left, right, up, down;
};

Crossings CrossingsOf(const CellPixels& cell) {
  Crossings c;
  const int w = cell.width;
  const int h = cell.height;
  for (int y = 0; y < h; ++y) {
    if (cell.Ink(-1, y) && cell.Ink(0, y)) c.left.Add(y);
    if (cell.Ink(w - 1, y) && cell.Ink(w, y)) c.right.Add(y);
  }
  for (int x = 0; x < w; ++x) {
    if (cell.Ink(x, -1) && cell.Ink(x, 0)) c.up.Add(x);
    if (cell.Ink(x, h - 1) && cell.Ink(x, h)) c.down.Add(x);
  }
  for (Crossing* side : {&c.left, &c.right}) {
    if (side->count == h && h > 1) *side = Crossing{};
  }
  for (Crossing* side : {&c.up, &c.down}) {
    if (side->count == w && w > 1) *side = Crossing{};
  }
  return c;
}

// Whether a short line leaves the band [first, last] across which lines run
// through the cell (rows for lines crossing it sideways: `sideways`) and ends
// inside the cell, reaching at least two pixels (or all there is) beyond the
// band, towards higher (`step` 1) or lower (-1) rows or columns.
bool Branches(const CellPixels& cell, int first, int last, int step, bool sideways) {
  const int along = sideways ? cell.width : cell.height;
  const int across = sideways ? cell.height : cell.width;
  auto ink = [&](int a, int c) { return sideways ? cell.Ink(a, c) : cell.Ink(c, a); };
  const int room = step > 0 ? across - 1 - last : first;
  const int reach = std::min(2, room);
  if (reach < 1) return false;
  for (int a = 0; a < along; ++a) {
    // The band's pixel nearest the side the branch goes to.
    int start = step > 0 ? last : first;
    while (start >= first && start <= last && !ink(a, start)) start -= step;
    if (start < first || start > last) continue;
    int end = start;
    while (end + step >= 0 && end + step < across && ink(a, end + step)) end += step;
    const int beyond = step > 0 ? end - last : first - end;
    if (beyond >= reach) return true;
  }
  return false;
}

int TopColor(const CellPixels& cell, const std::array<int, 16>& count) {
  int top = cell.background;
  for (std::size_t i = 0; i < count.size(); ++i) {
    if (static_cast<int>(i) == cell.background || count[i] == 0) continue;
    if (top == cell.background || cell.drawn[i] > cell.drawn[static_cast<std::size_t>(top)]) {
      top = static_cast<int>(i);
    }
  }
  return top;
}

}  // namespace

CellPixels CellPixelsOf(const Picture& picture, int background, int left, int top, int right,
                        int bottom) {
  CellPixels cell;
  cell.width = right - left;
  cell.height = bottom - top;
  cell.background = background;
  cell.drawn = picture.drawn;
  cell.pixels.reserve(static_cast<std::size_t>(cell.width + 2) *
                      static_cast<std::size_t>(cell.height + 2));
  for (int y = top - 1; y <= bottom; ++y) {
    for (int x = left - 1; x <= right; ++x) {
      const bool inside = x >= 0 && y >= 0 && x < Picture::kWidth && y < Picture::kHeight;
      cell.pixels.push_back(inside ? picture.at(x, y) & 0x0F
                                   : static_cast<std::uint8_t>(background));
    }
  }
  return cell;
}

// One pass over a cell's pixels that sorts each into its arm; split, the arms would be counted
// apart.
// NOLINTNEXTLINE(readability-function-cognitive-complexity): one pass sorts pixels into arms
CellArt ClassifyCell(const CellPixels& cell) {
  CellArt art;
  art.color = cell.background;
  if (cell.width <= 0 || cell.height <= 0) return art;
  std::array<int, 16> count{};
  int ink = 0;
  for (int y = 0; y < cell.height; ++y) {
    for (int x = 0; x < cell.width; ++x) {
      if (!cell.Ink(x, y)) continue;
      ++count[static_cast<std::size_t>(cell.At(x, y) & 0x0F)];
      ++ink;
    }
  }
  if (ink == 0) return art;
  art.color = TopColor(cell, count);
  art.kind = CellArt::Kind::kOther;
  // A fill is no line.
  const int area = cell.width * cell.height;
  if (area >= 16 && 4 * ink > 3 * area) return art;
  const Crossings c = CrossingsOf(cell);
  int arms = (c.left.Any() ? kArmLeft : 0) | (c.right.Any() ? kArmRight : 0) |
             (c.up.Any() ? kArmUp : 0) | (c.down.Any() ? kArmDown : 0);
  if (c.left.Any() || c.right.Any()) {
    const int top = std::min(c.left.first, c.right.first);
    const int bottom = std::max(c.left.last, c.right.last);
    if (!c.down.Any() && Branches(cell, top, bottom, 1, true)) arms |= kArmDown;
    if (!c.up.Any() && Branches(cell, top, bottom, -1, true)) arms |= kArmUp;
  }
  if (c.up.Any() || c.down.Any()) {
    const int first = std::min(c.up.first, c.down.first);
    const int last = std::max(c.up.last, c.down.last);
    if (!c.right.Any() && Branches(cell, first, last, 1, false)) arms |= kArmRight;
    if (!c.left.Any() && Branches(cell, first, last, -1, false)) arms |= kArmLeft;
  }
  if (arms == 0) return art;
  art.kind = CellArt::Kind::kLine;
  art.arms = arms;
  return art;
}

char32_t LineCharacter(int arms) {
  // Indexed by the arms: left 1, right 2, up 4, down 8. A line that ends in
  // the cell runs across it: the half lines are missing from many fonts.
  static constexpr std::array<char32_t, 16> kLines = {U' ', U'─', U'─', U'─', U'│', U'┘',
                                                      U'└', U'┴', U'│', U'┐', U'┌', U'┬',
                                                      U'│', U'┤', U'├', U'┼'};
  return kLines[static_cast<std::size_t>(arms & 0x0F)];
}

char32_t AsciiLineCharacter(int arms) {
  const bool across = (arms & (kArmLeft | kArmRight)) != 0;
  const bool upright = (arms & (kArmUp | kArmDown)) != 0;
  if (across && upright) return U'+';
  if (across) return U'-';
  return upright ? U'|' : U' ';
}

}  // namespace polydiv
