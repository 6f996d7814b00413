// The map area's background colour and viewport from the display.
#include "ui/map_area.h"

#include "platform/text_cells.h"
#include "ui/program.h"

namespace klux {

uint8_t MapBackgroundColor(Program& p) {
  return AttributeColors(p.GetScreen().Mode(), p.Colors.Screen()).bg;
}

void SetMapViewport(Program& p) {
  const DisplayGeometry& g = p.Geometry;
  p.GetScreen().SetViewport(0, g.CharHeight, g.MaxX, g.MapAreaHeight + g.CharHeight);
}

}  // namespace klux
