// The code tables that take a file's feature codes to the lists' feature numbers, shared by
// the readers and the feature lists.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

namespace klux {

// One run of USGS Digital Line Graph codes that select a feature of the DLG
// list: the attribute codes of GRF headers and the code bytes of GRV
// segments run side by side, one for one.
struct DlgCodeRun {
  int16_t Feature;
  int16_t FirstAttribute, LastAttribute;
  int16_t FirstByte, LastByte;
};

// Every code of the DLG list (feature numbers 1 to 80).
std::span<const DlgCodeRun> DlgCodeTable();

// The DLG feature number of a GRF attribute code (major × 100 + minor), or
// of a GRV segment's code byte; 0 for a code that has no feature.
int DlgFeatureOfAttribute(int attributeCode);
int DlgFeatureOfCodeByte(int codeByte);

// Highest feature number of each list.
inline constexpr int kWdbFeatureCount = 41;
inline constexpr int kDlgFeatureCount = 80;

// The World Data Bank II file a PKD name belongs to, by the third character
// of the name without drive and directory: 'C' coastlines, 'R' rivers, 'P'
// political boundaries; 0 for any other (international boundaries).
char PkdNameLetter(std::string_view fileName);

// The World Data Bank II feature number of a PKD segment code: the letter's
// group follows the eight international boundary features in the one list.
int PkdFeatureNumber(char nameLetter, int code);

// True when a feature is drawn by a slot's selection table (WdbFeatures or
// DlgFeatures): its entry is set. Feature 0 and numbers beyond the table are
// never drawn.
bool FeatureSelected(std::span<const int16_t> selection, int feature);

}  // namespace klux
