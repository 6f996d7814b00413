// Filling the report's 61 lines and showing them in the report's windows.
#include "graticule/parameter_report.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>

#include "graticule/scale_figures.h"
#include "model/number_format.h"
#include "model/numeric.h"
#include "platform/keys.h"
#include "platform/kit/text_viewer.h"
#include "projection/catalogue.h"
#include "projection/format_angle.h"
#include "projection/map_projection.h"
#include "projection/oblique_frame.h"
#include "projection/projection_list.h"
#include "projection/projection_setup.h"
#include "ui/dialogs.h"
#include "ui/file_error_message.h"
#include "ui/printer_check.h"
#include "ui/program.h"
#include "ui/start_screen.h"

namespace klux {
namespace {

constexpr int kReportLineCount = 61;

// A negative count gives an empty string.
std::string Underscores(int n) { return std::string(size_t(std::max(0, n)), '_'); }

// Zero-padded to at least two digits: 7 gives "07".
std::string TwoDigits(int v) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d", v);
  return buffer;
}

// The lines of the report as they are filled; lines never filled stay empty
// and the last one filled ends the report.
class ReportLines {
 public:
  // Lines outside 0..60 are ignored silently, so late file-list lines can be lost. last_ only
  // grows.
  void Set(int line, std::string text) {
    if (line < 0 || line >= kReportLineCount) return;
    lines_[size_t(line)] = std::move(text);
    last_ = std::max(last_, line);
  }
  // Clearing does not lower last_, so a cleared last line stays in the report as an empty line.
  void Clear(int line) {
    if (line >= 0 && line < kReportLineCount) lines_[size_t(line)].clear();
  }
  std::vector<std::string> Taken() const { return {lines_.begin(), lines_.begin() + last_ + 1}; }

