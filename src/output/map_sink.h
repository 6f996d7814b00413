// What a map is drawn into: points, lines, symbols and texts by layer, the one interface the
// screen, the output files, the render and the GIS exports all take.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/map_design.h"
#include "model/map_rgb.h"
#include "model/plot_style.h"
#include "output/text_page_position.h"

namespace klux {

// A point of the map in projected coordinates (the unit sphere's plane, as
// the projection gives it). A sink maps it to what it draws on: pixels
// through PixelOf, the 3200 x 2310 vector page through PageCoords or
// PagePointOf.
struct MapPoint {
  double X = 0, Y = 0;
  int FeatureClass = 0;  // a class-coded file's class 1..8 of the point; 0 for none
};

// The unrounded position of a point on the vector page (x right, y up,
// 0..3200 x 0..2310 inside the map's frame), for sinks that draw in page
// units without the byte pairs of the picture formats.
struct PageXY {
  double X = 0, Y = 0;
};
PageXY PagePointOf(const MapDesign& design, MapPoint point);

// For the few functions every point passes: GCC would copy a pair of
// coordinates as one 16-byte value right after they were stored as two
// 8-byte ones, and the processor then waits for the stores at every point.
#if defined(__GNUC__) && !defined(__clang__)
#define KLUX_PAIRS_AS_SCALARS __attribute__((optimize("no-tree-slp-vectorize")))
#else
#define KLUX_PAIRS_AS_SCALARS
#endif

// One point of a run of points given at once: what Move, Draw or Symbol
// would do with it.
struct PathPoint {
  enum class Step : uint8_t { Move, Draw, Symbol };
  MapPoint At;
  Step Kind = Step::Draw;
};

// A point as a boundary file gives it, before the window test and the
// projection (degrees east and north), for a sink that draws on the sphere
// itself: what Move, Draw or Symbol would do with it. Ring says that the line
// it belongs to bounds an area of a GIS file (a polygon's ring), Feature the
// number of that file's feature.
struct SourcePoint {
  double Lon = 0, Lat = 0;
  int FeatureClass = 0;
  int32_t Feature = 0;
  PathPoint::Step Kind = PathPoint::Step::Draw;
  bool Ring = false;
};

// What the points that follow belong to: one graticule pass or one boundary
// file, and how they are drawn.
struct MapLayer {
  enum class Kind { Graticule, Boundary };
  Kind LayerKind = Kind::Graticule;
  int Slot = 0;                // a boundary file's input slot, 1..9
  std::string GridFileName;    // a graticule pass written to a grid file
  int16_t PlotStyle = kStyleLine;  // 1 lines, 2 points, 3..9 the symbols
  int16_t DeviceColor = 15;    // the colour as chosen (a device colour)
  int16_t ScreenColor = 15;    // the colour the screen of this mode draws in
  std::optional<MapRgb> Rgb;   // the chosen colour as RGB, when the display's
                               // colour table holds it
  int16_t SymbolHalfWidth = 0, SymbolHalfHeight = 0;  // screen pixels
  int16_t OutputSymbolSize = 2;  // half a symbol's size in page units

  bool IsGraticule() const { return LayerKind == Kind::Graticule; }
};

// Something a map is drawn into: the screen, an output file of the Run, or
// any other picture. The calls come in this order: StartMap; for every layer
// StartFile, then points and line ends, then EndFile; then the map texts;
// then EndMap. Stop replaces what is left when the map ends early.
//
// Errors stick: once an operation failed a sink writes nothing more, and
// Error() says the first error number (0 none).
class MapSink {
 public:
  virtual ~MapSink() = default;

