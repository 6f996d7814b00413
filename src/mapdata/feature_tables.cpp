// The DLG code table and the World Data Bank II feature numbers the readers select by.
#include "mapdata/feature_tables.h"

#include "platform/ascii.h"


namespace klux {
namespace {

// Feature, attribute codes, code bytes. The gaps in the feature numbers are
// the separator rows of the list.
constexpr DlgCodeRun kDlgCodes[] = {
    {1, 3001, 3001, 2, 2},         {2, 3002, 3002, 3, 3},         {3, 3003, 3004, 4, 5},
    {4, 3005, 3009, 6, 10},        {5, 3010, 3015, 11, 16},       {6, 3016, 3016, 17, 17},
    {7, 3017, 3018, 18, 19},       {8, 3019, 3023, 20, 24},       {9, 3024, 3029, 25, 30},
    {10, 3030, 3030, 31, 31},      {11, 3035, 3043, 32, 40},      {12, 3044, 3047, 41, 44},
    {13, 3048, 3048, 45, 45},      {14, 3050, 3058, 46, 54},      {15, 3059, 3059, 55, 55},
    {16, 3060, 3063, 56, 59},      {17, 3070, 3072, 60, 62},      {18, 3073, 3075, 63, 65},
    {19, 3076, 3076, 66, 66},      {20, 3077, 3079, 67, 69},      {21, 3080, 3082, 70, 72},
    {22, 3083, 3083, 73, 73},      {23, 3086, 3086, 74, 74},      {24, 3095, 3095, 75, 75},
    {26, 4000, 4000, 76, 76},      {27, 4001, 4009, 77, 85},      {28, 4010, 4013, 86, 89},
    {29, 4014, 4014, 90, 90},      {30, 4021, 4029, 91, 99},      {31, 4030, 4033, 100, 103},
    {32, 4034, 4034, 104, 104},    {33, 4040, 4044, 105, 109},    {34, 4045, 4045, 110, 110},
    {35, 4050, 4053, 111, 114},    {36, 4060, 4065, 115, 120},    {37, 4066, 4066, 121, 121},
    {39, 5001, 5001, 122, 122},    {40, 5009, 5010, 130, 131},    {41, 5002, 5004, 123, 125},
    {42, 5013, 5013, 132, 132},    {42, 5015, 5015, 134, 134},    {42, 5017, 5017, 136, 136},
    {42, 5019, 5019, 138, 138},    {43, 5014, 5014, 133, 133},    {43, 5016, 5016, 135, 135},
    {43, 5018, 5018, 137, 137},    {43, 5020, 5020, 139, 139},    {44, 5021, 5024, 140, 143},
    {45, 5028, 5028, 144, 144},    {46, 5031, 5031, 145, 145},    {47, 5041, 5041, 146, 146},
    {48, 5061, 5061, 147, 147},    {49, 5062, 5062, 148, 148},    {51, 5071, 5072, 149, 150},
    {52, 5073, 5074, 151, 152},    {53, 5075, 5075, 153, 153},    {54, 5078, 5078, 154, 154},
    {55, 5079, 5079, 155, 155},    {57, 6000, 6000, 157, 157},    {58, 6001, 6001, 158, 158},
    {59, 6002, 6002, 159, 159},    {60, 6005, 6005, 160, 160},    {61, 6006, 6006, 161, 161},
    {62, 6009, 6009, 162, 162},    {63, 6010, 6010, 163, 163},    {64, 6011, 6011, 164, 164},
    {65, 6012, 6012, 165, 165},    {66, 6014, 6014, 166, 166},    {68, 6021, 6024, 167, 170},
    {68, 6026, 6029, 172, 175},    {68, 6031, 6034, 177, 180},    {68, 6036, 6039, 182, 185},
    {68, 6041, 6044, 187, 190},    {68, 6051, 6054, 192, 195},    {68, 6056, 6059, 197, 200},
    {68, 6061, 6064, 202, 205},    {69, 6025, 6025, 171, 171},    {69, 6030, 6030, 176, 176},
    {69, 6035, 6035, 181, 181},    {69, 6040, 6040, 186, 186},    {69, 6045, 6045, 191, 191},
    {69, 6055, 6055, 196, 196},    {69, 6060, 6060, 201, 201},    {69, 6065, 6065, 206, 206},
    {70, 6087, 6094, 214, 221},    {72, 6066, 6069, 207, 210},    {73, 6070, 6070, 211, 211},
    {74, 6095, 6095, 222, 222},    {76, 6081, 6081, 212, 212},    {77, 6082, 6082, 213, 213},
    {78, 6097, 6097, 223, 223},    {80, 7020, 7020, 226, 226},
};

}  // namespace

// The table is kept in code order rather than strict feature order: feature 40's bytes 130-131
// come before feature 41's bytes 123-125. A feature may also own several runs, as features 42, 43,
// 68 and 69 do. Both lookups below scan it from the start, so the first run that holds a code
// decides.
std::span<const DlgCodeRun> DlgCodeTable() {
  return kDlgCodes;
}

// A linear scan over the runs. For example, 3050 lies in the run {14, 3050, 3058} and gives 14.
// 3031 lies in the gap between 3030 and 3035, so no run holds it and the result is 0.
int DlgFeatureOfAttribute(int attributeCode) {
  for (const DlgCodeRun& run : DlgCodeTable())
    if (run.FirstAttribute <= attributeCode && attributeCode <= run.LastAttribute) return run.Feature;
  return 0;
}

// The same scan over the byte columns. Byte 45 gives feature 13. Byte 156 falls between feature
// 55's byte 155 and feature 57's byte 157, so it gives 0.
int DlgFeatureOfCodeByte(int codeByte) {
  for (const DlgCodeRun& run : DlgCodeTable())
    if (run.FirstByte <= codeByte && codeByte <= run.LastByte) return run.Feature;
  return 0;
}

char PkdNameLetter(std::string_view fileName) {
  // The base name starts after the last backslash, slash or colon. For "D:\MAPS\XXR.PKD" it is
  // "XXR.PKD", whose third character is 'R'.
  const size_t cut = fileName.find_last_of("\\/:");
  std::string_view base = cut == std::string_view::npos ? fileName : fileName.substr(cut + 1);
  // A name with fewer than three characters left has no letter to test.
  if (base.size() < 3) return 0;
  const char letter = AsciiUpper(base[2]);
  return letter == 'C' || letter == 'R' || letter == 'P' ? letter : 0;
}

int PkdFeatureNumber(char nameLetter, int code) {
  // The offsets stack the groups after the eight international boundary features. A 'C' code of 1
  // becomes 9, an 'R' code of 1 becomes 24, and a 'P' code of 5 becomes 41, the highest WDB
  // feature number. International codes keep their own numbers.
  switch (nameLetter) {
    case 'C': return code + 8;
    case 'R': return code + 23;
    case 'P': return code + 36;
    default: return code;
  }
}

bool FeatureSelected(std::span<const int16_t> selection, int feature) {
  // The bound check comes before the cast, so a negative feature never wraps round to a huge
  // index. A feature equal to the table's size is out of range, and entry 0 is never read.
  return feature >= 1 && size_t(feature) < selection.size() && selection[size_t(feature)] != 0;
}

}  // namespace klux
