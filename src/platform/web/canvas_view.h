#pragma once
// Where the emulated display stands on the page's canvas, and the way back
// from a point on the canvas to a pixel of the mode.

namespace klux {

struct CanvasPicture {
  int x = 0, y = 0, width = 0, height = 0;  // canvas pixels
  // The whole multiples of the nearest-pixel step; the rest of the way to
  // the picture's size is filtered ("sharp bilinear").
  int factorX = 1, factorY = 1;
  bool exact = true;  // the picture is that whole multiple: no filtering
};

// The picture of a modeWidth x modeHeight raster on a canvas of the given
// size. Normally a 4:3 picture (CGA's 640 x 200 stretched), as large as
// fits and centred; `bare` puts the raster at 1x at the top left.
CanvasPicture PlacePicture(int modeWidth, int modeHeight, int canvasWidth, int canvasHeight, bool bare);

// The mode pixel under canvas point (cx, cy). Points outside the picture
// give false, with the nearest pixel on its edge.
bool CanvasToModePixel(const CanvasPicture& picture, int modeWidth, int modeHeight, double cx,
                       double cy, int& mx, int& my);

}  // namespace klux
