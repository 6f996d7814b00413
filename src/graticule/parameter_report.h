// "Report Map Parameters": the report's lines, its clock and the windows that show it.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "model/map_design.h"

namespace klux {

struct Program;
class Window;

// The date and time the report's second line shows.
struct ReportClock {
  int Month = 1, Day = 1, Year = 1980;
  int Hour = 0, Minute = 0;
};
ReportClock ReportClockNow();

// The line above the scale table: the projection's title in a row of
// underscores.
std::string ScaleErrorsHeading(std::string_view projectionTitle);

// The report's lines, numbered from 0 and ending with its last filled line:
// projection, graticule, geographic parameters, projected extent, the scale
// table with its sentences, and the boundary input files.
std::vector<std::string> BuildReportLines(const MapDesign& design, const ReportClock& when);

// The bytes the printer receives for the report: the title indented by 25
// blanks, every line ended by CR LF, and a form feed after the last.
std::string PrintedReport(const std::vector<std::string>& lines);

// Shows the report in `window` (which the caller opened) until Esc or a click
// outside; F1 prints it on the design's printer port, asking for the printer
// to be switched on while it is not ready.
void ParameterReport(Program& p, Window& window);

// The menu command "Report Map Parameters": the status line, the report's
// windows and the wait notice around ParameterReport, and the screen put back
// afterwards.
void ReportMapParameters(Program& p);

}  // namespace klux
