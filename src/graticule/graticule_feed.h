// Joining the graticule walk to the projection and the map sinks, kept apart so the walk
// itself stays testable with any projector.
#pragma once
#include <functional>

#include "graticule/graticule.h"
#include "output/map_sink.h"
#include "projection/project_point.h"

namespace klux {

// The graticule walk's projector: a grid point of the design projected with
// the pen state set before it.
GraticulePoint ProjectGraticulePoint(const Projector& projector, double lat, double lonRel, int penState);

// The design's graticule walk, its points projected with the design's
// projection.
GraticuleResult DrawProjectedGraticule(const MapDesign& design, const MapProjection& projection, GraticuleSink& sink);

// Feeds the graticule walk into map sinks: each pass is a layer, its line
// points move and draw, its single points are symbols.
class GraticuleFeed : public GraticuleSink {
 public:
  using LayerOfPass = std::function<MapLayer(const GraticulePass& pass)>;
  GraticuleFeed(MapSink& sink, LayerOfPass layerOf, std::function<bool()> escPressed)
      : sink_(sink), layerOf_(std::move(layerOf)), escPressed_(std::move(escPressed)) {}

  bool OpenPassOutput(const GraticulePass& pass) override { return sink_.StartFile(layerOf_(pass)); }
  void ClosePassOutput() override { sink_.EndFile(); }
  void Plot(double x, double y, int penState, int plotStyle) override;
  void EndOutputLine() override { sink_.EndLine(); }
  bool Failed() const override { return sink_.Error() != 0; }
  bool EscPressed() override { return escPressed_(); }

 private:
  MapSink& sink_;
  LayerOfPass layerOf_;
  std::function<bool()> escPressed_;
};

}  // namespace klux
