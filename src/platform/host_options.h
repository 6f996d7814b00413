// The host's own command-line options, taken off before the program reads its word.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace klux {

// The words of a batch render. Outside HostOptions so that the optional
// that holds them is constructible wherever HostOptions is complete (clang
// does not see a nested class's member initializers until then).
struct HostRenderWords {
  std::string design, output, width, paper;
  std::string land, water;  // --land COLOR, --water COLOR
  bool noGeoref = false;  // --no-georef: a PNG without its world file and sidecar
  bool fillAreas = false;    // --fill-areas: GIS polygons filled in their slot's colour
  bool skipMissing = false;  // --skip-missing: draw without the files that cannot be opened
  // The parts around the map: --labels, --legend, --title TEXT, and
  // --scale-bar [km|mi] ("" when given without its unit).
  bool labels = false, legend = false;
  std::optional<std::string> scaleBar;
  std::string title;
  bool tissot = false;       // --tissot: Tissot's indicatrices over the map
  std::string distortion;    // --distortion area|angle|scale: a distortion map under the lines
};

// What the host's own "--" options asked for. They are taken off the command
// line before the program reads its one word.
struct HostOptions {
  bool headless = false;
  bool help = false;
  bool version = false;
  std::optional<bool> mouse;  // unset: present in a window, absent headless
  struct ScriptSource {
    bool isFile;
    std::string text;  // the script, or the file holding it
  };
  std::vector<ScriptSource> scripts;  // played in the order given
  std::string screenshot;
  struct DriveMap {
    char letter;  // 'A'..'Z'
    std::string directory;
  };
  std::vector<DriveMap> drives;
  struct PortMap {
    int port;  // 1..3
    std::string destination;
  };
  std::vector<PortMap> printers;
  // The batch render: the design file, the picture file and how it is drawn.
  // Checked by the renderer, which owns their meaning.
  using RenderWords = HostRenderWords;
  std::optional<RenderWords> render;
  // --crs DESIGN.CNF: the design's coordinate reference system.
  std::string crs;
  // --land COLOR, --water COLOR: the design's fills, for a session or a
  // render (whose words get them too); checked by whoever uses them.
  std::string land, water;
  // --proj '+proj=NAME ...': a projection of PROJ's catalogue in place of
  // the design's, for --render and --crs. Checked where it is used.
  std::optional<std::string> proj;
  // --list-projections: the catalogue of PROJ's projections.
  bool listProjections = false;
  std::vector<std::string> programArgs;  // what the program sees

  bool MousePresent() const { return mouse.value_or(!headless); }
  // The command tail the program reads: its words joined by blanks.
  std::string CommandTail() const;
};

// Parses argv (without argv[0]). Returns an empty text, or the error.
std::string ParseHostOptions(const std::vector<std::string>& args, HostOptions& out);

extern const char* const kHostUsage;

}  // namespace klux
