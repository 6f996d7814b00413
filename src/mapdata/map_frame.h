#pragma once
// The frames of a map turned by hand: the graticule, and as much of the
// boundary files as a frame's time allows, detail left out before frames
// are. Its own file because a frame follows its own rules, not Run's: no
// output file, no status line, no window, no Esc.
#include <array>
#include <cstdint>
#include <string>

#include "mapdata/draw_map.h"

namespace klux {

// How one boundary file is drawn in a frame.
enum class FrameDetail : uint8_t {
  Whole,     // as Run draws it
  Outlines,  // a world map file's coastlines and islands only (classes 1 and 5)
  Dropped,   // not at all
};

// The time of a frame's drawing, graticule and files: 120 frames a second
// leave 8 ms, of which the picture's presentation takes its share.
inline constexpr double kFrameBudgetMillis = 6.0;

// What the frames have cost, file by file, and so how much of each file the
// next frame draws. Files are drawn in their order as long as their cost
// (the least a frame took, drifting up slowly while frames take more) fits
// in what the frame has left; a world map file that does not fit
// whole is drawn with its coastlines and islands only, and a file that does
// not fit even so is left out. A file whose cost is not known yet is drawn
// whole, to learn it. Kept from drag to drag.
class FramePlan {
 public:
  explicit FramePlan(double budgetMillis = kFrameBudgetMillis) : budget_(budgetMillis) {}

  using Details = std::array<FrameDetail, kInputSlotCount + 1>;  // by slot, 1..9
  // The detail of each slot in the next frame of the design.
  Details Plan(const MapDesign& design);
  // A drag begins: a file held back by a cost that may have been a moment's
  // (no more than half as much again as the whole frame's time) is tried
  // again.
  void StartDrag();

  void GraticuleCost(double millis) { graticule_ = millis; }
  // What drawing `file`, in input slot `slot`, cost in that detail.
  void FileCost(int slot, const InputFileSlot& file, FrameDetail detail, double millis);

 private:
  struct SlotCosts {
    std::string Name;
    int16_t Mask = 0;
    std::array<double, 2> Millis{-1.0, -1.0};  // Whole, Outlines; negative: not known
  };
  // The slot's costs, forgotten when it holds another file or selection.
  SlotCosts& Costs(int slot, const InputFileSlot& file);

  double budget_;
  double graticule_ = 0.0;
  std::array<SlotCosts, kInputSlotCount + 1> slots_;
};

// Whether a frame can draw the file with less detail than whole: a world
// map file with more selected than its coastlines and islands.
bool HasOutlines(const InputFileSlot& slot);

// Draws one frame of the design into `sinks` (the screen): its graticule,
// then each boundary file in the plan's detail, timing each for the plan.
// Errors end the frame without a word; Run reports them.
FramePlan::Details DrawMapFrame(MapDesign& design, const DosSystem& dos, const MapDisplay& display, MapSink& sinks,
                                FramePlan& plan);

}  // namespace klux
