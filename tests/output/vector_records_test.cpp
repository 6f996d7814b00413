// The bytes and lines the Run's output files receive: ASCII point lines, PIC
// records, CGM elements, map texts and the frames of the pictures.
#include <gtest/gtest.h>

#include <string>

#include "output/cgm_elements.h"
#include "output/pic_records.h"
#include "output/cgm_sink.h"
#include "output/pic_sink.h"
#include "output/point_list_sinks.h"
#include "output/text_page_position.h"
#include "output/text_point_records.h"

namespace klux {
namespace {

// Each value becomes one char, so values are meant to lie in 0 to 255; B({0x40, 0xF0}) is a
// two-byte string.
std::string B(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += char(b);
  return s;
}

// A page point as written: X high, X low, Y high, Y low.
std::string Pt(int x, int y) { return B({x >> 8, x & 0xFF, y >> 8, y & 0xFF}); }

// Spells a byte string as two upper-case hex digits per byte, separated by single spaces, so a
// failed comparison shows readable bytes: B({0x10, 0x22}) gives "10 22", and an empty string gives
// "". The loop reads each byte as unsigned char so that bytes of 0x80 and above index the 16
// digits correctly.
std::string Hex(const std::string& s) {
  static const char* digits = "0123456789ABCDEF";
  std::string h;
  for (unsigned char c : s) {
    if (!h.empty()) h += ' ';
    h += digits[c >> 4];
    h += digits[c & 15];
  }
  return h;
}

// A map 2 units wide and 1 high; page x = 1000 * projX + 100, y = 1000 * projY + 50.
MapDesign SmallMap() {
  MapDesign d;
  // Bounds of 2 by 1 projected units. The ProjX and ProjY helpers below invert the page formula in
  // the comment above.
  d.XMin = 0, d.XMax = 2, d.YMin = 0, d.YMax = 1;
  // The text records scale projected coordinates by this factor: the point (2, 1) is written as 1
  // and 0.5.
  d.MapScale = 0.5;
  d.PageScale = 1000;
  d.PageX0 = 100, d.PageY0 = 50;
  return d;
}

// Projected coordinates of a page position.
double ProjX(int pageX) { return (pageX - 100) / 1000.0; }
// Example: ProjX(1100) is 1.0 and ProjY(550) is 0.5, the centre used by the symbol tests.
double ProjY(int pageY) { return (pageY - 50) / 1000.0; }

TEST(TextPointRecordTest, LinesOfTheAsciiAndGridFiles) {
  const MapDesign d = SmallMap();
  EXPECT_EQ(PointTextRecord(d, 0.0, 0.0), " 0.000000  0.000000\r\n");
  EXPECT_EQ(PointTextRecord(d, 2.0, 1.0), " 1.000000  0.500000\r\n");
  EXPECT_EQ(PointTextRecord(d, 1.0, 0.25), " 0.500000  0.125000\r\n");
  // The break line is the pair 5, 5, the same line that EndLine gives in the text form below.
  EXPECT_EQ(BreakTextRecord(), " 5.000000  5.000000\r\n");
  // Too wide for the picture: written in full after a "%", never cut.
  const std::string wide = PointTextRecord(123.25, 0.5);
  EXPECT_EQ(wide.substr(0, 11), "%123.250000");
  EXPECT_EQ(wide.substr(wide.size() - 11), " 0.500000\r\n");
}

TEST(VectorPointRecordsTest, TextFormWritesLinesAndBreaks) {
  const MapDesign d = SmallMap();
  PointListRecords e;
  // Each record writer is restarted before its first point, so the first line point starts a fresh
  // line.
  e.Restart();
  EXPECT_EQ(e.EndLine(), BreakTextRecord());
  EXPECT_EQ(e.Point(d, 2.0, 0.0, 4, 10), " 1.000000  0.000000\r\n");  // the style does not matter
  // The point-list form writes map texts as nothing at all.
  EXPECT_EQ(e.Text(MapText{"X"}, {}), "");
}

TEST(VectorPointRecordsTest, PicSymbolRecordsByStyle) {
  const MapDesign d = SmallMap();
  const double x = ProjX(1100), y = ProjY(550);
  const std::string square = Pt(1090, 540) + Pt(1090, 560) + Pt(1110, 560) + Pt(1110, 540);
  const std::string diamond = Pt(1090, 550) + Pt(1100, 560) + Pt(1110, 550) + Pt(1100, 540);
  // 0.57735 and -1.1547 symbol sizes: 555.77 and 538.45 rounded.
  const std::string triangle = Pt(1090, 556) + Pt(1110, 556) + Pt(1100, 538);
  struct Case {
    int style;
    std::string bytes;
  } cases[] = {
      {1, B({0xA0}) + Pt(1100, 550)},
      {2, B({0x30, 3}) + square},
      {3, B({0xD0, 3}) + square},
      {4, B({0x30, 3}) + square},
      {5, B({0xD0, 3}) + diamond},
      {6, B({0x30, 3}) + diamond},
      {7, B({0xD0, 2}) + triangle},
      {8, B({0x30, 2}) + triangle},
      {9, B({0xA0}) + Pt(1090, 550) + B({0xA2}) + Pt(1110, 550) + B({0xA0}) + Pt(1100, 540) + B({0xA2}) +
              Pt(1100, 560)},
  };
  for (const Case& c : cases) {
    PicRecords e;
    e.Restart();
    // The last argument 10 is the symbol's half size in page units. For the square around (1100,
    // 550), that gives corners at 1090 to 1110 and 540 to 560. The byte after the symbol code is
    // one less than the corner count: 3 for four corners, 2 for the triangle.
    EXPECT_EQ(Hex(e.Point(d, x, y, c.style, 10)), Hex(c.bytes)) << "style " << c.style;
    // A line point after the symbol is drawn to, not moved to.
    EXPECT_EQ(Hex(e.Point(d, x, y, 1, 10).substr(0, 1)), Hex(B({0xA2}))) << "style " << c.style;
  }
}

TEST(VectorPointRecordsTest, PicLinesStartWithAMove) {
  const MapDesign d = SmallMap();
  PicRecords e;
  e.Restart();
  // After Restart the first line point is a move (0xA0), and each later point is a draw (0xA2).
  EXPECT_EQ(Hex(e.Point(d, ProjX(200), ProjY(300), 1, 0)), Hex(B({0xA0}) + Pt(200, 300)));
  EXPECT_EQ(Hex(e.Point(d, ProjX(300), ProjY(300), 1, 0)), Hex(B({0xA2}) + Pt(300, 300)));
  // In PIC an EndLine writes nothing itself; it only makes the next line point a move again, as
  // the next expectation shows.
  EXPECT_EQ(e.EndLine(), "");
  EXPECT_EQ(Hex(e.Point(d, ProjX(2000), ProjY(1000), 1, 0)), Hex(B({0xA0}) + Pt(2000, 1000)));
  // A symbol after a line end does not leave the next line point a move.
  e.EndLine();
  e.Point(d, ProjX(500), ProjY(500), 4, 5);
  EXPECT_EQ(e.Point(d, ProjX(600), ProjY(600), 1, 0)[0], char(0xA2));
}

TEST(VectorPointRecordsTest, SymbolCornersArePressedOntoThePageEdge) {
  const MapDesign d = SmallMap();
  PicRecords pic;
  CgmRecords cgm;
  const std::string square = Pt(0, 0) + Pt(0, 15) + Pt(15, 15) + Pt(15, 0);
  // A corner that would fall below zero is pressed onto the edge: the page point (5, 5) with half
  // size 10 spans -5 to 15, written as 0 to 15.
  EXPECT_EQ(Hex(pic.Point(d, ProjX(5), ProjY(5), 4, 10)), Hex(B({0x30, 3}) + square));
  // At the far corner the CGM square around (3198, 2308) with half size 8 would reach 3206 and
  // 2316; it is held at 3200 and 2310.
  const std::string top = Pt(3190, 2300) + Pt(3190, 2310) + Pt(3200, 2310) + Pt(3200, 2300);
  EXPECT_EQ(Hex(cgm.Point(d, ProjX(3198), ProjY(2308), 3, 8)), Hex(B({0x40, 0xF0}) + top));
}

TEST(VectorPointRecordsTest, CgmSymbolElementsByStyle) {
  const MapDesign d = SmallMap();
  const double x = ProjX(1100), y = ProjY(550);
  const std::string square = Pt(1090, 540) + Pt(1090, 560) + Pt(1110, 560) + Pt(1110, 540);
  const std::string diamond = Pt(1090, 550) + Pt(1100, 560) + Pt(1110, 550) + Pt(1100, 540);
  const std::string triangle = Pt(1090, 556) + Pt(1110, 556) + Pt(1100, 538);
  struct Case {
    int style;
    std::string bytes;
  } cases[] = {
      {2, B({0x40, 0xF0}) + square},   {3, B({0x40, 0xF0}) + square},   {4, B({0x40, 0xF0}) + square},
      {5, B({0x40, 0xF0}) + diamond},  {6, B({0x40, 0xF0}) + diamond},  {7, B({0x40, 0xEC}) + triangle},
      {8, B({0x40, 0xEC}) + triangle},
      {9, B({0x40, 0x28}) + Pt(1090, 550) + Pt(1110, 550) + B({0x40, 0x28}) + Pt(1100, 540) + Pt(1100, 560)},
  };
  for (const Case& c : cases) {
    CgmRecords e;
    e.Restart();
    // In these binary CGM element headers the low five bits of the second byte give the parameter
    // length. 0xF0 carries 16 bytes, four points of 4 bytes; 0xEC carries 12 for the triangle;
    // 0x28 carries 8 for each arm of style 9.
    EXPECT_EQ(Hex(e.Point(d, x, y, c.style, 10)), Hex(c.bytes)) << "style " << c.style;
    // Symbols are written whole at once, so a line end after one has nothing left to flush.
    EXPECT_EQ(e.EndLine(), "") << "style " << c.style;
  }
}

TEST(VectorPointRecordsTest, CgmPolylinesOfSevenPointsShareTheirEnds) {
  const MapDesign d = SmallMap();
  // Point i lies at page x 100 + 10 i; projected y 0 maps to page y 50.
  auto pointAt = [](int i) { return Pt(100 + 10 * i, 50); };
  auto polyline = [&](int from, int to) {
    // The length byte is 0x20 plus 4 bytes per point: seven points give 0x3C.
    std::string s = B({0x40, 0x20 + 4 * (to - from + 1)});
    for (int i = from; i <= to; ++i) s += pointAt(i);
    return s;
  };
  struct Case {
    int points;
    std::string whileDrawing, atLineEnd;
  } cases[] = {
      {1, "", ""},
      {2, "", polyline(1, 2)},
      {6, "", polyline(1, 6)},
      {7, polyline(1, 7), ""},
      {8, polyline(1, 7), polyline(7, 8)},
      {13, polyline(1, 7) + polyline(7, 13), ""},
      {14, polyline(1, 7) + polyline(7, 13), polyline(13, 14)},
  };
  for (const Case& c : cases) {
    CgmRecords e;
    e.Restart();
    std::string drawn;
    // Trace for 8 points: the seventh point completes polyline 1 to 7, which is written at once.
    // Point 7 stays pending as the start of the next polyline, and EndLine writes 7 to 8. A lone
    // point writes nothing at all.
    for (int i = 1; i <= c.points; ++i) drawn += e.Point(d, ProjX(100 + 10 * i), 0.0, 1, 0);
    EXPECT_EQ(Hex(drawn), Hex(c.whileDrawing)) << c.points << " points";
    EXPECT_EQ(Hex(e.EndLine()), Hex(c.atLineEnd)) << c.points << " points";
    // A second EndLine right after the first gives an empty string.
    EXPECT_EQ(e.EndLine(), "") << "a line end leaves nothing pending";
  }
}

TEST(TextPagePositionTest, NarrowAndWideMaps) {
  MapText t;
  t.CenterX = 320, t.CenterY = 200, t.CharWidth = 8;
  const TextPagePosition narrow = PlaceTextOnPage(t, 0.5, 639, 461);
  EXPECT_EQ(narrow.X, 1602);
  EXPECT_EQ(narrow.Y, 1302);
  EXPECT_EQ(narrow.Width, 77);
  const TextPagePosition wide = PlaceTextOnPage(t, 1.0, 639, 461);
  EXPECT_EQ(wide.X, 1602);
  EXPECT_EQ(wide.Y, 1308);
  EXPECT_EQ(wide.Width, 80);
  // 0.75 itself counts as narrow.
  EXPECT_EQ(PlaceTextOnPage(t, 0.75, 639, 461).Width, 77);
}

TEST(MapTextOutputTest, PicRecordByAngle) {
  MapText t;
  t.Text = "AB";
  t.PicFont = 2;
  const TextPagePosition pos{1602, 1302, 77};
  for (int angle = 1; angle <= 4; ++angle) {
    t.Angle = int16_t(angle);
    // Only the byte after 0xA8 changes with the angle: 0x00, 0x10, 0x20 and 0x30 for angles 1 to
    // 4. The text ends with a zero byte.
    const std::string expected = B({0xA7, 1, 0xAC, 0, 77, 0, 77, 0xA0}) + Pt(1602, 1302) +
                                 B({0xA8, (angle - 1) * 0x10, 'A', 'B', 0});
    EXPECT_EQ(Hex(PicTextRecord(t, pos)), Hex(expected)) << "angle " << angle;
  }
}

TEST(MapTextOutputTest, CgmElementsOfATextInYellowTurnedOver) {
  MapText t;
  t.Text = "AB";
  t.Color = 6;
  t.Angle = 3;
  // The text element's length of 9 counts the point, three bytes before the characters and the two
  // characters. With "AB" that is odd, so a zero pad byte follows.
  const std::string expected =
      B({0x51, 0xC6, 0, 255, 0, 255, 0, 1}) + B({0x51, 0x62, 0, 2}) + B({0x51, 0xE2, 0, 62}) +
      B({0x51, 0x84, 0, 1, 0, 0}) + B({0x51, 0xA4, 0, 0, 0, 0}) +
      B({0x52, 0x08, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0}) + B({0x52, 0x4C, 0, 2, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0}) +
      B({0x40, 0x9F, 0, 9}) + Pt(1602, 1302) + B({0, 1, 2, 'A', 'B', 0});
  EXPECT_EQ(Hex(CgmTextElements(t, {1602, 1302, 77})), Hex(expected));

  // An odd length needs no pad byte; the orientations of the other angles.
  t.Text = "ABC";
  struct Case {
    int angle;
    std::string orientation;
  } cases[] = {{1, B({0, 0, 0, 1, 0, 1, 0, 0})},
               {2, B({0xFF, 0xFF, 0, 0, 0, 0, 0, 1})},
               {4, B({0, 1, 0, 0, 0, 0, 0xFF, 0xFF})}};
  for (const Case& c : cases) {
    t.Angle = int16_t(c.angle);
    const std::string e = CgmTextElements(t, {1602, 1302, 77});
    // The orientation element starts at byte 28, after the elements of 8, 4, 4, 6 and 6 bytes;
    // "ABC" gives the length 10 with no pad.
    EXPECT_EQ(Hex(e.substr(28, 10)), Hex(B({0x52, 0x08}) + c.orientation)) << c.angle;
    EXPECT_EQ(Hex(e.substr(e.size() - 14)), Hex(B({0x40, 0x9F, 0, 10}) + Pt(1602, 1302) + B({0, 1, 3, 'A', 'B', 'C'})));
  }
}

TEST(CgmElementsTest, ColoursByTextColorTablePosition) {
  const std::array<uint8_t, 7> vga{0, 15, 10, 11, 12, 13, 14};
  EXPECT_EQ(DeviceColorRgb(vga, 15), (CgmRgb{255, 255, 255}));
  EXPECT_EQ(DeviceColorRgb(vga, 10), (CgmRgb{0, 255, 0}));
  EXPECT_EQ(DeviceColorRgb(vga, 11), (CgmRgb{0, 255, 255}));
  EXPECT_EQ(DeviceColorRgb(vga, 12), (CgmRgb{255, 0, 0}));
  EXPECT_EQ(DeviceColorRgb(vga, 13), (CgmRgb{255, 0, 255}));
  EXPECT_EQ(DeviceColorRgb(vga, 14), (CgmRgb{255, 255, 1}));
  // A colour missing from the table has no value.
  EXPECT_FALSE(DeviceColorRgb(vga, 7).has_value());
  // A two-colour display holds one colour in every entry: the first wins.
  const std::array<uint8_t, 7> mono{0, 1, 1, 1, 1, 1, 1};
  // The lookup goes by the first table position holding the colour: position 1 here, which gives
  // white.
  EXPECT_EQ(DeviceColorRgb(mono, 1), (CgmRgb{255, 255, 255}));
}

TEST(CgmElementsTest, FileAttributesByStyle) {
  const CgmRgb red{255, 0, 0};
  const std::string line = B({0x50, 0x86, 0, 255, 0, 0, 0, 0});
  const std::string fill = B({0x52, 0xE6, 0, 255, 0, 0, 0, 0});
  const std::string solid = B({0x52, 0xC2, 0, 1}), hollow = B({0x52, 0xC2, 0, 0});
  struct Case {
    int style;
    std::string bytes;
  } cases[] = {{1, line},         {2, solid + fill}, {3, hollow + fill}, {4, solid + fill}, {5, hollow + fill},
               {6, solid + fill}, {7, hollow + fill}, {8, solid + fill}, {9, line}};
  // Styles 1 and 9 get only a line colour element. Every other style gets an interior flag and a
  // fill colour: 1 for the even styles and 0 for the odd ones.
  for (const Case& c : cases) EXPECT_EQ(Hex(CgmFileAttributes(c.style, red)), Hex(c.bytes)) << c.style;
}

TEST(CgmElementsTest, ElementsArePaddedToEvenLengths) {
  EXPECT_EQ(Hex(CgmElement(0x00, 0x80, "")), "00 80");
  EXPECT_EQ(Hex(CgmElement(0x10, 0x22, B({0, 1}))), "10 22 00 01");
  // A one-byte parameter is padded with 00 to keep the element even.
  EXPECT_EQ(Hex(CgmElement(0x12, 0x34, B({7}))), "12 34 07 00");
  EXPECT_EQ(Hex(CgmLongElement(0x00, 0x7F, CgmString("PICTURE 1 OF 1"))).substr(0, 17), "00 7F 00 0F 0E 50");
  // The long form has 4 header bytes, then the 15 string bytes (a count byte plus 14 characters)
  // and a pad: 20 bytes in all.
  EXPECT_EQ(CgmLongElement(0x00, 0x7F, CgmString("PICTURE 1 OF 1")).size(), 4u + 15 + 1);
  // A string keeps at most a count byte and 254 characters.
  EXPECT_EQ(CgmString(std::string(300, 'x')).size(), 255u);
}

// The header after BEGIN METAFILE, up to BEGIN PICTURE, and from there on.
std::string HeaderMiddle(bool font, const std::string& name) {
  std::string h = B({0x10, 0x22, 0, 1}) + B({0x10, 0x5F, 0, 0x24, 0x23}) + "KARTOLUX version 1.30, CGM metafile" +
                  B({0x10, 0x62, 0, 0}) + B({0x10, 0x82, 0, 0x10}) + B({0x10, 0xA6, 0, 1, 0, 0x10, 0, 0x10}) +
                  B({0x10, 0xC2, 0, 0x10}) + B({0x10, 0xE2, 0, 0x10}) +
                  B({0x11, 0x4C, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0, 0xFF, 0, 0xFF}) +
                  B({0x11, 0x66, 0, 1, 0xFF, 0xFF, 0, 1});
  // The font list appears only when the font file's name is recognised, with a length one more
  // than the name's.
  if (font) h += B({0x11, 0xBF, 0, int(name.size()) + 1, int(name.size())}) + name;
  h += B({0x00, 0x7F, 0, 0x0F, 0x0E}) + "PICTURE 1 OF 1" + B({0});
  h += B({0x20, 0x26, 0, 0, 0, 0, 0, 0}) + B({0x20, 0x42, 0, 1}) + B({0x20, 0x62, 0, 0}) + B({0x20, 0xA2, 0, 0}) +
       B({0x20, 0xC8, 0, 0, 0, 0, 0x0C, 0x80, 0x09, 0x06}) + B({0x20, 0xE6, 0, 0, 0, 0, 0, 0xFF}) + B({0x00, 0x80}) +
       B({0x52, 0xC2, 0, 1}) + B({0x53, 0x62, 0, 1}) + B({0x53, 0x82, 0, 1}) + B({0x53, 0xA6, 0, 0, 0, 0, 0, 0}) +
       B({0x53, 0xC2, 0, 0}) + B({0x52, 0xE6, 0, 0xFF, 0, 0xFF, 0, 0xFF}) + B({0x50, 0x42, 0, 1}) +
       B({0x50, 0x62, 0, 1}) + B({0x50, 0x86, 0, 0xFF, 0, 0xFF, 0, 0xFF});
  return h;
}

TEST(CgmElementsTest, HeaderWithAndWithoutFontList) {
  struct Case {
    std::string fontFile;
    bool font;
    std::string name;
  } cases[] = {{"", false, ""},
               {"C:\\KLUX\\COUR_VGA.FON", true, "Courier"},
               {"helv_ega.fon", true, "Helvetica"},
               {"C:\\FONTS\\TIMES.FON", false, ""}};
  // The font name comes from the file name, matched without regard to case: "helv_ega.fon" gives
  // Helvetica, while TIMES.FON is not recognised and gets no font list.
  for (const Case& c : cases) {
    const std::string h = CgmHeader(c.fontFile);
    ASSERT_GT(h.size(), 5u);
    ASSERT_EQ(Hex(h.substr(0, 2)), "00 3F");
    // The header uses the long form, whose two-byte big-endian length follows 00 3F.
    const int length = (uint8_t(h[2]) << 8) | uint8_t(h[3]);
    const int stringLength = uint8_t(h[4]);
    EXPECT_EQ(length, stringLength + 1);
    EXPECT_EQ(h.substr(5, 17), "Map by KARTOLUX, ");
    // The search skips the 4 header bytes, the parameter and one pad byte when the length is odd:
    // a length of 41 puts BEGIN at 46, and 40 at 44.
    const size_t begin = 4 + size_t(length) + size_t(length % 2);
    EXPECT_EQ(Hex(h.substr(begin)), Hex(HeaderMiddle(c.font, c.name))) << c.fontFile;
    EXPECT_EQ(h.size() % 2, 0u);
  }
}

TEST(PicFrameTest, HeaderAndEndByte) {
  EXPECT_EQ(Hex(PicHeader()), "01 00 00 00 01 00 08 00 44 00 00 00 00 0C 7F 09 06 B0");
  // The end byte keeps the file even: after 18 bytes 0x60 gets a pad 00, and after 23 the single
  // byte makes 24.
  EXPECT_EQ(Hex(PicEnd(18)), "60 00");
  EXPECT_EQ(Hex(PicEnd(23)), "60");
  EXPECT_EQ(Hex(CgmTrailer()), "00 A0 00 40");
}

}  // namespace
}  // namespace klux
