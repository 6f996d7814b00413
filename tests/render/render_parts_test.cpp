// The parts of the batch renderer that need no design: its command words, the
// paper colours, the fonts and the canvas.
#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/host_options.h"
#include "render/cairo_map_sink.h"
#include "render/line_simplify.h"
#include "render/paper_colors.h"
#include "render/render_canvas.h"
#include "render/render_fonts.h"
#include "render/render_request.h"
#include "render/render_texts.h"
#include "render/svg_text.h"
#include "support/scratch_dir.h"

namespace klux {
namespace {

namespace fs = std::filesystem;
using testing::ScratchDir;

// ParseHostOptions returns an empty string on success and the error text otherwise. The render
// words stay the strings given, so the width is still "300" here; it is checked and converted only
// later, by MakeRenderRequest.
TEST(RenderRequest, HostOptionsCarryTheWords) {
  HostOptions o;
  // Both spellings are accepted: --output=m.svg as one word, and --width 300 with its value as the
  // next word.
  ASSERT_EQ(ParseHostOptions({"--render", "A.CNF", "--output=m.svg", "--width", "300", "--paper", "white"}, o), "");
  ASSERT_TRUE(o.render);
  EXPECT_EQ(o.render->design, "A.CNF");
  EXPECT_EQ(o.render->output, "m.svg");
  EXPECT_EQ(o.render->width, "300");
  EXPECT_EQ(o.render->paper, "white");
  HostOptions twice;
  // A second --render is refused with its own message, so the later design never silently replaces
  // the first.
  EXPECT_EQ(ParseHostOptions({"--render", "A.CNF", "--render", "B.CNF"}, twice), "--render is given twice");
  HostOptions none;
  // --render as the last word, with nothing after it, fails on its missing value.
  EXPECT_EQ(ParseHostOptions({"--render"}, none), "--render needs a value");
}

// Parsing only records the flags as words. MakeRenderRequest turns them into the request, where
// Georef is on unless --no-georef is given and SkipMissing is off unless --skip-missing is given.
TEST(RenderRequest, CrsNoGeorefAndSkipMissingWords) {
  HostOptions o;
  ASSERT_EQ(ParseHostOptions({"--render", "A.CNF", "--output", "m.png", "--no-georef", "--skip-missing"}, o), "");
  ASSERT_TRUE(o.render);
  EXPECT_TRUE(o.render->noGeoref);
  RenderRequest r;
  ASSERT_EQ(MakeRenderRequest(*o.render, r), "");
  EXPECT_FALSE(r.Georef);
  EXPECT_TRUE(r.SkipMissing);
  // The same request r is filled a second time. Its fields flip from false/true back to
  // true/false, so MakeRenderRequest must set both fields on every call rather than keep what the
  // first call left.
  HostOptions placed;
  ASSERT_EQ(ParseHostOptions({"--render", "A.CNF", "--output", "m.png"}, placed), "");
  ASSERT_EQ(MakeRenderRequest(*placed.render, r), "");
  EXPECT_TRUE(r.Georef);
  EXPECT_FALSE(r.SkipMissing);
  // These flags take no value: the =yes form is not matched and is reported as an unknown option.
  HostOptions valued;
  EXPECT_EQ(ParseHostOptions({"--skip-missing=yes"}, valued),
            "unknown host option --skip-missing=yes (see klux --help)");
  HostOptions crs;
  // --crs names a design on its own and sets no render words; --drive parses beside it without
  // error.
  ASSERT_EQ(ParseHostOptions({"--crs", "W.CNF", "--drive", "C=data"}, crs), "");
  EXPECT_EQ(crs.crs, "W.CNF");
  EXPECT_FALSE(crs.render);
  HostOptions twice;
  EXPECT_EQ(ParseHostOptions({"--crs", "A.CNF", "--crs", "B.CNF"}, twice), "--crs is given twice");
  HostOptions none;
  EXPECT_EQ(ParseHostOptions({"--crs"}, none), "--crs needs a design file");
}

// Each row is either a request with its expected format, width and paper, or exactly one error
// message. The rows show the default widths: 2000 for PNG and TIF, 800 for SVG, GeoPackage and
// GeoJSON. Extensions match in any letter case, and empty paper means Screen.
TEST(RenderRequest, WordsMakeARequestOrOneError) {
  struct Case {
    HostOptions::RenderWords words;
    std::string error;  // "" for a request
    RenderFormat format = RenderFormat::Png;
    int width = 0;
    PaperScheme paper = PaperScheme::Screen;
  };
  // Widths 16 and 20000 are inside the bounds, 15 and 20001 just outside. Letters, a minus sign or
  // a number too big for an int all give the same message. A name whose last dot is followed by a
  // path, as in a.png/b, counts as having no known extension.
  const Case cases[] = {
      {{"D.CNF", "m.png", "", ""}, "", RenderFormat::Png, 2000},
      {{"D.CNF", "dir/M.PNG", "", "screen"}, "", RenderFormat::Png, 2000},
      {{"D.CNF", "m.svg", "", "white"}, "", RenderFormat::Svg, 800, PaperScheme::White},
      {{"D.CNF", "m.Pdf", "16", ""}, "", RenderFormat::Pdf, 16},
      {{"D.CNF", "m.png", "20000", ""}, "", RenderFormat::Png, 20000},
      {{"D.CNF", "m.tif", "", ""}, "", RenderFormat::Tif, 2000},
      {{"D.CNF", "M.TIFF", "300", ""}, "", RenderFormat::Tif, 300},
      {{"D.CNF", "m.gpkg", "", ""}, "", RenderFormat::Gpkg, 800},
      {{"D.CNF", "C:/MAPS/M.GPK", "", ""}, "", RenderFormat::Gpkg, 800},
      {{"D.CNF", "m.geojson", "", ""}, "", RenderFormat::GeoJson, 800},
      {{"D.CNF", "M.GEO", "", ""}, "", RenderFormat::GeoJson, 800},
      {{"D.CNF", "m.png", "15", ""}, "--width 15: must be a whole number from 16 to 20000"},
      {{"D.CNF", "m.png", "20001", ""}, "--width 20001: must be a whole number from 16 to 20000"},
      {{"D.CNF", "m.png", "12x", ""}, "--width 12x: must be a whole number from 16 to 20000"},
      {{"D.CNF", "m.png", "-20", ""}, "--width -20: must be a whole number from 16 to 20000"},
      {{"D.CNF", "m.png", "99999999999", ""}, "--width 99999999999: must be a whole number from 16 to 20000"},
      {{"D.CNF", "m.gif", "", ""}, "--output m.gif: unknown extension; use .png, .svg, .pdf, .tif, .gpkg or .geojson"},
      {{"D.CNF", "png", "", ""}, "--output png: unknown extension; use .png, .svg, .pdf, .tif, .gpkg or .geojson"},
      {{"D.CNF", "a.png/b", "", ""},
       "--output a.png/b: unknown extension; use .png, .svg, .pdf, .tif, .gpkg or .geojson"},
      {{"D.CNF", "m.png", "", "black"}, "--paper black: use screen or white"},
      {{"D.CNF", "", "", ""}, "--render needs --output MAP.png, .svg, .pdf, .tif, .gpkg or .geojson"},
      {{"", "m.png", "", ""}, "--output, --width, --paper and --fill-areas belong to --render DESIGN.CNF"},
  };
  // The words are printed with each failure so that a failing row can be found in the table.
  for (const Case& c : cases) {
    RenderRequest r;
    EXPECT_EQ(MakeRenderRequest(c.words, r), c.error) << c.words.output << " " << c.words.width;
    // For an error row only the message is compared; the request's fields are left unchecked.
    if (!c.error.empty()) continue;
    EXPECT_EQ(r.Format, c.format) << c.words.output;
    EXPECT_EQ(r.Width, c.width) << c.words.output;
    EXPECT_EQ(r.Paper, c.paper) << c.words.output;
  }
}

// On the screen scheme the paper is the VGA blue and inks keep their VGA colours. On white paper
// each ink is replaced by a darker one that shows on white: white ink becomes black and yellow
// becomes brown.
TEST(PaperColors, ScreenIsTheVgaOnBlueWhiteDarkensLightInks) {
  const PaperColors screen(PaperScheme::Screen), white(PaperScheme::White);
  EXPECT_EQ(screen.Paper(), (Rgb{0, 0, 170}));
  EXPECT_EQ(screen.Ink(15), (Rgb{255, 255, 255}));
  EXPECT_EQ(screen.Ink(14), (Rgb{255, 255, 85}));
  EXPECT_EQ(white.Paper(), (Rgb{255, 255, 255}));
  struct Case {
    int device;
    Rgb ink;
  };
  // Inks 8 and 7 both give the same dark grey, and 12 and 4 the same dark red. Device 31, past 15,
  // still gives black.
  const Case cases[] = {{15, {0, 0, 0}},     {7, {85, 85, 85}},  {14, {170, 85, 0}}, {10, {0, 170, 0}},
                        {12, {170, 0, 0}},   {9, {0, 0, 170}},   {4, {170, 0, 0}},   {0, {0, 0, 0}},
                        {8, {85, 85, 85}},   {31, {0, 0, 0}}};
  for (const Case& c : cases) EXPECT_EQ(white.Ink(c.device), c.ink) << c.device;
}

// The face is chosen from the font file's name alone, in any case and with either path separator.
// An empty name falls back to Courier.
TEST(RenderFonts, FacesMapToTheirScalableTwins) {
  EXPECT_EQ(TextFaceOfFontFile("C:\\KLUX\\HELV_VGA.FON"), TextFace::Helvetica);
  EXPECT_EQ(TextFaceOfFontFile("/opt/klux/helv_ega.fon"), TextFace::Helvetica);
  EXPECT_EQ(TextFaceOfFontFile("COUR_VGA.FON"), TextFace::Courier);
  EXPECT_EQ(TextFaceOfFontFile(""), TextFace::Courier);
  const RenderFont courier(TextFace::Courier), helvetica(TextFace::Helvetica);
  // Font() is null when neither font family is installed, so the test stops here with a hint
  // instead of failing on a null dereference below.
  ASSERT_TRUE(courier.Font() && helvetica.Font()) << "fonts-urw-base35 or fonts-liberation must be installed";
  EXPECT_TRUE(courier.Font()->Family == "Nimbus Mono PS" || courier.Font()->Family == "Liberation Mono")
      << courier.Font()->Family;
  EXPECT_TRUE(helvetica.Font()->Family == "Nimbus Sans" || helvetica.Font()->Family == "Liberation Sans")
      << helvetica.Font()->Family;
  EXPECT_NE(helvetica.Face(), nullptr);
}

// Size numbers index a table per face. Courier never goes past 12 point, while Helvetica climbs to
// 24 at size 6. Sizes 7 and 8 give 8 and 10 point for both faces.
TEST(RenderFonts, PointSizesFollowTheLoadedFonts) {
  const int courier[] = {8, 8, 10, 12, 8, 8, 8, 8, 10};   // sizes 0..8
  const int helvetica[] = {8, 8, 10, 12, 14, 18, 24, 8, 10};
  for (int size = 0; size <= 8; ++size) {
    EXPECT_EQ(TextPointSize(TextFace::Courier, size), courier[size]) << size;
    EXPECT_EQ(TextPointSize(TextFace::Helvetica, size), helvetica[size]) << size;
  }
}

TEST(RenderTexts, PlacedAtTheCgmCentreInTheScreenSize) {
  MapText t;
  t.Text = "Oslo";
  t.Size = 3;  // 12 pt
  t.Color = 6;
  t.Angle = 2;
  t.CenterX = 320;
  t.CenterY = 230;
  const PaperColors screen(PaperScheme::Screen);
  const RenderDisplay vga;
  // The text's own screen centre is mapped onto the page through the screen extents 639 and 461
  // that the expected values below divide by.
  const PageText wide = PageTextOf(t, PlaceTextOnPage(t, 1.0, 639, 461), 1.0, vga, TextFace::Helvetica, screen);
  EXPECT_DOUBLE_EQ(wide.CenterX, 1602);  // nint(320 / 639 * 3206.94 - 3.5)
  EXPECT_DOUBLE_EQ(wide.CenterY, 1158);  // nint(2310 - 230 / 461 * 2310)
  EXPECT_NEAR(wide.EmSize, 16 * 3206.94 / 639, 1e-9);  // 12 pt at 96 dpi is 16 pixels
  // The angle number passes through unchanged.
  EXPECT_EQ(wide.Angle, 2);
  EXPECT_EQ(wide.Color, (Rgb{255, 255, 85}));
  // With the face, scale and colour changed, only the colour is checked: colour 9 comes out as the
  // paper colour itself.
  t.Color = 9;
  EXPECT_EQ(PageTextOf(t, PlaceTextOnPage(t, 0.5, 639, 461), 0.5, vga, TextFace::Courier, screen).Color,
            screen.Paper());
}

// Raster heights round the page's 2310/3200 ratio to the nearest pixel, so width 16 gives 11.55,
// which becomes 12. PDF keeps the fraction.
TEST(RenderCanvas, SizesKeepThePageProportions) {
  EXPECT_EQ(CanvasSizeFor(RenderFormat::Png, 2000).Height, 1444);  // 2000 * 2310 / 3200 = 1443.75
  EXPECT_EQ(CanvasSizeFor(RenderFormat::Png, 16).Height, 12);
  EXPECT_DOUBLE_EQ(CanvasSizeFor(RenderFormat::Pdf, 800).Height, 577.5);
}

TEST(RenderCanvas, PngLinesAndSymbolsLandWhereThePageSays) {
  ScratchDir dir;
  RenderRequest request;
  request.OutputFile = dir.Path("m.png");
  request.Width = 320;  // a tenth of the page
  std::string error;
  auto canvas = RenderCanvas::Create(request, error);
  ASSERT_TRUE(canvas) << error;
  const PaperColors colors(PaperScheme::White);
  canvas->FillPaper(colors.Paper());
  CairoMapDrawing drawing(*canvas, colors);
  drawing.SetStyle(1, 12, 0);  // light red lines: dark red on white paper
  // The true flag starts a new line at this point; false continues it.
  drawing.LinePoint({100, 2310 - 100}, true);
  drawing.LinePoint({3100, 2310 - 100}, false);
  drawing.SetStyle(4, 15, 50);  // a solid square 100 units wide, black
  drawing.StylePoint({1600, 1155}, true);
  // Finish writes the file and returns an empty string on success.
  EXPECT_EQ(canvas->Finish(), "");
  cairo_surface_t* png = cairo_image_surface_create_from_png(request.OutputFile.c_str());
  ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(png), 320);
  EXPECT_EQ(cairo_image_surface_get_height(png), 231);
  // Cairo stores each pixel as a native 32-bit word, with red in bits 16 to 23 and blue in the
  // lowest byte.
  const auto pixel = [&](int x, int y) {
    const uint8_t* row = cairo_image_surface_get_data(png) + y * cairo_image_surface_get_stride(png);
    const uint32_t v = reinterpret_cast<const uint32_t*>(row)[x];
    return Rgb{uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
  };
  EXPECT_EQ(pixel(160, 115), (Rgb{0, 0, 0}));  // inside the square
  EXPECT_EQ(pixel(160, 122), (Rgb{255, 255, 255}));
  // Dark red on white keeps red high and green low. Four rows below, the pixel is untouched paper,
  // so the line is thin.
  const Rgb onLine = pixel(160, 10);  // y 100 units from the top
  EXPECT_GT(onLine.r, 150);
  EXPECT_LT(onLine.g, 200);
  EXPECT_EQ(pixel(160, 14), (Rgb{255, 255, 255}));
  cairo_surface_destroy(png);
  // The scratch directory holds a single entry, so the canvas leaves nothing beside the PNG.
  EXPECT_EQ(dir.EntryCount(), 1u);
}

// A line is simplified only to a fraction of a pixel: a bend two pixels
// deep still shows on the picture.
TEST(RenderCanvas, APngLineKeepsABendTwoPixelsDeep) {
  ScratchDir dir;
  RenderRequest request;
  request.OutputFile = dir.Path("m.png");
  request.Width = 320;  // a tenth of the page: a pixel is 10 units
  std::string error;
  auto canvas = RenderCanvas::Create(request, error);
  ASSERT_TRUE(canvas) << error;
  const PaperColors colors(PaperScheme::White);
  canvas->FillPaper(colors.Paper());
  CairoMapDrawing drawing(*canvas, colors);
  drawing.SetStyle(1, 0, 0);  // black lines
  // From row 115.5 up to row 113.5 in the middle and back.
  drawing.LinePoint({1000, 1155}, true);
  drawing.LinePoint({1600, 1175}, false);
  drawing.LinePoint({2200, 1155}, false);
  // The line is ended before Finish so that all three of its points are part of what is checked.
  drawing.EndLine();
  ASSERT_EQ(canvas->Finish(), "");
  cairo_surface_t* png = cairo_image_surface_create_from_png(request.OutputFile.c_str());
  ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
  // Black ink on white paper lowers every channel, so red alone tells ink from paper: untouched
  // pixels keep 255.
  const auto red = [&](int x, int y) {
    const uint8_t* row = cairo_image_surface_get_data(png) + y * cairo_image_surface_get_stride(png);
    return int(uint8_t(reinterpret_cast<const uint32_t*>(row)[x] >> 16));
  };
  EXPECT_LT(red(160, 113), 200);   // the bend's top is inked
  EXPECT_EQ(red(160, 115), 255);   // and the straight way under it is not
  // Column 110 lies 10 pixels into the 60-pixel rise, where the line is only about a third of a
  // pixel above row 115.5, so its own row is still inked.
  EXPECT_LT(red(110, 115), 200);   // near the line's start, at its own row
  cairo_surface_destroy(png);
}

// The PNG's rows are packed from Cairo's pixel words several at a time: at
// every width, whatever is left over at the row's end included, each pixel
// keeps its red, green and blue where they belong.
TEST(RenderCanvas, PngRowsKeepEveryPixelAtAnyWidth) {
  // The four consecutive widths 17 to 20 end the rows on every remainder of a packing group of up
  // to four pixels. Width 321 gives a long row.
  for (const int width : {17, 18, 19, 20, 321}) {
    ScratchDir dir;
    RenderRequest request;
    request.OutputFile = dir.Path("m.png");
    request.Width = width;
    std::string error;
    auto canvas = RenderCanvas::Create(request, error);
    ASSERT_TRUE(canvas) << error;
    // Blue paper and yellow ink differ in every channel, so a swapped red and blue would show.
    const PaperColors colors(PaperScheme::Screen);
    canvas->FillPaper(colors.Paper());
    CairoMapDrawing drawing(*canvas, colors);
    // Size 800 makes a square 1600 units wide centred on x 3200. It inks the page's right quarter,
    // from x 2400 on, and leaves the middle column, near x 1600, as paper.
    drawing.SetStyle(4, 14, 800);  // a solid yellow square over the right edge
    drawing.StylePoint({3200, 1155}, true);
    drawing.EndLine();
    ASSERT_EQ(canvas->Finish(), "");
    cairo_surface_t* png = cairo_image_surface_create_from_png(request.OutputFile.c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    ASSERT_EQ(cairo_image_surface_get_width(png), width);
    const int middle = cairo_image_surface_get_height(png) / 2;
    const uint32_t* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(png) +
                                                            middle * cairo_image_surface_get_stride(png));
    const auto rgb = [](uint32_t v) { return Rgb{uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)}; };
    EXPECT_EQ(rgb(row[0]), colors.Paper()) << width;
    EXPECT_EQ(rgb(row[width / 2]), colors.Paper()) << width;
    EXPECT_EQ(rgb(row[width - 1]), colors.Ink(14)) << width;
    EXPECT_EQ(rgb(row[width - 2]), colors.Ink(14)) << width;
    cairo_surface_destroy(png);
  }
}

}  // namespace
}  // namespace klux

