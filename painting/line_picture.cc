#include "painting/line_picture.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "painting/picture_reduction.h"

namespace polydiv {
namespace {

constexpr int kRadius = 2;
// The inside of a marker's circle: at most this many pixels each way, less
// what lines through it cover.
constexpr int kHoleSize = 2 * kRadius - 1;

struct Box {
  int left = 0;
  int top = 0;
  int right = -1;
  int bottom = -1;
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
  Box Joined(const Box& other) const {
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
  }
};

bool Inside(int x, int y) {
  return x >= 0 && y >= 0 && x < Picture::kWidth && y < Picture::kHeight;
}

std::size_t Index(int x, int y) {
  return static_cast<std::size_t>(y) * Picture::kWidth + static_cast<std::size_t>(x);
}

// The small pieces of background that ink encloses: the insides of circles.
// One flood fill over the picture, its bounds checks inline.
// NOLINTNEXTLINE(readability-function-cognitive-complexity): one flood fill, checks inline
std::vector<Box> Holes(const Picture& lines, int background) {
  std::vector<std::uint8_t> seen(lines.pixels.size(), 0);
  std::vector<Box> holes;
  std::vector<std::pair<int, int>> stack;
  for (int y = 0; y < Picture::kHeight; ++y) {
    for (int x = 0; x < Picture::kWidth; ++x) {
      if (seen[Index(x, y)] || lines.at(x, y) != background) continue;
      Box box{x, y, x, y};
      bool open = false;
      int size = 0;
      stack.assign(1, {x, y});
      seen[Index(x, y)] = 1;
      while (!stack.empty()) {
        const auto [px, py] = stack.back();
        stack.pop_back();
        ++size;
        box = box.Joined({px, py, px, py});
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
          const int nx = px + dx;
          const int ny = py + dy;
          if (!Inside(nx, ny)) {
            open = true;
            continue;
          }
          if (seen[Index(nx, ny)] || lines.at(nx, ny) != background) continue;
          seen[Index(nx, ny)] = 1;
          stack.emplace_back(nx, ny);
        }
      }
      if (!open && box.Width() <= kHoleSize && box.Height() <= kHoleSize &&
          size <= kHoleSize * kHoleSize) {
        holes.push_back(box);
      }
    }
  }
  return holes;
}

// The pixels of the circle of radius 2 around a point, as the graphics layer
// draws it: the edge of its box less the corners.
template <typename Visit>
void ForEachRingPixel(int cx, int cy, Visit&& visit) {
  for (int d = -kRadius + 1; d < kRadius; ++d) {
    visit(cx + d, cy - kRadius);
    visit(cx + d, cy + kRadius);
    visit(cx - kRadius, cy + d);
    visit(cx + kRadius, cy + d);
  }
}

}  // namespace

// The marker's detection and its removal share one scan of the holes.
// NOLINTNEXTLINE(readability-function-cognitive-complexity): finding and removing share a scan
std::vector<Marker> TakeMarkers(Picture& lines, int background) {
  std::vector<Box> groups;
  for (const Box& hole : Holes(lines, background)) {
    auto group = std::find_if(groups.begin(), groups.end(), [&](const Box& g) {
      const Box joined = g.Joined(hole);
      return joined.Width() <= kHoleSize && joined.Height() <= kHoleSize;
    });
    if (group == groups.end()) {
      groups.push_back(hole);
    } else {
      *group = group->Joined(hole);
    }
  }
  std::vector<Marker> markers;
  for (const Box& group : groups) {
    const int cx = (group.left + group.right) / 2;
    const int cy = (group.top + group.bottom) / 2;
    std::array<int, 16> count{};
    int ring = 0;
    int inked = 0;
    ForEachRingPixel(cx, cy, [&](int x, int y) {
      ++ring;
      if (!Inside(x, y) || lines.at(x, y) == background) return;
      ++inked;
      ++count[lines.at(x, y) & 0x0F];
    });
    // A circle, not some other small closed shape: its ring is nearly whole.
    if (inked < ring - 2) continue;
    markers.push_back({cx, cy, TopInk(lines, count, background)});
  }
  for (const Marker& marker : markers) {
    // A line that runs on from the circle's edge through its middle stays.
    struct Direction {
      int dx, dy;
      int color;
    };
    std::array<Direction, 4> directions = {{{-1, 0, -1}, {1, 0, -1}, {0, -1, -1}, {0, 1, -1}}};
    for (Direction& d : directions) {
      const int x = marker.x + d.dx * (kRadius + 1);
      const int y = marker.y + d.dy * (kRadius + 1);
      if (Inside(x, y) && lines.at(x, y) != background) d.color = lines.at(x, y);
    }
    for (int y = marker.y - kRadius; y <= marker.y + kRadius; ++y) {
      for (int x = marker.x - kRadius; x <= marker.x + kRadius; ++x) {
        if (Inside(x, y)) lines.at(x, y) = static_cast<std::uint8_t>(background);
      }
    }
    for (const Direction& d : directions) {
      if (d.color < 0) continue;
      for (int step = 0; step <= kRadius; ++step) {
        const int x = marker.x + d.dx * step;
        const int y = marker.y + d.dy * step;
        if (Inside(x, y)) lines.at(x, y) = static_cast<std::uint8_t>(d.color);
      }
    }
  }
  return markers;
}

