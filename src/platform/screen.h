// The indexed-colour framebuffer of the emulated graphics adapter that everything draws on.
#pragma once
#include <cassert>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/video_mode.h"

namespace klux {

// A rectangle of pixels copied off the screen, to be put back later.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // row by row, colour indexes
};

enum class PutMode { Replace, Xor };

// The indexed-colour framebuffer of the emulated graphics adapter.
//
// Drawing coordinates are relative to the viewport's top left corner and
// everything drawn is clipped to the viewport: nothing outside it changes.
// Colour numbers are the program's 0..15; the screen folds them to what the
// mode can hold.
class Screen {
 public:
  explicit Screen(const VideoMode& mode);

  const VideoMode& Mode() const { return mode_; }
  int Width() const { return mode_.width; }
  int Height() const { return mode_.height; }
  const std::vector<uint8_t>& Pixels() const { return pixels_; }

  // Host colour of every index, as the palette registers now stand.
  const std::array<Rgb, 16>& Palette() const { return palette_; }

  // Viewport in screen coordinates, corners included; clamped to the screen.
  void SetViewport(int x1, int y1, int x2, int y2);
  void ResetViewport();
  int ViewLeft() const { return viewLeft_; }
  int ViewRight() const { return viewRight_; }
  int ViewTop() const { return viewTop_; }
  int ViewBottom() const { return viewBottom_; }
  void ViewportToScreen(int& x, int& y) const { x += viewLeft_; y += viewTop_; }
  void ScreenToViewport(int& x, int& y) const { x -= viewLeft_; y -= viewTop_; }

  void PutPixel(int x, int y, int color);
  // Colour index at a viewport point; 0 outside the viewport.
  int GetPixel(int x, int y) const;

  // Both end points are drawn.
  void Line(int x1, int y1, int x2, int y2, int color);
  void Rectangle(int x1, int y1, int x2, int y2, int color);
  void FillRectangle(int x1, int y1, int x2, int y2, int color);
  // Fills the area around (x, y) that is bounded by pixels of borderColor (or
  // the viewport edge). Iterative, so any area size is safe.
  void FloodFill(int x, int y, int fillColor, int borderColor);

  // Copies the rectangle (corners included, viewport coordinates); parts
  // outside the viewport read as 0.
  Image GetImage(int x1, int y1, int x2, int y2) const;
  void PutImage(int x, int y, const Image& image, PutMode mode);

  void Clear();  // the whole screen to colour 0, viewport reset

  // Raw access in screen coordinates, no viewport, no folding (text cells).
  uint8_t& At(int x, int y) {
    assert(x >= 0 && x < mode_.width && y >= 0 && y < mode_.height);
    return pixels_[size_t(y) * size_t(mode_.width) + size_t(x)];
  }
  uint8_t At(int x, int y) const {
    assert(x >= 0 && x < mode_.width && y >= 0 && y < mode_.height);
    return pixels_[size_t(y) * size_t(mode_.width) + size_t(x)];
  }
  uint8_t Fold(int color) const { return ReduceColor(mode_, color); }

 private:
  VideoMode mode_;
  std::vector<uint8_t> pixels_;
  std::array<Rgb, 16> palette_;
  int viewLeft_ = 0, viewTop_ = 0, viewRight_ = 0, viewBottom_ = 0;
};

}  // namespace klux
