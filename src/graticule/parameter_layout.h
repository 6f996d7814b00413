// Where each sub-field of a parameter dialog stands and what it accepts, as data the dialog
// and its tests both read.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "model/map_design.h"

namespace klux {

// The two texts lists the parameter dialogs edit.
enum class EntryList { Params, StdParallels };

// How one sub-field of a dialog line is typed.
enum class SubFieldKind { Degrees, MinutesOrSeconds, LatitudeLetter, LongitudeLetter, Distance };

// One sub-field: the entry it edits, its column inside the window, the
// characters it accepts and how many.
struct SubField {
  int Entry = 0;
  int Column = 0;
  SubFieldKind Kind = SubFieldKind::Degrees;
  int MaxLength = 0;
  std::string Filter;
  bool Editable = true;  // shown but not typed into when false
};

// A prompt with the sub-fields to its right.
struct DialogLine {
  int Row = 0;
  std::string Prompt;
  std::vector<SubField> Fields;

  bool Editable() const {
    for (const SubField& f : Fields)
      if (f.Editable) return true;
    return false;
  }
};

struct ParameterDialogLayout {
  std::string Title;
  EntryList List = EntryList::Params;
  std::vector<DialogLine> Lines;  // top to bottom; TAB visits the editable ones
  // Texts at fixed places that are never edited: the map's limits beside
  // the standard parallels.
  struct Fixed {
    int Column, Row;
    std::string Text;
  };
  std::vector<Fixed> FixedTexts;
};

// The window of both dialogs, before the screen's centring offsets.
inline constexpr int kParamWindowLeft = 12, kParamWindowTop = 4;
inline constexpr int kParamWindowRight = 68, kParamWindowBottom = 21;
inline constexpr int kOkColumn = 25, kOkRow = 15;

// The help lines on rows 2 to 5.
std::vector<std::string> ParameterHelpLines();

// "LATITUDE AND LONGITUDE LIMITS" for the projection.
ParameterDialogLayout LimitsLayout(int16_t projection);

// The centre of a map as the azimuthal limits dialog asks for it: its
// latitude in entries 23-26 and its longitude in entries 27-30 of ParamText,
// on the given row after the prompt.
DialogLine CentreLatitudeLine(int row, std::string prompt);
DialogLine CentreLongitudeLine(int row, std::string prompt);

// "SELECTION OF STANDARD PARALLELS" for the projection; the labels of the
// map's limits fill the read-only rows.
ParameterDialogLayout StdParallelsLayout(const MapDesign& design);

// The four parts of a label such as "80 00 00 N" (missing parts empty).
std::vector<std::string> LabelParts(const std::string& label);

}  // namespace klux