 private:
  std::array<std::string, kReportLineCount> lines_;
  int last_ = 0;
};

// The range's degrees, minutes and seconds (entries 31-33), joined with single spaces.
std::string RangeText(const MapDesign& d) { return d.ParamText[31] + " " + d.ParamText[32] + " " + d.ParamText[33]; }

// The row number is right-aligned in two places: row 3 gives "  3" after the leading blank.
std::string ScaleRowLine(const ScaleRow& row) {
  char number[16];
  std::snprintf(number, sizeof number, "%2d", row.Row);
  return " " + std::string(number) + "    " + row.LatLabel + "   " + row.LonLabel + " " + row.H + " " + row.K + " " +
         row.Area;
}

// Line of a scale row: rows follow each other from line 30, except that the
// world maps set their three groups of four apart by an empty line.
int ScaleRowLineNumber(int16_t projection, int row) {
  int line = 29 + row;
  if (IsWorld(projection)) line += (row - 1) / 4;
  return line;
}

// A catalogue projection's lines in place of the thirteen's geographic
// parameters and scale table: its name and PROJ string, its centre, and
// PROJ's own scale factors at points along the central meridian and 60 and
// 120 degrees east of it, at the equator, 30 and 60 degrees north (of the
// turned globe, for an oblique aspect). Returns the last row's line.
int CatalogueLines(const MapDesign& d, ReportLines& r) {
  const CatalogueChoice& c = d.Catalogue;
  std::string error;
  const MapProjection projection = ResolveProjection(d, &error);
  r.Set(8, "       PROJ projection: " + c.Name);
  // The PROJ string in lines of the report's width, broken between words.
  std::string rest = error.empty() ? projection.ProjString(d) : error;
  std::string prefix = "           PROJ string: ";
  for (int line = 9; line <= 10 && !rest.empty(); ++line) {
    const size_t room = 78 - prefix.size();
    size_t cut = rest.size() <= room || line == 10 ? rest.size() : rest.rfind(' ', room);
    if (cut == std::string::npos || cut == 0) cut = std::min(rest.size(), room);
    r.Set(line, prefix + rest.substr(0, cut));
    rest = cut < rest.size() ? rest.substr(cut + 1) : std::string();
    // Continuation lines are indented with blanks as wide as the label.
    prefix = std::string(prefix.size(), ' ');
  }
  r.Set(12, "      Central Latitude:  " + FormatAngle(c.CentreLatitude, "LAT") +
                "          Central Longitude: " + FormatAngle(c.CentralMeridian, "LON"));
  r.Set(13, "      Latitude Spacing: " + d.LatSpacingLabel + "            Longitude Spacing: " + d.LonSpacingLabel);
  r.Set(24, " Scale factors from PROJ along the map's central meridian and east of it.");
  r.Set(25, c.CentreLatitude == 0 ? " The latitude and longitude ratios are along the meridians and parallels."
                                  : " The latitude and longitude ratios are along the turned globe's meridians.");
  int line = 29;
  const CatalogueProjection* catalogue = projection.Catalogue();
  if (!catalogue) return line;
  const ObliqueFrame frame(c.CentralMeridian, c.CentreLatitude);
  int row = 0;
  // Nine points with east as the outer loop: row 1 is (0, 0), row 2 is (0, 30), and row 4 is (60,
  // 0). A point whose factors fail keeps its row number but leaves its line empty, and line stays
  // at the last point that succeeded.
  for (const double east : {0.0, 60.0, 120.0})
    for (const double north : {0.0, 30.0, 60.0}) {
      ++row;
      CatalogueProjection::Factors f;
      if (!catalogue->ScaleFactors(east, north, f)) continue;
      double lon = east, lat = north;
      frame.ToGeographic(lon, lat);
      // The longitude is wrapped to -180..180: 200 becomes -160.
      lon = std::remainder(lon, 360.0);
      line = 29 + row;
      r.Set(line, ScaleRowLine(ScaleRowOf(row, lat, lon, f.Meridian, f.Parallel, f.Areal)));
    }
  return line;
}

void PrintReport(Program& p, const std::vector<std::string>& lines) {
  const int port = p.Design.PrinterPort;
  // Asks until the printer is ready. A cancel from AskPrinterOn clears the result text and prints
  // nothing.
  while (!PrinterReady(p, port)) {
    AskPrinterOn(p);
    if (p.Result == ResultCode::CancelPrintMap) {
      p.SetResultText("");
      return;
    }
  }
  int error = 0;
  std::unique_ptr<PrinterOutput> printer = p.Dos.OpenPrinter(port, error);
  if (printer) {
    error = printer->Write(PrintedReport(lines));
    const int closeError = printer->Close();
    // A write error wins over a close error.
    if (!error) error = closeError;
  }
  if (error) {
    ReportFileError(p, error, " in ParameterReport!");
  }
}

// On screens wider than 80 columns, blanks push the F1 text to the right edge.
std::string StatusLine(int textCols) {
  return " ESC: goto menu                                                " +
         std::string(size_t(std::max(0, textCols - 80)), ' ') + "F1: print report ";
}

}  // namespace

ReportClock ReportClockNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // If the local time cannot be had, a default ReportClock is returned.
  if (!localtime_r(&now, &local)) return {};
  return {local.tm_mon + 1, local.tm_mday, local.tm_year + 1900, local.tm_hour, local.tm_min};
}

std::string ScaleErrorsHeading(std::string_view projectionTitle) {
  const std::string title = " Scale Errors: " + std::string(projectionTitle) + " Projection ";
  // The title is centred in 74 columns. An odd difference puts the extra underscore on the left: a
  // 31-character title has half 21.5, giving 22 on the left and 21 on the right. A title over 74
  // gets no underscores.
  const float half = float(74 - int(title.size())) / 2.0f;
  return " " + Underscores(nint(half)) + title + Underscores(int(std::floor(half)));
}

