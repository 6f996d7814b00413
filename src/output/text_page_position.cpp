// The page position and width of a map text for wide and tall maps.
#include "output/text_page_position.h"

#include <algorithm>

#include "model/numeric.h"
#include "projection/screen_mapping.h"

namespace klux {

TextPagePosition PlaceTextOnPage(const MapText& t, double extentAspect, int maxX, int mapAreaHeight) {
  const double width = std::max(1, maxX), height = std::max(1, mapAreaHeight);
  TextPagePosition pos;
  if (extentAspect > 0.75) {
    // A wide map fills the page from side to side.
    pos.X = nint(t.CenterX / width * 3206.94 - 3.5);
    pos.Y = nint(kPageHeight - t.CenterY / height * kPageHeight);
    pos.Width = nint(t.CharWidth / width * 6414);
  } else {
    pos.X = nint(t.CenterX / width * 3080 + 60);
    pos.Y = nint(2223.375 - t.CenterY / height * 2223.375 + 43.3);
    pos.Width = nint(t.CharWidth / width * 6160);
  }
  return pos;
}

}  // namespace klux
