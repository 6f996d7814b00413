// The screen's map area read back pixel by pixel, as the printer routines sample it.
#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

namespace klux {

// The map area of the screen as the printing routines read it back: the
// colour of a pixel at x 0..MaxX, y 0..MapAreaHeight, and the background
// colour that prints as paper.
struct ScreenRaster {
  std::function<int(int x, int y)> Color;
  int MaxX = 0;
  int MapAreaHeight = 0;
  int Background = 0;

  bool Ink(int x, int y) const { return Color(x, y) != Background; }
  // Whether any pixel of the rectangle (corners included) is ink.
  bool AnyInk(int x0, int x1, int y0, int y1) const;
};

// Where the printer bytes go, and the user's chance to stop: KeepGoing is
// asked at every progress check with the running point count and returns
// false to stop the print. Send returns false when the device failed; the
// print then ends without another byte.
class PrintSink {
 public:
  virtual ~PrintSink() = default;
  virtual bool Send(std::string_view bytes) = 0;
  virtual bool KeepGoing(int32_t points) = 0;
};

enum class PrintOutcome { Printed, Stopped, SendFailed, TooSmall };

}  // namespace klux