std::vector<std::string> BuildReportLines(const MapDesign& d, const ReportClock& when) {
  ReportLines r;
  r.Set(0, "KARTOLUX PARAMETER REPORT");
  r.Set(1, " Date: " + TwoDigits(when.Month) + "-" + TwoDigits(when.Day) + "-" + std::to_string(when.Year) +
               "                                               Time: " + TwoDigits(when.Hour) + ":" +
               TwoDigits(when.Minute));
  r.Set(3, " Projection Type: " + d.ProjectionTitle);
  r.Set(4, " Grid Type: " + d.GraticuleTitle);
  r.Set(6, " " + Underscores(25) + " Geographic Coordinates " + Underscores(25));

  const int16_t code = d.Projection;
  const ProjectionRecord* record = FindProjection(code);
  const bool catalogue = d.Catalogue.Chosen();
  if (catalogue) {
    // Its lines come with its scale table.
  } else if (record && record->HorizonRange) {
    r.Set(8, " Distance above earth's surface (km): " + d.ParamText[34]);
    r.Set(10, "   Range of projection: " + RangeText(d));
    r.Set(12, "     Central  Latitude:  " + d.CenterLatLabel + "          Latitude  Spacing: " + d.LatSpacingLabel);
    r.Set(13, "     Central Longitude: " + d.CenterLonLabel + "          Longitude Spacing: " + d.LonSpacingLabel);
  } else if (IsAzimuthal(code)) {
    r.Set(8, "   Range of projection: " + RangeText(d));
    r.Set(10, "     Central  Latitude:  " + d.CenterLatLabel + "          Latitude  Spacing: " + d.LatSpacingLabel);
    r.Set(11, "     Central Longitude: " + d.CenterLonLabel + "          Longitude Spacing: " + d.LonSpacingLabel);
  } else {
    r.Set(8, " Northernmost Latitude:  " + d.NorthLabel + "      Westernmost Longitude: " + d.WestLabel);
    r.Set(9, " Southernmost Latitude:  " + d.SouthLabel + "      Easternmost Longitude: " + d.EastLabel);
    r.Set(10, "      Latitude Spacing: " + d.LatSpacingLabel + "            Longitude Spacing: " + d.LonSpacingLabel);
    r.Set(12, "      Central Latitude:  " + d.CenterLatLabel + "          Central Longitude: " + d.CenterLonLabel);
    if (UsesStandardParallels(code))
      r.Set(13, " Northern Std Parallel:  " + d.StdNorthLabel + "      Southern Std Parallel:  " + d.StdSouthLabel);
  }

  r.Set(15, " " + Underscores(21) + " Transformed x,y Map Coordinates " + Underscores(20));
  r.Set(17, " ___________ Absolute Values ___________      __ Relative Length of Axes __");
  r.Set(19, " Maximum X:" + FormatNumber(d.XMax, "###.####") + "   Maximum Y:" + FormatNumber(d.YMax, "###.####") +
                "        X-axis Length:" + FormatNumber(1.0, "####.######"));
  r.Set(20, " Minimum X:" + FormatNumber(d.XMin, "###.####") + "   Minimum Y:" + FormatNumber(d.YMin, "###.####") +
                "        Y-axis Length:" + FormatNumber((d.YMax - d.YMin) / (d.XMax - d.XMin), "####.######"));

  r.Set(22, ScaleErrorsHeading(d.ProjectionTitle));
  r.Set(27, "                                 ____ Ratio (map value/true value) ____");
  r.Set(28, "  #    Latitude     Longitude      Latitude   Longitude            Area");
  int lastRowLine = 29;
  if (catalogue) {
    lastRowLine = CatalogueLines(d, r);
  } else {
    const ScaleTable table = ComputeScaleTable(d);
    // Only sentences 1 and 2 of the table are reported.
    r.Set(24, " " + table.Sentences[1]);
    r.Set(25, " " + table.Sentences[2]);
    for (const ScaleRow& row : table.Rows) {
      lastRowLine = ScaleRowLineNumber(code, row.Row);
      r.Set(lastRowLine, ScaleRowLine(row));
    }
  }

  r.Set(lastRowLine + 2, " " + Underscores(25) + " List of Map Input Files " + Underscores(24));
  // Slots are numbered from 1. An empty first name is taken to mean there are no files.
  if (d.InputFiles[1].Name.empty()) {
    r.Set(lastRowLine + 4, " There are no map boundary input files!");
  } else {
    // At least slot 1 is listed, and never more than the slots that exist.
    const int count = std::clamp<int>(d.InputFileCount, 1, kInputSlotCount);
    for (int slot = 1; slot <= count; ++slot) r.Set(lastRowLine + 3 + slot, " " + d.InputFiles[size_t(slot)].Name);
  }
  return r.Taken();
}

