// The parts a render adds around the map, laid out on the vector page: the graticule's labels
// outside the frame, the title above, a note of the lines no label names, the legend and the scale
// bar below, and the page grown to hold them. Plain geometry: the texts' sizes come from a
// measure the caller gives (Cairo's, or a test's).
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "model/map_design.h"
#include "render/frame_crossings.h"
#include "render/georeference.h"
#include "render/legend_entries.h"
#include "render/scale_bar.h"
#include "sphere/sphere_stage.h"

namespace klux {

// A rectangle of the page (page units, y up).
struct PageBox {
  double Left = 0, Bottom = 0, Right = 0, Top = 0;
  double Width() const { return Right - Left; }
  double Height() const { return Top - Bottom; }
  PageBox Grown(double by) const { return {Left - by, Bottom - by, Right + by, Top + by}; }
  bool Meets(const PageBox& o) const { return Left < o.Right && o.Left < Right && Bottom < o.Top && o.Bottom < Top; }
};

// A text's advance and its font's ascent and descent for a size of one
// page unit.
struct TextSize {
  double Advance = 0, Ascent = 0, Descent = 0;
};
class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  virtual TextSize Measure(const std::string& utf8) const = 0;
};

// A text on the page: the centre of its box (its advance by the font's
// ascent and descent), its size, the box.
struct PartText {
  std::string Utf8;
  double CenterX = 0, CenterY = 0;
  double EmSize = 0;
  PageBox Box;
};

// A graticule label: where its line meets the frame (Anchor, page units)
// and its text outside the map beside it.
struct PageLabel {
  FrameCrossing Crossing;
  double AnchorX = 0, AnchorY = 0;
  PartText Text;
};

struct LegendSwatch {
  LegendEntry Entry;
  PageBox Box;
};

struct ScaleBarLayout {
  ScaleBarPlan Plan;
  PageBox Bar;  // the bar itself, its segments side by side
  std::vector<PartText> Ticks;
  PartText Sentence;
};

struct PageLayout {
  // How far the page grows (whole pixels of a picture, whole units of a
  // vector page).
  PageMargins Margins;
  std::vector<PageLabel> Labels;
  std::optional<PartText> Title;
  std::vector<PartText> Notes;  // the lines no label names
  std::vector<LegendSwatch> Legend;
  std::vector<PartText> LegendTexts;
  std::optional<ScaleBarLayout> ScaleBar;
  // What the render says on standard error (a scale bar that misleads).
  std::vector<std::string> Warnings;
  // The grown page.
  PageBox Page() const;
};

// The sizes of the parts' texts (page units) and the gaps around them.
inline constexpr double kLabelEm = 36;
inline constexpr double kTitleEm = 72;
inline constexpr double kPartEm = 32;

// Everything the design's parts ask for, about its map (page mapping
// applied) as the stage draws it; `tolerance` is the stage's, `snap` the
// output's unit (a pixel, or a page unit) that the margins are whole of.
PageLayout LayOutPage(const MapDesign& design, const SphereStage& stage, double tolerance, const PageParts& parts,
                      const std::vector<LegendEntry>& legend, const TextMeasure& measure, double snap);

// The labels alone, before any is dropped for another: every crossing's
// text placed beside it outside the map; those that no room outside the
// map takes are left out.
std::vector<PageLabel> CandidateLabels(const MapDesign& design, const MapFrame& frame, const TextMeasure& measure);

// The labels that are kept, steepest first: a label whose box meets one
// kept already is dropped, so of two that would collide, the one whose
// line meets the frame at the flatter angle goes.
std::vector<PageLabel> KeepApart(std::vector<PageLabel> labels);

}  // namespace klux
