#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "core/map_design.h"
#include "output/text_page_position.h"

namespace klux {

// The form an output file of a Run takes.
enum class OutputForm {
  Text,  // ASCII map file or grid file: one line per point
  Pic,   // PIC vector picture
  Cgm,   // CGM metafile
};

// Turns plotted points, line ends and map texts into the bytes their output
// file receives. Keeps the state that lives for one opened file: the opcode
// of the next PIC line point and the CGM polyline being collected.
class PointOutputEncoder {
 public:
  explicit PointOutputEncoder(OutputForm form = OutputForm::Text) : form_(form) {}

  OutputForm Form() const { return form_; }
  // The file has just been (re)opened: the next PIC line point is a move and
  // no polyline is pending.
  void Restart();

  // One plotted point in the style of its file (1 line, 2..9 symbols).
  // Symbol corners lie outputSymbolSize page units about the point.
  std::string Point(const MapDesign& design, double projX, double projY, int plotStyle,
                    int16_t outputSymbolSize);
  // The end of a line: the break record of a text file, a move for the next
  // PIC point, or the pending CGM polyline when it has two points or more.
  std::string EndLine();
  // A map text of a picture file (nothing for a text file).
  std::string Text(const MapText& text, const TextPagePosition& pos);

  uint8_t PicOpcode() const { return picOpcode_; }
  int PolylineCount() const { return polylineCount_; }

 private:
  std::string PendingPolyline() const;

  OutputForm form_;
  uint8_t picOpcode_ = 0xA0;
  int polylineCount_ = 0;
  std::array<std::string, 8> polyline_;  // points 1..7, four bytes each
};

}  // namespace klux