  // Before the first layer (a picture writes its header).
  virtual void StartMap() {}
  // A layer begins; false when this sink takes no part in it, and then it
  // receives nothing until the next StartFile.
  virtual bool StartFile(const MapLayer& layer) { return true; }
  // Whether anything receives the layer begun last, given what StartFile
  // answered: that answer for one sink (a fan-out's tells of its files only).
  virtual bool LayerReceived(bool started) const { return started; }
  // A line-style layer's points: Move starts a line at the point, Draw
  // continues the line to it.
  virtual void Move(MapPoint point) = 0;
  virtual void Draw(MapPoint point) = 0;
  // A point of a layer drawn in any other style than lines.
  virtual void Symbol(MapPoint point) = 0;
  // Points in the order given, each as Move, Draw or Symbol takes it; for the
  // many points of a boundary file, so that each passes no call of its own.
  virtual void Points(std::span<const PathPoint> points);
  // False when a Draw to the very point of the Move or Draw just before it
  // changes nothing here (the screen); files list every point. Asked after
  // StartFile, for the layer.
  virtual bool TakesRepeatedPoints() const { return true; }
  // True when the sink takes a boundary file's points as the file gives
  // them, through SourcePoints, in place of the projected ones: the host
  // outputs, which cut, clip and project on the sphere themselves. Asked
  // after StartFile, for the layer.
  virtual bool TakesSourcePoints() const { return false; }
  virtual void SourcePoints(std::span<const SourcePoint> points) {}
  // The line being drawn ends (the output files mark it).
  virtual void EndLine() {}
  virtual void EndFile() {}
  // A map text, after the last layer.
  virtual void Text(const MapText& text, const TextPagePosition& pos) {}
  // After the texts (a picture writes its end and is complete).
  virtual void EndMap() {}
  // The map ends early, stopped by the user (Esc) or by a boundary file that
  // cannot be read: what is open is closed as it stands and kept, in place
  // of an old file.
  virtual void Stop() {}
  // The map ends because an output failed: what is not complete is dropped,
  // and the files it was to replace stay as they were.
  virtual void Abandon() { Stop(); }

  virtual int Error() const { return 0; }
  // The output file in use, for an error report; empty for none.
  virtual std::string FileName() const { return {}; }
};

// A sink of the files' points as they give them (SourcePoints): the
// projected points' calls are not made to it.
class SourcePointSink : public MapSink {
 public:
  void Move(MapPoint) override {}
  void Draw(MapPoint) override {}
  void Symbol(MapPoint) override {}
  void Points(std::span<const PathPoint>) override {}
  bool TakesSourcePoints() const override { return true; }
};

// Feeds every call to a set of sinks; a sink that declines a layer receives
// nothing of it. Taking part in the layer counts only for file sinks:
// StartFile says whether any sink that writes a file took it.
class MapSinkFanOut : public MapSink {
 public:
  MapSinkFanOut() = default;
  explicit MapSinkFanOut(std::vector<MapSink*> sinks) : sinks_(std::move(sinks)) {}
  void Add(MapSink& sink) { sinks_.push_back(&sink); }

  void StartMap() override;
  // True when a sink with an output file takes the layer.
  bool StartFile(const MapLayer& layer) override;
  // True when any sink takes it.
  bool LayerReceived(bool) const override { return !taking_.empty(); }
  void Move(MapPoint point) override;
  void Draw(MapPoint point) override;
  void Symbol(MapPoint point) override;
  void Points(std::span<const PathPoint> points) override;
  // True when a sink that takes the layer does.
  bool TakesRepeatedPoints() const override;
  void EndLine() override;
  void EndFile() override;
  void Text(const MapText& text, const TextPagePosition& pos) override;
  void EndMap() override;
  void Stop() override;
  void Abandon() override;
  // The first error of any sink.
  int Error() const override;
  // The file last opened for a layer or the map.
  std::string FileName() const override { return fileName_; }

 private:
  template <class F>
  void ForActive(F f) {
    for (MapSink* s : taking_) f(*s);
  }
  void NoteFileName();
  // The sinks that take the layer, in the order they were added: the points
  // go to these alone.
  void NoteTaking();

  std::vector<MapSink*> sinks_;
  std::vector<bool> active_;
  std::vector<MapSink*> taking_;
  std::string fileName_;
};

}  // namespace klux
