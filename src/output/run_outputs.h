#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "core/map_design.h"
#include "output/cgm_elements.h"
#include "output/output_channel.h"

namespace klux {

struct Program;

// The vector picture a Run draws into: the PIC file when one is requested,
// else the CGM file. Nothing when neither is.
struct PictureRequest {
  OutputForm Form = OutputForm::Pic;
  std::string Name;
};
std::optional<PictureRequest> RequestedPicture(const RunRequests& runs);

// Starts the requested picture before the graticule: creates it and writes
// its header, and makes it the current output. The picture is held beside an
// old file of its name until FinishPicture completes it; a Run that ends
// before then leaves the old file as it was.
// After a file error the error window has been shown, ResultText is
// "GRID.DISK.ERROR" and the result is false.
bool PrintGridHeader(Program& p);

// The outputs of the graticule passes: the pass's grid file, or else the
// picture of the Run. Points of a pass with a grid file go to that file as
// text lines, whatever picture is requested.
class GraticuleOutput {
 public:
  explicit GraticuleOutput(Program& p);

  // Opens the pass's output (gridFile 0 none, 1 RunGridName, 2 RunGridName2);
  // true when output is active for the pass.
  bool OpenPass(int gridFile, int plotStyle);
  void Write(double projX, double projY);
  void EndLine();
  // Closes the pass's file; a CGM polyline left pending is written first.
  void ClosePass();
  // A failed write counts at once, so the graticule stops after that line.
  bool Failed() const { return error_ != 0 || channel_.Error() != 0; }

  // After the graticule: closes what is open, forgets the current output
  // name, and on a file error shows its window and sets "GRID.DISK.ERROR".
  // The grid requests are used up unless the user stopped it with Esc.
  void Finish(bool escaped);

 private:
  Program& p_;
  OutputChannel channel_;
  int plotStyle_ = 1;
  int error_ = 0;
};

// The outputs while the boundary files are drawn: each file's ASCII map
// file, or the picture of the Run, and the picture's closing texts.
class MapFileOutput {
 public:
  explicit MapFileOutput(Program& p);

  // Opens the output for input slot `slot` drawn in `plotStyle` with the
  // device colour `color`; a CGM picture receives the file's attributes.
  // 0 or the error number.
  int OpenForSlot(int slot, int plotStyle, int color, int16_t outputSymbolSize);
  bool Active() const { return channel_.IsOpen() && !channel_.Error(); }
  void Write(double projX, double projY);
  void EndLine();
  int Error() const { return channel_.Error(); }
  // Closes the slot's file; 0 or the error number.
  int CloseSlot() { return channel_.Close(); }
  // Closes the slot's file after Esc: an ASCII map file it was to replace
  // stays as it was.
  void DiscardSlot() { channel_.Discard(); }
  // After the last slot: the map texts and the end of the picture; the
  // picture requests are used up. 0 or the error number.
  int FinishPicture();

 private:
  Program& p_;
  OutputChannel channel_;
  int plotStyle_ = 1;
  int16_t symbolSize_ = 0;
  CgmRgb lastRgb_;  // a colour no table entry holds reuses the one before
};

}  // namespace klux
