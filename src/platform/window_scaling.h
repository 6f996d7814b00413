#pragma once
// Where the emulated display lands in a window of any size: a 4:3 picture,
// letterboxed, scaled "sharp bilinear" (whole factors with nearest pixels,
// the rest with linear filtering), and the way back from a window pixel to a
// pixel of the mode. Plain arithmetic, so that every size can be checked
// without a window.

namespace klux {

struct PixelSize {
  int w = 0, h = 0;
  bool operator==(const PixelSize&) const = default;
};

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const PixelRect&) const = default;
};

// The 4:3 picture a raster is shown as: CGA's 640 x 200 is shown as 640 x 480.
PixelSize PictureSize(PixelSize raster);

// The largest whole multiple of the picture that fits in nine tenths of the
// usable display area, and 1 where nothing larger fits.
int FirstWindowFactor(PixelSize picture, PixelSize usable);

struct PictureLayout {
  PixelRect target;     // the picture in the output, the rest is margin
  int prescaleX = 1;    // the raster is first enlarged by these whole
  int prescaleY = 1;    // factors with nearest pixels...
  bool exact = false;   // ...which already is the target: no filtering at all
};

// The picture of `raster` in an output of `output` pixels.
PictureLayout LayoutPicture(PixelSize raster, PixelSize output);

// The mode pixel under output pixel (px, py); false in the margins.
bool ModePixelAt(const PictureLayout& layout, PixelSize raster, int px, int py, int& mx, int& my);

// The output pixel at the centre of mode pixel (mx, my).
void OutputPixelOf(const PictureLayout& layout, PixelSize raster, int mx, int my, int& px, int& py);

}  // namespace klux
