// From a Run's requests to its output sinks: the picture, the grid files and the ASCII files.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/display_setup.h"
#include "model/map_design.h"
#include "output/map_sink.h"
#include "platform/dos/dos_system.h"

namespace klux {

// The vector picture a Run draws into: the PIC file when one is requested,
// else the CGM file. Nothing when neither is.
enum class PictureForm { Pic, Cgm };
struct PictureRequest {
  PictureForm Form = PictureForm::Pic;
  std::string Name;
};
std::optional<PictureRequest> RequestedPicture(const RunRequests& runs);

// The output files a Run's requests ask for, as sinks: the picture, the grid
// files of the graticule passes, and, when no picture is requested, the
// ASCII map file of each boundary file. Points of a pass with a grid file go
// to that file, whatever picture is requested.
class RunFileSinks {
 public:
  RunFileSinks(const DosSystem& dos, const MapDesign& design, const RunRequests& runs);
  ~RunFileSinks();
  void AddTo(MapSinkFanOut& fanOut);

 private:
  std::vector<std::unique_ptr<MapSink>> sinks_;
};

// The layer of one graticule pass: drawn in the graticule colour, its points
// written as small solid squares where a picture takes them.
MapLayer GraticuleLayer(const RunRequests& runs, int gridFile, int plotStyle, const ColorSet& colors);

// After the last layer: the map's texts, placed on the page, and the end of
// the map. The picture made uses up its request: the next Run writes none
// unless asked again. 0 or the error number.
int FinishMap(const MapDesign& design, const DisplayGeometry& geometry, RunRequests& runs, MapSink& sink);

}  // namespace klux
