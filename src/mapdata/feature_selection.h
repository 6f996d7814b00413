#pragma once
// The three feature lists in which the user chooses which features of a
// boundary file are drawn. Each writes its slot's selection only when the
// user confirms with Proceed; Esc leaves the slot as it was.
#include <string_view>
#include <vector>

namespace klux {

struct Program;

void SelectMwdbFeatures(Program& p, int slot);  // class-coded world map files
void SelectWdbFeatures(Program& p, int slot);   // World Data Bank II files
void SelectDlgFeatures(Program& p, int slot);   // USGS Digital Line Graph files

// Where one list stands and what it says; positions of the window are
// screen positions before the screen's centring offsets, the rest inner
// window positions.
struct FeatureListLayout {
  std::string_view Title;
  int Left, Top, Right, Bottom;
  int ListCol, ListRow, ListWidth, ListVisible;
  int ProceedRow;
  struct HelpLine {
    int Row;
    std::string_view Text;
  };
  std::vector<HelpLine> Help;
};
const FeatureListLayout& MwdbListLayout();
const FeatureListLayout& WdbListLayout();
const FeatureListLayout& DlgListLayout();

}  // namespace klux
