// The catalogue of parameter and file name error codes with their titles, lines and buttons.
#include "graticule/error_catalogue.h"

#include "model/map_design.h"
#include "projection/projection_list.h"

namespace klux {
namespace {

// One catalogue row. A code may have two rows told apart by `azimuthal`, as "LAT DIV NOT INTEGER"
// and "LON DIV NOT INTEGER" do, so the lookup checks the flag as well as the code.
struct Entry {
  const char* code;
  int azimuthal;  // -1 any projection, 1 azimuthal only, 0 the others only
  const char* title;  // nullptr: the projection's title + " ERROR MESSAGE"
  // The three message lines go into Texts[1..3] in order. An empty string leaves that line blank.
  const char* lines[3];
  const char* button;
};

// The button of most entries. It is also the button left in place when no entry matches the code.
const char* const kEditValues = " EDIT VALUES ";

// In the order the codes are compared.
const Entry kCatalogue[] = {
    {"INPUT FILE DOES NOT EXIST", -1, "THE INPUT FILE DOES NOT EXIST!", {"", "", ""}, " EDIT FILENAME "},
    {"INPUT FILE EXTENSION ERROR", -1, "INPUT FILE EXTENSION ERROR!",
     {" Input file extension must be ALL, BIN, CCI, DAT, ", "GRF, GRV, MAP, MPS, MP1, PKD, PKV, PNT, or PRN!",
      "or one that GDAL reads (klux --help lists them)!"},
     " EDIT FILENAME "},
    {"NO GRID FILE NECESSARY", -1, "NO GRID FILE NECESSARY!",
     {" The graticule type 'No grid (the map will have no ", "latitude or longitude markings)' does not require",
      "a grid file!"},
     " OK "},
    {"LAT SPACE ZERO", -1, "ERROR MESSAGE",
     {" The DEGREES OF LATITUDE BETWEEN GRID MARKS ", "must be greater than zero.", ""}, kEditValues},
    {"LON SPACE ZERO", -1, "ERROR MESSAGE",
     {" The DEGREES OF LONGITUDE BETWEEN GRID MARKS ", "must be greater than zero.", ""}, kEditValues},
    {"RANGE ZERO", -1, "AZIMUTHAL PROJECTION ERROR MESSAGE",
     {" The RANGE OF MAP IN DEGREES must be", "be greater than zero.", ""}, kEditValues},
    {"DISTANCE ZERO", -1, "VERTICAL PERSPECTIVE ERROR MESSAGE",
     {" The DISTANCE ABOVE SURFACE IN KILOMETERS", "must be greater than zero.", ""}, kEditValues},
    {"LAT DIV NOT INTEGER", 1, "AZIMUTHAL PROJECTION ERROR MESSAGE",
     {" The DEGREES OF LATITUDE BETWEEN GRID MARKS must", "yield an integer when divided into 180 degrees.", ""},
     kEditValues},
    {"LAT DIV NOT INTEGER", 0, "ERROR MESSAGE",
     {" The DEGREES OF LATITUDE BETWEEN GRID MARKS that", "you have specified do not yield an integral",
      "number of divisions along the latitude axis."},
     kEditValues},
    {"LON DIV NOT INTEGER", 1, "AZIMUTHAL PROJECTION ERROR MESSAGE",
     {" The DEGREES OF LONGITUDE BETWEEN GRID MARKS must", "yield an integer when divided into 360 degrees.", ""},
     kEditValues},
    {"LON DIV NOT INTEGER", 0, "ERROR MESSAGE",
     {" The DEGREES OF LONGITUDE BETWEEN GRID MARKS that", "you have specified do not yield an integral",
      "number of divisions along the longitude axis."},
     kEditValues},
    {"NORTH SOUTH OF SOUTH", -1, "ERROR MESSAGE",
     {" The NORTHERNMOST LATITUDE of the grid is ", "south of the SOUTHERNMOST LATITUDE.", ""}, kEditValues},
    {"NORTH EQUALS SOUTH", -1, "ERROR MESSAGE",
     {" The NORTHERNMOST and SOUTHERNMOST LATITUDES ", "of the grid that you entered are equal.", ""}, kEditValues},
    {"NORTH SOUTH CANNOT BE EQUAL", -1, "ERROR MESSAGE",
     {" The latitudes of the NORTHERN- and SOUTHERNMOST STANDARD ",
      "PARALLELS  cannot be equal, and they cannot be symmetric", "about the equator."},
     kEditValues},
    {"EQUIRECTANGULAR STD 90", -1, "ERROR MESSAGE",
     {" The latitude of the NORTHERNMOST STANDARD PARALLEL cannot ",
      "be 90 degrees for an EQUIRECTANGULAR projection.", ""},
     kEditValues},
    {"CONFORMAL CONIC STD 90", -1, "ERROR MESSAGE",
     {" The latitude of the NORTHERN- or SOUTHERNMOST STANDARD ",
      "PARALLEL cannot be 90 degrees for a LAMBERT CONFORMAL", "CONIC projection."},
     kEditValues},
    {"NORTH STD SOUTH OF SOUTH", -1, "ERROR MESSAGE",
     {" The latitude of the NORTHERNMOST STANDARD PARALLEL must be ",
      "greater than that of the SOUTHERNMOST STANDARD PARALLEL.", ""},
     kEditValues},
    {"NORTH STD SOUTH OF NORTH", -1, "ERROR MESSAGE",
     {" The latitude of the NORTHERNMOST STANDARD PARALLEL must be ",
      "less than that of the NORTHERNMOST LATITUDE of the grid.", ""},
     kEditValues},
    {"SOUTH STD NORTH OF SOUTH", -1, "ERROR MESSAGE",
     {" The latitude of the SOUTHERNMOST STANDARD PARALLEL ", "must be greater than that of the SOUTHERNMOST",
      "LATITUDE of the grid."},
     kEditValues},
    {"NORMAL MERCATOR ERROR", -1, "NORMAL MERCATOR PROJECTION ERROR MESSAGE",
     {" You have included the North (90\xF8N) or South (90\xF8S) Pole ",
      "in your grid.  The poles cannot be plotted on a Normal",
      "Mercator projection because they project to infinity."},
     kEditValues},
    {"CONFORMAL CONIC ERROR", -1, "CONFORMAL CONIC PROJECTION ERROR MESSAGE",
     {" The Lambert Conformal Conic map projection cannot ", "display both poles.", ""}, kEditValues},
    {"OBLIQUE ORTHOGRAPHIC RANGE", -1, nullptr,
     {" The range of this projection cannot be ", "greater than 90 degrees.", ""}, kEditValues},
    {"OBLIQUE STEREOGRAPHIC RANGE", -1, nullptr,
     {" The range of this projection cannot be ", "greater than 90 degrees.", ""}, kEditValues},
    {"OBLIQUE GNOMONIC RANGE", -1, nullptr, {" The range of this map must be less than", "90 degrees.", ""},
     kEditValues},
};

}  // namespace

// Starts from a window titled "ERROR MESSAGE" with the " EDIT VALUES " button, then lets the first
// matching catalogue row overwrite the title, the three lines and the button. A code with no row
// still yields a shown window with those defaults, and its lines are not written. Texts[4] is
// never set here.
ParameterErrorWindow ParameterErrorFor(const std::string& code, int16_t projection,
                                       const std::string& projectionTitle) {
  ParameterErrorWindow w;
  w.Texts[0] = "ERROR MESSAGE";
  w.Texts[5] = kEditValues;
  // "GRID OK" returns before the catalogue is searched, so only Show changes from the defaults.
  if (code == "GRID OK") {
    w.Show = false;
    return w;
  }
  // Only the two file name errors raise the frame to row 3; every other code keeps the default row
  // 5.
  if (code == "INPUT FILE DOES NOT EXIST" || code == "INPUT FILE EXTENSION ERROR") w.TopRow = 3;
  // Reduced to 1 or 0 so it can be compared with Entry::azimuthal; a row with -1 matches either
  // value.
  const int azimuthal = IsAzimuthal(projection) ? 1 : 0;
  for (const Entry& e : kCatalogue) {
    // Example: "LON DIV NOT INTEGER" on a non-azimuthal projection skips the first such row (1 !=
    // 0) and takes the second (0 == 0), which is the one about the longitude axis.
    if (code != e.code || (e.azimuthal >= 0 && e.azimuthal != azimuthal)) continue;
    // A null title, as on the three oblique range rows, becomes the caller's projection title
    // followed by " ERROR MESSAGE".
    w.Texts[0] = e.title ? e.title : projectionTitle + " ERROR MESSAGE";
    for (int i = 0; i < 3; ++i) w.Texts[size_t(i) + 1] = e.lines[i];
    w.Texts[5] = e.button;
    // The first match wins, so the order of kCatalogue decides between rows that share a code.
    break;
  }
  return w;
}

}  // namespace klux