namespace klux {
namespace {

// SimplifyLine works in place and keeps both ends. A point goes when it lies within the tolerance
// of the chord that stands for it. In the gentle bend, (4, 2) is 2 from the chord (0,0)–(8,0) and
// stays; (2, 0.8) is then about 0.18 from (0,0)–(4,2) and goes.
TEST(SimplifyLine, KeepsTheShapeToTheTolerance) {
  struct Case {
    std::vector<PagePoint> line;
    double tolerance;
    std::vector<PagePoint> kept;
  };
  const Case cases[] = {
      // Points on a straight line go; the ends stay.
      {{{0, 0}, {1, 0.1}, {2, -0.1}, {3, 0}}, 0.5, {{0, 0}, {3, 0}}},
      // A corner farther than the tolerance stays.
      {{{0, 0}, {5, 5}, {10, 0}}, 0.5, {{0, 0}, {5, 5}, {10, 0}}},
      // Only the far point of a gentle bend stays.
      {{{0, 0}, {2, 0.8}, {4, 2}, {6, 0.8}, {8, 0}}, 0.5, {{0, 0}, {4, 2}, {8, 0}}},
      // A closed ring keeps its far side.
      {{{0, 0}, {10, 0}, {10, 10}, {0, 0}}, 0.5, {{0, 0}, {10, 0}, {10, 10}, {0, 0}}},
      // Two points are left alone.
      {{{0, 0}, {0.1, 0}}, 5, {{0, 0}, {0.1, 0}}},
  };
  for (const Case& c : cases) {
    std::vector<PagePoint> line = c.line;
    // The tolerance is in the same units as the points.
    SimplifyLine(line, c.tolerance);
    ASSERT_EQ(line.size(), c.kept.size());
    for (size_t i = 0; i < line.size(); ++i) {
      // Exact equality holds because kept points are the input's own points, never moved.
      EXPECT_EQ(line[i].X, c.kept[i].X);
      EXPECT_EQ(line[i].Y, c.kept[i].Y);
    }
  }
}

}  // namespace
}  // namespace klux

