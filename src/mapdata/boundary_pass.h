// Reading every boundary file of a design onto the map's sinks, and the events it reports to
// whoever runs it (the interactive Run or a batch render).
#pragma once
#include <cstdint>
#include <string>

#include "mapdata/file_plot_values.h"
#include "model/display_setup.h"
#include "model/map_design.h"
#include "output/map_sink.h"
#include "platform/dos/dos_errors.h"
#include "platform/dos/dos_system.h"
#include "projection/map_projection.h"

namespace klux {

// What the boundary pass tells whoever runs it: the interactive program
// shows a status line, polls the keyboard and opens error windows; a batch
// run writes to standard error.
class BoundaryPassEvents {
 public:
  virtual ~BoundaryPassEvents() = default;
  // The reading of a file begins.
  virtual void FileStarted(const std::string& fileName) {}
  // At every 100th record, and after every line or segment passed over
  // unread: the record counter. False stops the pass (Esc).
  virtual bool KeepReading(int32_t recordCounter) { return true; }
  // While a library opens the file (BoundaryPointSink::KeepWaiting): the
  // place to say so and poll for Esc. False stops the pass.
  virtual bool KeepWaiting() { return KeepReading(0); }
  // The file of the slot being read, as the user knows it (its host name,
  // every name in the host's spelling), when that is not its DOS name but
  // for letter case; told before its reading begins.
  virtual void FileKnownAs(const std::string& hostName) {}
  // A file error ends the pass. outputFileName is the output file in use
  // when it happened (a full disk is that file's drive).
  virtual void FileError(int errorNumber, const std::string& outputFileName) = 0;
  // A file that reads but whose coordinates have no place on the map (a GIS
  // layer without a reference system in metres) ends the pass too; `reason`
  // names the layer.
  virtual void FileUndrawable(const std::string& fileName, const std::string& reason) {
    FileUnreadable(fileName, reason);
  }
  // A file read to its end that has something to tell (invalid points,
  // nothing to draw); the pass goes on.
  virtual void FileNotice(const std::string& fileName, const std::string& notice) {}
  // A file read to its end that fell short of its format
  // (BoundaryReadResult::CutShort): what it held is drawn, and the pass
  // goes on.
  virtual void FileCutShort(const std::string& fileName, const std::string& what) {}
  // The file a design names by its host name (`userName`) is not there; it
  // ends the pass as a missing file does.
  virtual void FileMissing(const std::string& userName) { FileError(dos_error::FileNotFound, ""); }
  // A file that the library of its format cannot read (a GIS file GDAL
  // refuses, or a layer that fails) ends the pass too; `reason` is the
  // library's. Without a better way, it is shown as an access error.
  virtual void FileUnreadable(const std::string& fileName, const std::string& reason) {
    FileError(dos_error::PathFileAccessError, "");
  }
};

// The display facts that decide how each file is drawn: its screen colour
// and the size of its symbols.
struct BoundaryPassDisplay {
  Video VideoWord;
  ColorSet Colors;
  int MaxX = 639, MaxY = 479;
};

// The layer of the boundary file in input slot slotNumber.
MapLayer BoundaryLayer(int slotNumber, const InputFileSlot& slot, const FilePlotValues& values,
                       const ColorSet& colors);

// Reads every boundary file of the design, slot by slot, and draws its
// points, in the design's projection, into the sink, one layer per file. The map texts and the end of the
// map are the caller's. True when every file was read to its end; false
// when the events stopped it or a file error (reported) ended it. A point
// file's class selection is set to every class, as it is read whole.
bool DrawBoundaryFiles(MapDesign& design, const MapProjection& projection, const DosSystem& dos,
                       const BoundaryPassDisplay& display, MapSink& sink, BoundaryPassEvents& events);

}  // namespace klux