std::string PrintedReport(const std::vector<std::string>& lines) {
  std::string bytes;
  for (size_t i = 0; i < lines.size(); ++i) {
    // The printed first line, the title, is indented 25 blanks. Every line ends in CR LF, and a
    // form feed ends the page.
    if (i == 0) bytes += std::string(25, ' ');
    bytes += lines[i];
    bytes += "\r\n";
  }
  bytes += '\f';
  return bytes;
}

void ParameterReport(Program& p, Window& window) {
  MapDesign& d = p.Design;
  // A catalogue projection reports the map Run draws: set up for it.
  if (d.Catalogue.Chosen()) SetUpCatalogueChoice(d);
  else if (const ProjectionRecord* record = FindProjection(d.Projection); record && record->ReportConstants)
    record->ReportConstants(d);
  const std::vector<std::string> lines = BuildReportLines(d, ReportClockNow());
  TextViewer viewer(window, lines, p.Colors.ReportWindow());
  for (;;) {
    const ViewerEvent e = viewer.Wait();
    if (e.closedByMouse || e.key == key::Esc) break;
    if (e.key == key::F1) PrintReport(p, lines);
  }
  if (d.StdNorthLabel == std::string(10, ' ')) d.StdNorthLabel.clear();
}

void ReportMapParameters(Program& p) {
  WindowKit& kit = *p.Kit;
  const DisplayGeometry& g = p.Geometry;
  const int cols = p.Text().Cols(), bottomRow = p.Text().Rows() - 1;
  // A zero MapScale counts as no map yet. The bottom help row is blanked while the report is open
  // and restored afterwards.
  const bool noMapYet = p.Design.MapScale == 0.0;
  if (noMapYet) {
    WindowKit::DrawScope hidden(kit);
    p.Text().PutText(0, bottomRow, std::string(size_t(cols), ' '), p.Colors.Screen());
  }
  const int top = g.ScreenTopRow, left = 1 + g.ScreenLeftCol, right = cols - g.ScreenLeftCol;
  const uint8_t attr = p.Colors.ReportWindow();
  {
    // Upper and lower windows are opened first, then the report window covering both. They close
    // in reverse order.
    Window upper(kit, TextRect{left, top + 2, right, top + 13}, 1, attr);
    Window lower(kit, TextRect{left, top + 14, right, top + 25}, 1, attr);
    // The menus stay off while the report is shown and are switched back on at the end.
    p.Menus->SetOn(false);
    {
      WindowKit::DrawScope hidden(kit);
      p.Text().PutText(0, 0, StatusLine(cols), p.Colors.StatusLine());
    }
    Window report(kit, TextRect{left, top + 2, right, top + 25}, 1, attr);
    // This message stays until the viewer draws the lines over it.
    report.PrintCentered(11, "Please wait -- formatting report", attr);
    ParameterReport(p, report);
    report.Close();
    lower.Close();
    upper.Close();
  }
  if (noMapYet) {
    WindowKit::DrawScope hidden(kit);
    p.Text().PutText(0, bottomRow, kStartHelpLine, p.Colors.Screen());
  }
  p.Menus->SetOn(true);
}

}  // namespace klux
