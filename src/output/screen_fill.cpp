// The fill inks of each display mode, and the even-odd scanline fill of pixel rings.
#include "output/screen_fill.h"

#include <algorithm>
#include <cmath>

namespace klux {
namespace {

// The sixteen colours of the PC's palette by the names the colour menus
// of the time gave them.
constexpr const char* kColorNames[16] = {
    "Black",     "Blue",       "Green",       "Cyan",       "Red",       "Magenta",       "Brown",  "Light Gray",
    "Dark Gray", "Light Blue", "Light Green", "Light Cyan", "Light Red", "Light Magenta", "Yellow", "White"};

// The patterns that stand for those colours on a display of two tones:
// darker colours put less ink on the black ground, and colours of the same
// darkness differ by their lines (blues and cyans run across, greens dot).
struct Pattern {
  const char* Name;
  std::array<uint8_t, 8> Rows;
};
constexpr Pattern kPatterns[16] = {
    {"Blank", {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {"Lines", {0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00}},
    {"Dots", {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00}},
    {"Diagonals", {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}},
    {"Cross hatch", {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81}},
    {"Columns", {0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88}},
    {"Bricks", {0xFF, 0x80, 0x80, 0x80, 0xFF, 0x08, 0x08, 0x08}},
    {"Dense dots", {0xBB, 0xEE, 0xBB, 0xEE, 0xBB, 0xEE, 0xBB, 0xEE}},
    {"Half tone", {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}},
    {"Close lines", {0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00}},
    {"Close dots", {0xAA, 0x00, 0xAA, 0x00, 0xAA, 0x00, 0xAA, 0x00}},
    {"Close diagonals", {0x88, 0x44, 0x22, 0x11, 0x88, 0x44, 0x22, 0x11}},
    {"Grid", {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88}},
    {"Close columns", {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}},
    {"Dense tone", {0x7F, 0xFF, 0xF7, 0xFF, 0x7F, 0xFF, 0xF7, 0xFF}},
    {"Solid", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
};

MapRgb ToMapRgb(Rgb c) { return {c.r, c.g, c.b}; }

int Distance(MapRgb a, MapRgb b) {
  const int dr = a.R - b.R, dg = a.G - b.G, db = a.B - b.B;
  return dr * dr + dg * dg + db * db;
}

size_t NearestStandardColor(MapRgb rgb) {
  const std::array<Rgb, 16>& standard = StandardPalette();
  size_t best = 0;
  for (size_t i = 1; i < standard.size(); ++i)
    if (Distance(rgb, ToMapRgb(standard[i])) < Distance(rgb, ToMapRgb(standard[best]))) best = i;
  return best;
}

// Fills a row's pixels from x1 to x2 (screen pixels, both included).
void FillSpan(Screen& screen, int y, int x1, int x2, uint8_t ink, uint8_t ground, uint8_t rowBits) {
  uint8_t* row = &screen.At(0, y);
  if (rowBits == 0xFF || ink == ground) {
    std::fill(row + x1, row + x2 + 1, ink);
    return;
  }
  if (rowBits == 0) {
    std::fill(row + x1, row + x2 + 1, ground);
    return;
  }
  for (int x = x1; x <= x2; ++x) row[x] = (rowBits >> (7 - (x & 7))) & 1 ? ink : ground;
}

}  // namespace

bool FillsArePatterns(const VideoMode& mode) {
  switch (mode.kind) {
    case ModeKind::Cga:
    case ModeKind::Mcga:
    case ModeKind::Hgc:
    case ModeKind::EgaMono: return true;
    default: return false;
  }
}

std::vector<FillChoice> FillChoicesFor(const Screen& screen, int paper) {
  std::vector<FillChoice> choices;
  const VideoMode& mode = screen.Mode();
  const std::array<Rgb, 16>& standard = StandardPalette();
  if (FillsArePatterns(mode)) {
    // Set pixels in the brightest tone, on the paper: the lines, black on
    // grey paper or white on black, stay apart from them as far as they can.
    for (size_t i = 0; i < 16; ++i)
      choices.push_back({kPatterns[i].Name, ToMapRgb(standard[i]), {kPatterns[i].Rows, 15, paper}});
    return choices;
  }
  const std::array<Rgb, 16>& palette = screen.Palette();
  for (int i = 0; i < std::min(mode.colors, 16); ++i) {
    const MapRgb rgb = ToMapRgb(palette[size_t(i)]);
    FillInk ink;
    ink.Ink = ink.Ground = i;
    choices.push_back({kColorNames[NearestStandardColor(rgb)], rgb, ink});
  }
  return choices;
}

size_t NearestFillChoice(std::span<const FillChoice> choices, MapRgb rgb) {
  size_t best = 0;
  for (size_t i = 1; i < choices.size(); ++i)
    if (Distance(rgb, choices[i].Rgb) < Distance(rgb, choices[best].Rgb)) best = i;
  return best;
}

FillInk FillInkFor(const Screen& screen, int paper, MapRgb rgb) {
  const std::vector<FillChoice> choices = FillChoicesFor(screen, paper);
  return choices.empty() ? FillInk{} : choices[NearestFillChoice(choices, rgb)].Ink;
}

void FillPixelRings(Screen& screen, std::span<const PixelXY> points, std::span<const size_t> ends, const FillInk& ink) {
  const int left = screen.ViewLeft(), top = screen.ViewTop();
  const int width = screen.ViewRight() - left + 1, height = screen.ViewBottom() - top + 1;
  if (width <= 0 || height <= 0) return;
  // Beyond kFar a point is at no place the arithmetic below can reach.
  constexpr double kFar = 1e15;
  // Each edge crosses the rows whose centres lie from its lower end
  // (included) to its upper end (not included): a point's row is the
  // first centre at or below it, kept within a row of the viewport's.
  auto rowOf = [height](double y) { return int(std::clamp(std::ceil(y), -1.0, double(height))); };
  struct Crossing {
    int Row;
    double X;
  };
  std::vector<Crossing> crossings;
  std::vector<uint32_t> start(size_t(height) + 1, 0);
  size_t begin = 0;
  for (const size_t end : ends) {
    if (end < begin || end > points.size()) break;
    const std::span<const PixelXY> ring = points.subspan(begin, end - begin);
    begin = end;
    if (ring.size() < 3) continue;
    bool finite = true;
    for (const PixelXY& p : ring) finite = finite && std::fabs(p.X) < kFar && std::fabs(p.Y) < kFar;
    if (!finite) continue;
    const PixelXY* a = &ring.back();
    int rowA = rowOf(a->Y);
    for (const PixelXY& b : ring) {
      const int rowB = rowOf(b.Y);
      if (rowA != rowB) {
        const int from = std::max(std::min(rowA, rowB), 0), to = std::min(std::max(rowA, rowB), height);
        const double slope = (b.X - a->X) / (b.Y - a->Y);
        for (int y = from; y < to; ++y) {
          crossings.push_back({y, a->X + (y - a->Y) * slope});
          ++start[size_t(y) + 1];
        }
      }
      a = &b;
      rowA = rowB;
    }
  }
  if (crossings.empty()) return;
  for (size_t y = 1; y < start.size(); ++y) start[y] += start[y - 1];
  std::vector<double> xs(crossings.size());
  {
    std::vector<uint32_t> next(start.begin(), start.end() - 1);
    for (const Crossing& c : crossings) xs[next[size_t(c.Row)]++] = c.X;
  }
  const uint8_t inkColor = screen.Fold(ink.Ink), groundColor = screen.Fold(ink.Ground);
  for (int y = 0; y < height; ++y) {
    const auto from = xs.begin() + start[size_t(y)], to = xs.begin() + start[size_t(y) + 1];
    if (to - from < 2) continue;
    if (to - from == 2) {
      if (from[1] < from[0]) std::swap(from[0], from[1]);
    } else {
      std::sort(from, to);
    }
    const int sy = y + top;
    const uint8_t rowBits = ink.Rows[size_t(sy & 7)];
    for (auto x = from; x + 1 < to; x += 2) {
      // The pixels whose centres lie from one crossing (included) to the
      // next (not included).
      const double a = std::max(std::ceil(x[0]), 0.0), b = std::min(std::ceil(x[1]) - 1, double(width - 1));
      if (a > b) continue;
      FillSpan(screen, sy, int(a) + left, int(b) + left, inkColor, groundColor, rowBits);
    }
  }
}

void FillInkRectangle(Screen& screen, int x1, int y1, int x2, int y2, const FillInk& ink) {
  x1 = std::max(x1, 0), y1 = std::max(y1, 0);
  x2 = std::min(x2, screen.Width() - 1), y2 = std::min(y2, screen.Height() - 1);
  const uint8_t inkColor = screen.Fold(ink.Ink), groundColor = screen.Fold(ink.Ground);
  for (int y = y1; y <= y2 && x1 <= x2; ++y)
    FillSpan(screen, y, x1, x2, inkColor, groundColor, ink.Rows[size_t(y & 7)]);
}

}  // namespace klux
