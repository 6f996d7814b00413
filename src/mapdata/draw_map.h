// The one map pipeline the Run and the batch renderer share, and the events it reports.
#pragma once
#include <string>

#include "graticule/graticule.h"
#include "mapdata/boundary_pass.h"
#include "model/display_setup.h"
#include "model/map_design.h"
#include "model/video_word.h"
#include "output/map_sink.h"
#include "platform/dos/dos_system.h"

namespace klux {

// The display a map is drawn for: the colours and symbol sizes of its
// layers, and the map area its texts were placed on.
struct MapDisplay {
  Video VideoWord;
  ColorSet Colors;
  DisplayGeometry Geometry;
};

// What drawing a map tells whoever draws it, besides what the boundary pass
// tells: Run shows it on the status line and in error windows and polls the
// keyboard for Esc; the renderer writes to standard error.
class MapDrawEvents : public BoundaryPassEvents {
 public:
  // The picture could not be started (its file could not be created); the
  // map ends there.
  virtual void MapNotStarted(int errorNumber, const std::string& outputFileName) {}
  // Polled after every graticule line: false stops the map (Esc).
  virtual bool KeepDrawingGraticule() { return true; }
  // The graticule has ended, whole or not; errorNumber is the outputs'
  // error (0 for none) and outputFileName the file it happened to.
  virtual void GraticuleEnded(GraticuleResult result, int errorNumber, const std::string& outputFileName) {}
  // The graticule is whole and the boundary files come next.
  virtual void BoundaryFilesStarting() {}
  // True for a frame of a map turned by hand: a map drawn through the
  // sphere stage keeps a point of a line a pixel from the one before, not
  // an eighth, as the frame is soon replaced.
  virtual bool Coarse() const { return false; }
};

// How far a map got.
enum class MapProgress {
  None,       // not started, or the graticule did not end (Esc, a failed output)
  Graticule,  // the graticule whole; a boundary file or the end of the map did not end
  Whole,      // the graticule, the boundary files, the texts and the end of the map
};

// Draws the design's map, in its projection resolved for the map, into the
// sinks: the start of the map, the graticule, every boundary file, then the
// texts and the end of the map.
// Stopped by Esc the sinks end where the map did and are kept; after a
// failed output nothing unfinished is kept. `runs` names the grid files of
// the graticule passes, and the picture it asks for is used up by a whole
// map; it holds no requests where the caller's sinks are all there is.
MapProgress DrawMap(MapDesign& design, const MapProjection& projection, const DosSystem& dos, const MapDisplay& display,
                    RunRequests& runs, MapSink& sinks, MapDrawEvents& events);

}  // namespace klux
