#pragma once
// The fills of the map on the screen: the globe within the limits in the water's ink and the
// areas of the design's files (the world maps' land, a GIS file's polygons when the design asks)
// through the sphere stage, under every line. Its own file: Run, the map drawn again and every
// frame of a drag paint them, from areas read once and kept.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "mapdata/area_fill.h"
#include "mapdata/boundary_pass.h"
#include "mapdata/draw_map.h"
#include "output/screen_fill.h"
#include "platform/screen.h"
#include "sphere/prepared_areas.h"

namespace klux {

// An area the screen fills: its rings made ready for every view, and what
// it is (the land, or a GIS polygon in its layer's screen colour).
struct ScreenArea {
  PreparedArea Rings;
  SphereArea::Kind Kind = SphereArea::Kind::Land;
  int ScreenColor = 15;
};

// The areas of a design's files as last read, and what they were read from.
// Kept from map to map (the program keeps one), so that a frame of a drag
// reads no file.
class ScreenFillAreas {
 public:
  // The areas the design fills: read again when its files, their names,
  // selections or dates, or what it fills, differ from the last read. False
  // when a file could not be read or the events stopped the reading: then
  // there are none.
  bool Update(const MapDesign& design, const DosSystem& dos, const BoundaryPassDisplay& display,
              BoundaryPassEvents& events);
  std::span<const ScreenArea> Areas() const { return areas_; }
  // Forgets what was read: the next Update reads again.
  void Forget();

  // Paints the fills of the design on the screen, in the map's viewport
  // and its screen mapping: the water, then the areas (the land in the
  // land's ink, a GIS polygon in its layer's colour). `paper` is the colour
  // number of the map's paper, the ground of a pattern; the edges stray no
  // more than `pixels` from the rings' own (the lines drawn over them hide
  // a pixel: filled to half a pixel, the default world differs in some
  // fifteen pixels, and takes half as long again).
  void Paint(Screen& screen, const MapDesign& design, int paper, double pixels = kFillPixels);

  // How far a map's fills stray, and a frame's of a drag.
  static constexpr double kFillPixels = 1.0, kFramePixels = 2.0;

 private:
  std::string source_;  // what the areas were read from; "" for nothing
  std::vector<ScreenArea> areas_;
  // What painting works in, kept from frame to frame.
  PlaneRings planes_;
  std::vector<PixelXY> pixels_;
  AreaScratch scratch_;
};

// The fills as the first of the screen's sinks: it takes no layer, and
// paints when the map starts, before the graticule and the files are drawn
// over it. The areas are brought up to date first, through `events` (the
// status line and Esc of a Run; nothing for a frame), which are told of no
// error: the files' own pass tells of them.
class ScreenFillSink : public MapSink {
 public:
  ScreenFillSink(Screen& screen, const MapDesign& design, const DosSystem& dos, const MapDisplay& display,
                 ScreenFillAreas& areas, BoundaryPassEvents* events = nullptr,
                 double pixels = ScreenFillAreas::kFillPixels)
      : screen_(screen),
        design_(design),
        dos_(dos),
        display_(display),
        areas_(areas),
        events_(events),
        pixels_(pixels) {}

  void StartMap() override;
  bool StartFile(const MapLayer&) override { return false; }
  void Move(MapPoint) override {}
  void Draw(MapPoint) override {}
  void Symbol(MapPoint) override {}

 private:
  Screen& screen_;
  const MapDesign& design_;
  const DosSystem& dos_;
  const MapDisplay& display_;
  ScreenFillAreas& areas_;
  BoundaryPassEvents* events_;
  double pixels_;
};

}  // namespace klux