namespace svg_text_tests {

using klux::SvgText;
using klux::SvgTextElement;
using klux::SvgTextSplice;

// This writer has Cairo's stream shape (closure, bytes, length) and returns true on success; the
// closure is the string to append to.
bool AppendTo(void* closure, const char* data, size_t length) {
  static_cast<std::string*>(closure)->append(data, length);
  return true;
}

// Returning false makes every write fail.
bool Refuse(void*, const char*, size_t) { return false; }

TEST(SvgText, ElementIsEscapedTextInTheBoxOfThePicture) {
  SvgText t;
  t.Utf8 = "Fish & <Chips> \"\xC2\xB0\"";
  t.FontFamilies = "'Nimbus Sans', sans-serif";
  t.FontSize = 13.3834;
  t.CenterX = 176;
  t.CenterY = 125.25;
  t.Rotation = -90;
  t.StartX = -48.1794;
  t.BaselineY = 1.3781;
  t.Advance = 96.3588;
  t.Color = {255, 255, 85};
  const std::string e = SvgTextElement(t);
  EXPECT_EQ(e.rfind("<text ", 0), 0u) << e;
  for (const char* part : {"transform=\"translate(176 125.25) rotate(-90)\"", "x=\"-48.179\"", "y=\"1.378\"",
                           "font-size=\"13.383\"", "fill=\"#ffff55\"", "textLength=\"96.359\"",
                           "xml:space=\"preserve\"", ">Fish &amp; &lt;Chips&gt; &quot;\xC2\xB0&quot;</text>"})
    EXPECT_NE(e.find(part), std::string::npos) << part << " not in " << e;
  // At rotation 0 the transform holds only the translate.
  t.Rotation = 0;
  EXPECT_NE(SvgTextElement(t).find("transform=\"translate(176 125.25)\""), std::string::npos);
}

// The queued element must land just before </svg> even when the tag is split across writes. Pieces
// of one byte cut it at every character.
TEST(SvgText, ElementsGoJustBeforeTheClosingTagHoweverTheStreamIsCut) {
  const std::string doc = "<?xml version=\"1.0\"?>\n<svg><g id=\"surface1\"><path d=\"M 1 2 L 3 4\"/></g>\n</svg>\n";
  for (size_t piece : {size_t(1), size_t(5), size_t(64), doc.size()}) {
    std::string out;
    SvgTextSplice splice(AppendTo, &out);
    splice.AddElement("<text>A</text>\n");
    for (size_t at = 0; at < doc.size(); at += piece)
      ASSERT_TRUE(splice.Write(doc.data() + at, std::min(piece, doc.size() - at)));
    EXPECT_EQ(splice.Finish(), "");
    EXPECT_EQ(
        out, "<?xml version=\"1.0\"?>\n<svg><g id=\"surface1\"><path d=\"M 1 2 L 3 4\"/></g>\n<text>A</text>\n</svg>\n")
        << "in pieces of " << piece;
  }
  // With no element queued, the splice passes the document through unchanged.
  std::string plain;
  SvgTextSplice none(AppendTo, &plain);
  ASSERT_TRUE(none.Write(doc.data(), doc.size()));
  EXPECT_EQ(none.Finish(), "");
  EXPECT_EQ(plain, doc);  // no texts: the document as Cairo wrote it
}

// Finish reports an error when </svg> never came. A 200-byte write to a refusing writer fails at
// once, but the 11-byte document is accepted and its refusal shows only at Finish. Short input is
// therefore still held back when Write returns.
TEST(SvgText, AStreamWithoutItsEndOrAFailedWriteIsAnError) {
  std::string out;
  SvgTextSplice cut(AppendTo, &out);
  cut.AddElement("<text>A</text>");
  ASSERT_TRUE(cut.Write("<svg><g>", 8));
  EXPECT_NE(cut.Finish(), "");
  SvgTextSplice refused(Refuse, nullptr);
  const std::string big(200, 'x');
  EXPECT_FALSE(refused.Write(big.data(), big.size()));
  SvgTextSplice refusedAtEnd(Refuse, nullptr);
  ASSERT_TRUE(refusedAtEnd.Write("<svg></svg>", 11));
  EXPECT_NE(refusedAtEnd.Finish(), "");
}

}  // namespace svg_text_tests