std::vector<Marker> TakeCrosses(Picture& lines, int background) {
  std::vector<Marker> crosses;
  for (int y = kCrossArm; y < Picture::kHeight - kCrossArm; ++y) {
    for (int x = kCrossArm; x < Picture::kWidth - kCrossArm; ++x) {
      const std::uint8_t color = lines.at(x, y);
      if (color == background) continue;
      bool cross = true;
      for (int k = 1; k <= kCrossArm && cross; ++k) {
        cross = lines.at(x - k, y - k) == color && lines.at(x + k, y - k) == color &&
                lines.at(x - k, y + k) == color && lines.at(x + k, y + k) == color;
      }
      // Two diagonals, not a patch of ink.
      if (cross && (lines.at(x - 1, y) != color || lines.at(x, y - 1) != color)) {
        crosses.push_back({x, y, color});
      }
    }
  }
  for (const Marker& c : crosses) {
    for (int k = -kCrossArm; k <= kCrossArm; ++k) {
      lines.at(c.x + k, c.y + k) = static_cast<std::uint8_t>(background);
      lines.at(c.x + k, c.y - k) = static_cast<std::uint8_t>(background);
    }
    const std::uint8_t left = lines.at(c.x - 1, c.y);
    const std::uint8_t up = lines.at(c.x, c.y - 1);
    if (left != background && left == lines.at(c.x + 1, c.y)) {
      lines.at(c.x, c.y) = left;
    } else if (up != background && up == lines.at(c.x, c.y + 1)) {
      lines.at(c.x, c.y) = up;
    }
  }
  return crosses;
}

namespace {

// The cell that holds `pixel`, by the cells' edges.
int CellOf(const std::vector<int>& edges, int pixel) {
  return static_cast<int>(std::upper_bound(edges.begin(), edges.end(), pixel) - edges.begin()) - 1;
}

// Along one direction of the picture: `along` steps along a line, `across`
// across it. Cuts the ticks that leave lines lying along `along`.
struct Orientation {
  int along_length;   // pixels along the lines
  int across_length;  // pixels across them
  bool horizontal;    // the lines lie along x
};

// The walk along one axis and its ticks reads as one; to be split into its steps.
// NOLINTNEXTLINE(readability-function-cognitive-complexity): one walk along an axis and ticks
void CutTicksOf(Picture& lines, int background, const Orientation& o,
                const std::vector<int>& across_edges) {
  auto at = [&](int a, int c) -> std::uint8_t& {
    return o.horizontal ? lines.at(a, c) : lines.at(c, a);
  };
  auto ink = [&](int a, int c) {
    return a >= 0 && c >= 0 && a < o.along_length && c < o.across_length && at(a, c) != background;
  };
  // Which pixels lie on a long line along this direction.
  const int long_line = o.along_length / 4;
  std::vector<std::uint8_t> on_long(
      static_cast<std::size_t>(o.along_length) * static_cast<std::size_t>(o.across_length), 0);
  auto long_at = [&](int a, int c) -> std::uint8_t& {
    return on_long[static_cast<std::size_t>(c) * static_cast<std::size_t>(o.along_length) +
                   static_cast<std::size_t>(a)];
  };
  for (int c = 0; c < o.across_length; ++c) {
    for (int a = 0; a < o.along_length;) {
      if (!ink(a, c)) {
        ++a;
        continue;
      }
      int end = a;
      while (end < o.along_length && ink(end, c)) ++end;
      if (end - a >= long_line) {
        for (int k = a; k < end; ++k) long_at(k, c) = 1;
      }
      a = end;
    }
  }
  // A tick runs across the long line from it to a free end: no ink beyond
  // the end, nor beside it along the line.
  for (int a = 0; a < o.along_length; ++a) {
    for (int c = 0; c < o.across_length; ++c) {
      if (!ink(a, c) || ink(a - 1, c) || ink(a + 1, c)) continue;
      for (int toward : {-1, 1}) {
        if (ink(a, c - toward)) continue;  // the line goes on: no end here
        int line = -1;
        for (int k = 1; k <= kTickLength; ++k) {
          const int cc = c + toward * k;
          if (!ink(a, cc)) break;
          if (long_at(a, cc)) {
            line = cc;
            break;
          }
        }
        if (line < 0) continue;
        // Up to where another line meets it (a riser of the curve that runs
        // on with the tick to the long line keeps its part).
        const int cell = CellOf(across_edges, line);
        for (int cc = c; cc != line && !ink(a - 1, cc) && !ink(a + 1, cc); cc += toward) {
          if (CellOf(across_edges, cc) != cell) at(a, cc) = static_cast<std::uint8_t>(background);
        }
      }
    }
  }
}

}  // namespace

void CutTicks(Picture& lines, int background, const std::vector<int>& column_edges,
              const std::vector<int>& row_edges) {
  CutTicksOf(lines, background, {Picture::kWidth, Picture::kHeight, true}, row_edges);
  CutTicksOf(lines, background, {Picture::kHeight, Picture::kWidth, false}, column_edges);
}

}  // namespace polydiv
