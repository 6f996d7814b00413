// The graticule walk: the passes over parallels and meridians and the sink that receives their
// points, independent of how points are projected or drawn.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "model/map_design.h"
#include "model/plot_style.h"
#include "projection/map_projection.h"
#include "projection/projection_record.h"

namespace klux {

// One traversal of parallels and meridians.
struct GraticulePass {
  double ParallelSpacing = 0;  // latitude between the parallels drawn
  double MeridianStep = 0;     // latitude between points along a meridian
  double ParallelStep = 0;     // longitude between points along a parallel
  double MeridianSpacing = 0;  // longitude between the meridians drawn
  int PlotStyle = kStyleLine;  // 1 points joined by lines, 2 single points
  int GridFile = 0;            // 0 none, 1 GridFileName, 2 GridFileName2
};

// A projected graticule point: the pen state is what the projection returns
// (2 hidden side, 3 outside the range circle for the azimuthal group).
// placed is false when the projection gave the point no position at all (the
// conformal conic's pole at infinity); x and y then mean nothing.
struct GraticulePoint {
  double x = 0, y = 0;
  int penState = 0;
  bool placed = true;
};

// Projects (latitude, relative longitude) with the pen state set before it.
using GraticuleProjector = std::function<GraticulePoint(double lat, double lonRel, int penState)>;

// Where the graticule goes: the screen, and the output files of a pass.
class GraticuleSink {
 public:
  virtual ~GraticuleSink() = default;
  // Opens the pass's output (grid file, or the PIC or CGM picture being
  // made); true when output is active for the pass. A failure is reported
  // through Failed().
  virtual bool OpenPassOutput(const GraticulePass& pass) { return false; }
  virtual void ClosePassOutput() {}
  // Moves to (penState 1) or draws to (penState 0) a point.
  virtual void Plot(double x, double y, int penState, int plotStyle) = 0;
  // Hands the point to the active output.
  virtual void Write(double x, double y, int penState) {}
  // Ends the current line in the active output.
  virtual void EndOutputLine() {}
  // After a pass drawn in lines (a buffered CGM polyline is written out).
  virtual void AfterLinePass() {}
  // A file operation failed; the graticule stops.
  virtual bool Failed() const { return false; }
  // Non-blocking test for Esc.
  virtual bool EscPressed() = 0;
};

enum class GraticuleResult { Completed, Escaped, DiskError };

// The subdivision counts of the design's projection, at least 1 each.
Subdivision GraticuleSubdivision(const MapDesign& design, const MapProjection& projection);

// The passes of the design's graticule type (none for type 5).
std::vector<GraticulePass> GraticulePasses(const MapDesign& design, const MapProjection& projection);

// Draws the graticule of the design, in its projection, pass by pass.
GraticuleResult DrawGraticule(const MapDesign& design, const MapProjection& projection,
                              const GraticuleProjector& project, GraticuleSink& sink);

// The relative longitude window of a parallel on a cap map about an oblique
// centre (degrees); and the latitude window of a meridian at relative
// longitude t.
struct CapWindow {
  double Low, High;
};
CapWindow ParallelCapWindow(const MapDesign& design, const MapProjection& projection, double lat);
CapWindow MeridianCapWindow(const MapDesign& design, const MapProjection& projection, double lonRel);

}  // namespace klux
