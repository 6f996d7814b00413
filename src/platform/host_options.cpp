// The usage text and the parsing of the host's "--" options.
#include "platform/host_options.h"

#include <cctype>

#include "platform/ascii.h"

namespace klux {

// The text for --help. The option names it lists are the ones ParseHostOptions below recognizes,
// and the key names are the ones ParseKeyScript accepts, so a new option or key name belongs in
// both places.
const char* const kHostUsage =
    "usage: klux [host options] [CGA|MCGA|HGC|EGA|EGAMONO|EGA64|VGA|VIDEO|HELP]\n"
    "\n"
    "host options:\n"
    "  --headless             no window; input comes from the key script\n"
    "  --keys SCRIPT          play a key script (in a window the keyboard follows)\n"
    "  --keys-file FILE       play the key script in FILE (line ends ignored)\n"
    "  --screenshot FILE.png  write the screen when the program ends\n"
    "  --drive X=DIR          map DOS drive X: to a host directory (repeatable)\n"
    "  --lpt N=DEST           printer port N goes to a file, a device or |command\n"
    "  --mouse, --no-mouse    report a mouse present or absent\n"
    "  --land #RRGGBB         fill the world map's land, in a window or headless\n"
    "                         from the start (Ctrl+F on the menu bar changes it)\n"
    "  --water #RRGGBB        fill the globe within the map's limits, the same way\n"
    "  --render DESIGN.CNF --output MAP.png|svg|pdf|tif|gpkg|geojson [--width N]\n"
    "        [--paper screen|white] [--no-georef] [--land #RRGGBB] [--water #RRGGBB]\n"
    "        [--fill-areas] [--skip-missing] [--labels] [--scale-bar [km|mi]]\n"
    "        [--legend] [--title TEXT] [--tissot] [--distortion area|angle|scale]\n"
    "                         draw the design's map into a picture and end; the\n"
    "                         width is in pixels for PNG and TIF (default 2000)\n"
    "                         and in points for SVG and PDF (default 800), 16 to\n"
    "                         20000; TIF is a GeoTIFF, a PNG gets a world file\n"
    "                         and .aux.xml unless --no-georef; GPKG and GEOJSON\n"
    "                         hold the map's lines, symbols and texts; --land\n"
    "                         fills the world map's land, --water the globe\n"
    "                         within the limits, --fill-areas the polygons of\n"
    "                         GIS files in their slot's colour (in GPKG and\n"
    "                         GEOJSON as polygon layers land, water and\n"
    "                         NAME_polygons, valid and cut at 180 degrees in\n"
    "                         GEOJSON); a file the design names that cannot\n"
    "                         be opened stops the render, unless\n"
    "                         --skip-missing draws without it;\n"
    "                         --labels writes the graticule's values where its\n"
    "                         lines meet the frame, --scale-bar adds a bar in\n"
    "                         kilometres or miles, --legend lists the files and\n"
    "                         fills, --title puts TEXT above the map; the page\n"
    "                         grows to hold them;\n"
    "                         --tissot draws Tissot's indicatrices at the\n"
    "                         graticule's intersections (in GPKG and GEOJSON a\n"
    "                         layer tissot with h, k, areal scale and angular\n"
    "                         distortion); --distortion colours a picture's map\n"
    "                         by its areal scale, largest angular distortion or\n"
    "                         larger principal scale, with isolines and a\n"
    "                         colour bar, in place of the fills\n"
    "  --crs DESIGN.CNF       print the design's projection as a PROJ string\n"
    "                         and as WKT2, and end\n"
    "  --proj '+proj=NAME [+lon_0=DEG] [+lat_0=DEG]'\n"
    "                         with --render or --crs: the map in a projection of\n"
    "                         PROJ's catalogue instead of the design's, centred\n"
    "                         on the meridian lon_0; a lat_0 other than 0 turns\n"
    "                         the globe to the oblique aspect; PROJ's further\n"
    "                         parameters (+lat_1=...) may follow\n"
    "  --list-projections     print the catalogue: each projection's PROJ name, a\n"
    "                         tab and its full name, and end\n"
    "                         (in the window, Ctrl+P chooses one of them as the\n"
    "                         design's projection)\n"
    "  --version              print the package's and the program's version, and end\n"
    "  --help                 this text\n"
    "\n"
    "key scripts: characters type themselves; <Enter> <Esc> <Tab> <S-Tab> <Bksp>\n"
    "<Del> <Ins> <Home> <End> <PgUp> <PgDn> <Up> <Down> <Left> <Right> <Space>\n"
    "<F1>..<F10> <Alt> <Alt-X> <Ctrl-X> <Ctrl-Left> <Ctrl-Right> <Ctrl-Up>\n"
    "<Ctrl-Down> <Char N> <lt>; <Click X Y> <Press X Y> <Release X Y> <Move X Y>\n"
    "<Wheel N> (N notches away from the user, negative towards); <Shot FILE>\n"
    "<Cells FILE> <Quit>; <!KEY> and <!KEY N> go to the program's non-blocking\n"
    "key polls.\n";

// Joins programArgs with single blanks and no quoting, so a word that holds a blank cannot be told
// apart from two words. No arguments give "". A blank is added only once the tail is non-empty, so
// {"", "VGA"} gives "VGA" and not " VGA".
std::string HostOptions::CommandTail() const {
  std::string tail;
  for (const auto& a : programArgs) {
    if (!tail.empty()) tail += ' ';
    tail += a;
  }
  return tail;
}

// Each argument that starts with "--" is a host option. Every other argument goes to programArgs
// in its original order, so host options may sit before, between or after the program's words.
// Parsing stops at the first error and returns its message, and `out` keeps whatever was set
// before that point.
std::string ParseHostOptions(const std::vector<std::string>& args, HostOptions& out) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A bare "--" passes this test and has no branch of its own, so it is reported as an unknown
    // host option rather than ending the options.
    if (arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
      out.programArgs.push_back(arg);
      continue;
    }
    // The split is at the first '=', so "--drive=C=MAPS" gives the name "--drive" and the value
    // "C=MAPS". The value may itself hold '='.
    std::string name = arg, value;
    bool hasValue = false;
    if (auto eq = arg.find('='); eq != std::string::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
      hasValue = true;
    }
    // Uses the inline value if there is one. Otherwise it takes the next argument whatever it
    // looks like and advances i so the loop skips it. "--keys --headless" therefore makes
    // "--headless" the script. It fails only when the arguments run out.
    auto needValue = [&]() -> bool {
      if (hasValue) return true;
      if (i + 1 >= args.size()) return false;
      value = args[++i];
      return true;
    };
    // A flag written with a value, such as "--headless=1", matches none of these branches and ends
    // as an unknown host option.
    if (name == "--headless" && !hasValue) {
      out.headless = true;
    } else if (name == "--help" && !hasValue) {
      out.help = true;
    } else if (name == "--version" && !hasValue) {
      out.version = true;
    } else if (name == "--mouse" && !hasValue) {
      out.mouse = true;
    } else if (name == "--no-mouse" && !hasValue) {
      out.mouse = false;
    } else if (name == "--keys" || name == "--keys-file") {
      if (!needValue()) return name + " needs a value";
      out.scripts.push_back({name == "--keys-file", value});
    } else if (name == "--screenshot") {
      if (!needValue() || value.empty()) return "--screenshot needs a file name";
      out.screenshot = value;
    } else if (name == "--drive") {
      if (!needValue()) return "--drive needs X=DIR";
      // Needs a letter, then '=', then at least one more character, so "C=" is refused. A letter
      // given twice is not refused and both maps are kept.
      if (value.size() < 3 || value[1] != '=' || !std::isalpha(static_cast<unsigned char>(value[0])))
        return "--drive needs X=DIR, a drive letter and a directory: " + value;
      out.drives.push_back({AsciiUpper(value[0]), value.substr(2)});
    } else if (name == "--lpt") {
      if (!needValue()) return "--lpt needs N=DEST";
      // Only the digits 1 to 3 pass. "2=|lpr" becomes port 2 with the destination "|lpr".
      if (value.size() < 3 || value[1] != '=' || value[0] < '1' || value[0] > '3')
        return "--lpt needs N=DEST with a port number from 1 to 3: " + value;
      out.printers.push_back({value[0] - '0', value.substr(2)});
    } else if (name == "--no-georef" && !hasValue) {
      // Each render flag creates the render words by itself. For example, "--fill-areas" without
      // "--render" still yields a render whose design is "", left for whoever checks the words.
      if (!out.render) out.render.emplace();
      out.render->noGeoref = true;
    } else if (name == "--fill-areas" && !hasValue) {
      if (!out.render) out.render.emplace();
      out.render->fillAreas = true;
    } else if (name == "--skip-missing" && !hasValue) {
      if (!out.render) out.render.emplace();
      out.render->skipMissing = true;
    } else if ((name == "--labels" || name == "--legend") && !hasValue) {
      if (!out.render) out.render.emplace();
      (name == "--labels" ? out.render->labels : out.render->legend) = true;
    } else if (name == "--scale-bar") {
      // The unit may be left out: only km or mi after it are its value.
      if (!hasValue && i + 1 < args.size() && (args[i + 1] == "km" || args[i + 1] == "mi")) value = args[++i];
      if (!out.render) out.render.emplace();
      // The optional being set, even to "", is what marks the bar as given.
      if (out.render->scaleBar) return "--scale-bar is given twice";
      out.render->scaleBar = value;
    } else if (name == "--tissot" && !hasValue) {
      if (!out.render) out.render.emplace();
      out.render->tissot = true;
    } else if (name == "--list-projections" && !hasValue) {
      out.listProjections = true;
    } else if (name == "--proj") {
      // The empty check comes first, so "--proj=" reports a missing value rather than a repeat.
      if (!needValue() || value.empty()) return "--proj needs a value such as '+proj=wintri'";
      if (out.proj) return "--proj is given twice";
      out.proj = value;
    } else if (name == "--crs") {
      if (!needValue() || value.empty()) return "--crs needs a design file";
      // An empty value can never be stored, so a non-empty crs reliably means it was given before.
      if (!out.crs.empty()) return "--crs is given twice";
      out.crs = value;
    } else if (name == "--land" || name == "--water") {
      if (!needValue()) return name + " needs a value";
      std::string& slot = name == "--land" ? out.land : out.water;
      // Here the repeat check comes before the empty check. "--land=" after a --land reports
      // "given twice".
      if (!slot.empty()) return name + " is given twice";
      if (value.empty()) return name + " needs a value";
      slot = value;
    } else if (name == "--render" || name == "--output" || name == "--width" || name == "--paper" || name == "--title" ||
               name == "--distortion") {
      if (!needValue()) return name + " needs a value";
      if (!out.render) out.render.emplace();
      HostOptions::RenderWords& words = *out.render;
      // The outer condition limits name to these six, so the final fallback is reached only for
      // "--paper". Empty values are refused below, which keeps "non-empty" a reliable sign of a
      // repeat.
      std::string& slot = name == "--render"       ? words.design
                          : name == "--output"     ? words.output
                          : name == "--width"      ? words.width
                          : name == "--title"      ? words.title
                          : name == "--distortion" ? words.distortion
                                                   : words.paper;
      if (!slot.empty()) return name + " is given twice";
      if (value.empty()) return name + " needs a value";
      slot = value;
    } else {
      // The message shows the whole argument, including any "=value".
      return "unknown host option " + arg + " (see klux --help)";
    }
  }
  // The fills are copied only after every argument has been read, so --land and --water may come
  // before or after the render options. For example, "--land #00FF00 --render D.CNF" gives the
  // render land "#00FF00". Without a render they stay on HostOptions alone.
  if (out.render) {
    out.render->land = out.land;
    out.render->water = out.water;
  }
  return {};
}

}  // namespace klux
