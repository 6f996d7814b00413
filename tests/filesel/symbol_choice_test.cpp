// The symbol and colour tables of the symbol dialog and what OK stores.
#include "filesel/symbol_choice.h"

#include <gtest/gtest.h>

#include "filesel/feature_choice.h"

namespace klux::testing {
namespace {

TEST(SymbolChoice, RowsTypesAndPreviews) {
  struct Row {
    const char* text;
    int16_t type;
    unsigned char preview;
  };
  const Row rows[] = {{"  Line", 1, 196},           {"  Point", 2, 249},         {"  Cross", 9, 230},
                      {"  Open square", 3, 224},    {"  Solid square", 4, 225},  {"  Open diamond", 5, 226},
                      {"  Solid diamond", 6, 227},  {"  Open triangle", 7, 228}, {"  Solid triangle", 8, 229}};
  for (int r = 1; r <= kSymbolRowCount; ++r) {
    const Row& want = rows[r - 1];
    EXPECT_EQ(SymbolRowText(r), want.text);
    EXPECT_EQ(SymbolTypeOfRow(r), want.type) << r;
    EXPECT_EQ(SymbolRowOfType(want.type), r);
    EXPECT_EQ(static_cast<unsigned char>(SymbolPreviewChar(want.type)), want.preview) << r;
  }
  // A slot without a file: blank preview, "  Line" marked.
  EXPECT_EQ(SymbolPreviewChar(0), ' ');
  EXPECT_EQ(SymbolRowOfType(0), 1);
  EXPECT_EQ(SymbolRowOfType(-5), 1);
  EXPECT_EQ(SymbolPreviewChar(42), ' ');
}


TEST(SymbolChoice, ColourRowOfADeviceColour) {
  const ColorSet vga = ColorSetFor("VGA");  // 15, 10, 11, 12, 13, 14
  EXPECT_EQ(ColorRowOfColor(15, vga), 1);
  EXPECT_EQ(ColorRowOfColor(12, vga), 4);
  EXPECT_EQ(ColorRowOfColor(14, vga), 6);
  EXPECT_EQ(ColorRowOfColor(1, vga), 1);
  EXPECT_EQ(ColorRowOfColor(0, vga), 1);
  // Several rows with one colour: the first of them.
  const ColorSet ega64 = ColorSetFor("EGA64");  // 3, then 12 five times
  EXPECT_EQ(ColorRowOfColor(12, ega64), 2);
}

TEST(SymbolChoice, PreviewAttributes) {
  EXPECT_EQ(SymbolPreviewAttr(12, "VGA"), 12 + 112);
  EXPECT_EQ(SymbolPreviewAttr(15, "EGA"), 15 + 112);
  EXPECT_EQ(SymbolPreviewAttr(15, "CGA"), 112);
  EXPECT_EQ(SymbolPreviewAttr(15, "HGC"), 112);
  EXPECT_EQ(SymbolPreviewAttr(12, "EGA64"), 12 + 240);
  EXPECT_EQ(SymbolPreviewAttr(15, "EGAMONO"), 240);
  EXPECT_EQ(SymbolPreviewAttr(0, "EGAMONO"), 240);
}

TEST(SymbolChoice, WhatOkStores) {
  struct Case {
    const char* video;
    int symbolRow, colorRow;
    const char* size;
    int16_t type, color;
    const char* storedSize;
  };
  const Case cases[] = {
      {"VGA", 3, 4, "05", 9, 12, "05"},   // the cross is stored as 9
      {"VGA", 7, 1, "00", 6, 15, "01"},   // solid diamond below 2 on EGA and VGA
      {"EGA", 7, 1, "1", 6, 15, "01"},
      {"CGA", 7, 1, "00", 6, 15, "02"},   // and on CGA and MCGA
      {"MCGA", 7, 1, "", 6, 15, "02"},
      {"VGA", 7, 1, "02", 6, 15, "02"},
      {"VGA", 9, 2, "01", 8, 10, "02"},   // solid triangle below 2
      {"CGA", 9, 2, "0", 8, 10, "02"},
      {"VGA", 9, 2, "12", 8, 10, "12"},
      {"VGA", 5, 2, "00", 4, 10, "00"},   // other symbols keep any size
      {"EGAMONO", 1, 1, "03", 1, 0, "03"},  // white ink on the monochrome EGA is stored as 0
      {"EGAMONO", 1, 3, "03", 1, 0, "03"},
      {"EGA64", 1, 1, "03", 1, 3, "03"},
      {"EGA64", 1, 5, "03", 1, 12, "03"},
  };
  for (const Case& c : cases) {
    const SymbolSetting s = ConfirmedSymbol(c.symbolRow, c.colorRow, c.size, c.video, ColorSetFor(c.video));
    EXPECT_EQ(s.SymbolType, c.type) << c.video << " row " << c.symbolRow;
    EXPECT_EQ(s.Color, c.color) << c.video << " row " << c.colorRow;
    EXPECT_EQ(s.SymbolSize, c.storedSize) << c.video << " row " << c.symbolRow << " size " << c.size;
  }
}

TEST(FeatureChoice, GisFilesHaveTheLayerList) {
  for (const char* name : {"A.SHP", "C:\\ROUTE~1.GEO", "A.JSO", "a.gpk", "A.KML", "A.GML"})
    EXPECT_TRUE(OpensLayerList(name)) << name;
}

}  // namespace
}  // namespace klux::testing
