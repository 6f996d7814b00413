// The design file's text, written item by item and read back in both layouts, with the errors
// a broken file reports.
#include "designfile/design_file.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

#include "model/float_chars.h"
#include "model/numeric.h"
#include "projection/proj_option.h"
#include "projection/projection_setup.h"

namespace klux {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// Only records 1 to 40 exist in files of the older layout, and each input
// slot has only the first six MWDB flags.
constexpr int kOlderMapTextCount = 40;
constexpr int kOlderMwdbCount = 6;
constexpr int kOlderParamTextCount = 22;

// ---------------------------------------------------------------- writing

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// A text item written so that reading gives the same text back. The layout
// says which form a field is written in; a text that form cannot hold takes
// the other: a plain item ends at a comma and loses leading blanks, a quoted
// one ends at a quote. Texts that neither can hold (a quote together with a
// comma or a leading blank) cannot be typed or read from a file, and lose
// their quotes. The texts the program makes itself keep their forms.
std::string TextItem(std::string_view text, bool quoted) {
  const bool hasQuote = text.find('"') != std::string_view::npos;
  const bool plainReadsBack =
      text.find(',') == std::string_view::npos && (text.empty() || (text[0] != ' ' && text[0] != '"'));
  if (quoted && !hasQuote) return Quoted(text);
  if (plainReadsBack) return std::string(text);
  if (!hasQuote) return Quoted(text);
  std::string unquoted;
  for (char c : text)
    if (c != '"') unquoted += c;
  return Quoted(unquoted);
}

// Text items joined by commas.
std::string TextItems(std::initializer_list<std::string_view> texts) {
  std::string line;
  bool first = true;
  for (std::string_view t : texts) {
    if (!first) line += ',';
    line += TextItem(t, false);
    first = false;
  }
  return line;
}

template <typename Range>
std::string NumberItemsWithCommas(const Range& values, size_t from, size_t to) {
  std::string line;
  for (size_t i = from; i <= to; ++i) {
    if (i != from) line += ',';
    line += DesignIntegerItem(values[i]);
  }
  return line;
}

std::string DoubleItems(std::initializer_list<double> values) {
  std::string line;
  for (double v : values) line += DesignDoubleItem(v);
  return line;
}

std::string IntegerItems(std::initializer_list<int32_t> values) {
  std::string line;
  for (int32_t v : values) line += DesignIntegerItem(v);
  return line;
}

std::string ParamTexts(const MapDesign& d, int from, int to) {
  std::string line;
  for (int i = from; i <= to; ++i) {
    if (i != from) line += ',';
    line += TextItem(d.ParamText[size_t(i)], false);
  }
  return line;
}

std::string StdParallelTexts(const MapDesign& d, int from, int to) {
  std::string line;
  for (int i = from; i <= to; ++i) {
    if (i != from) line += ',';
    line += TextItem(d.StdParallelText[size_t(i)], false);
  }
  return line;
}

// The font's name without its directory: only the last 12 characters are kept.
std::string_view StoredFontName(const std::string& fontFileName) {
  std::string_view name = fontFileName;
  return name.size() > 12 ? name.substr(name.size() - 12) : name;
}

// ---------------------------------------------------------------- reading

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The lines of a text file; CR LF, LF and a lone CR each end a line. A last
// line without an end still counts.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// The value of a number item, or an error number. The item must be a whole
// number in BASIC's form: sign, digits with at most one decimal point, and an
// exponent written with E or D.
int ParseNumber(std::string_view item, double& value) {
  size_t i = 0;
  std::string normal;
  if (i < item.size() && (item[i] == '+' || item[i] == '-')) {
    if (item[i] == '-') normal += '-';
    ++i;
  }
  bool digits = false;
  while (i < item.size() && IsDigit(item[i])) normal += item[i++], digits = true;
  if (i < item.size() && item[i] == '.') {
    normal += item[i++];
    while (i < item.size() && IsDigit(item[i])) normal += item[i++], digits = true;
  }
  if (!digits) return kDesignNotANumber;
  if (i < item.size()) {
    const char e = item[i];
    if (e != 'E' && e != 'e' && e != 'D' && e != 'd') return kDesignNotANumber;
    normal += 'e';
    ++i;
    if (i < item.size() && (item[i] == '+' || item[i] == '-')) normal += item[i++];
    bool expDigits = false;
    while (i < item.size() && IsDigit(item[i])) normal += item[i++], expDigits = true;
    if (!expDigits || i != item.size()) return kDesignNotANumber;
  }
  const DoubleParse parsed = ParseDouble(normal, value);
  if (parsed == DoubleParse::OutOfRange) {
    // Too small rounds to zero (or the nearest tiny value); too large is an
    // overflow, as in BASIC.
    value = std::strtod(normal.c_str(), nullptr);
    return std::isinf(value) ? kDesignNumberOverflow : 0;
  }
  if (parsed != DoubleParse::Ok || !std::isfinite(value)) return kDesignNotANumber;
  return 0;
}

// Reads items one after another, as BASIC's INPUT # does: the line breaks
// only separate items.
class ItemReader {
 public:
  explicit ItemReader(std::string_view text) : lines_(SplitLines(text)) {}

  // The line (from 1) of the item read last, or of the one that could not be
  // read.
  int Line() const { return int(itemLine_) + 1; }

  int Text(std::string& out) {
    itemLine_ = line_;
    if (AtEnd()) return kDesignPastEnd;
    const std::string_view rest = Rest();
    size_t i = 0;
    while (i < rest.size() && rest[i] == ' ') ++i;
    if (i < rest.size() && rest[i] == '"') {
      const size_t close = rest.find('"', i + 1);
      if (close == std::string_view::npos) {
        out.assign(rest.substr(i + 1));
        NextLine();
        return 0;
      }
      out.assign(rest.substr(i + 1, close - i - 1));
      // Whatever stands between the closing quote and the next comma is
      // passed over.
      const size_t comma = rest.find(',', close + 1);
      if (comma == std::string_view::npos) {
        NextLine();
      } else {
        column_ += comma + 1;
      }
      return 0;
    }
    const size_t comma = rest.find(',', i);
    if (comma == std::string_view::npos) {
      out.assign(rest.substr(i));
      NextLine();
    } else {
      out.assign(rest.substr(i, comma - i));
      column_ += comma + 1;
    }
    return 0;
  }

  int Number(double& value) {
    // Blanks and line ends before a number are passed over.
    for (;;) {
      itemLine_ = line_;
      if (AtEnd()) return kDesignPastEnd;
      const std::string_view rest = Rest();
      size_t i = 0;
      while (i < rest.size() && rest[i] == ' ') ++i;
      column_ += i;
      if (i < rest.size()) break;
      NextLine();
    }
    const std::string_view rest = Rest();
    size_t end = 0;
    while (end < rest.size() && rest[end] != ' ' && rest[end] != ',') ++end;
    if (int error = ParseNumber(rest.substr(0, end), value)) return error;
    size_t i = end;
    while (i < rest.size() && rest[i] == ' ') ++i;
    if (i == rest.size()) {
      NextLine();
    } else {
      column_ += i + (rest[i] == ',' ? 1 : 0);
    }
    return 0;
  }

  template <typename Int>
  int Integer(Int& out) {
    double value = 0;
    if (int error = Number(value)) return error;
    const double r = RoundHalfEven(value);
    if (r < double(std::numeric_limits<Int>::min()) || r > double(std::numeric_limits<Int>::max()))
      return kDesignNumberOverflow;
    out = Int(r);
    return 0;
  }

  int Double(double& out) { return Number(out); }

  // True when only blank lines are left.
  bool OnlyBlanksLeft() const {
    for (size_t l = line_; l < lines_.size(); ++l) {
      const std::string_view rest = l == line_ ? lines_[l].substr(column_) : lines_[l];
      if (rest.find_first_not_of(' ') != std::string_view::npos) return false;
    }
    return true;
  }

  // True when the next item, past blanks and line ends, begins with a letter:
  // a heading, not a number or a quoted text.
  bool NextIsWord() const {
    for (size_t l = line_; l < lines_.size(); ++l) {
      const std::string_view rest = l == line_ ? lines_[l].substr(column_) : lines_[l];
      const size_t at = rest.find_first_not_of(' ');
      if (at == std::string_view::npos) continue;
      const char c = rest[at];
      return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    }
    return false;
  }

  // A value the older layout kept in single precision.
  int Single(double& out) {
    double value = 0;
    if (int error = Number(value)) return error;
    if (std::fabs(value) > double(FLT_MAX)) return kDesignNumberOverflow;
    out = double(float(value));
    return 0;
  }

 private:
  bool AtEnd() const { return line_ >= lines_.size(); }
  std::string_view Rest() const { return lines_[line_].substr(column_); }
  void NextLine() {
    ++line_;
    column_ = 0;
  }

  std::vector<std::string_view> lines_;
  size_t line_ = 0;
  size_t column_ = 0;
  size_t itemLine_ = 0;
};

// Stops the reading at the first item that fails.
#define READ(call)                      \
  do {                                  \
    if (int error_ = (call)) return error_; \
  } while (0)

// The layer marks of GIS files follow the last item of the 1.30 layout, so
// that files without them, and readers that stop at that item, are still
// served. Layer names are kept in quotes with "%", quotes, commas and
// control characters written as "%XX".
constexpr std::string_view kGisLayersHeading = "GIS layers";
constexpr int kMaxHiddenLayers = 100000;

std::string EscapedLayerName(std::string_view name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 32 || u == 127 || c == '%' || c == '"' || c == ',') {
      out += '%';
      out += kHex[u >> 4];
      out += kHex[u & 15];
    } else {
      out += c;
    }
  }
  return out;
}

std::string UnescapedLayerName(std::string_view text) {
  auto hex = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
      out += char(hex(text[i + 1]) * 16 + hex(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The host names of boundary files that have aliases follow, under their
// own heading: per slot a line " slot ," and the quoted name, escaped as the
// layer names are.
constexpr std::string_view kHostNamesHeading = "Host names";

// What the host pictures fill follows under its own heading: one line of
// the land's and the water's colours ("#rrggbb", or "" for none) and 1 when
// the polygons of GIS files are filled.
constexpr std::string_view kFillsHeading = "Fills";

int ReadFills(ItemReader& in, MapDesign& d) {
  std::string land, water;
  int32_t areas = 0;
  if (int error = in.Text(land)) return error;
  if (int error = in.Text(water)) return error;
  if (int error = in.Integer(areas)) return error;
  d.Fills.Land = ParseHexColor(land);
  d.Fills.Water = ParseHexColor(water);
  // "" is no fill; anything else must be a colour.
  if ((!land.empty() && !d.Fills.Land) || (!water.empty() && !d.Fills.Water)) return kDesignBadValue;
  d.Fills.GisAreas = areas != 0;
  return 0;
}

// What the host pictures add around the map follows under its own heading:
// one line of the scale bar's unit ("km", "mi", or "" for none), 1 for the
// graticule's labels, 1 for the legend, and the title, quoted and escaped as
// the layer names are.
constexpr std::string_view kPagePartsHeading = "Page parts";

int ReadPageParts(ItemReader& in, MapDesign& d) {
  std::string unit, title;
  int32_t labels = 0, legend = 0;
  if (int error = in.Text(unit)) return error;
  if (int error = in.Integer(labels)) return error;
  if (int error = in.Integer(legend)) return error;
  if (int error = in.Text(title)) return error;
  PageParts& parts = d.Parts;
  parts.ScaleBar = unit == "km" ? ScaleBarUnit::Kilometres : unit == "mi" ? ScaleBarUnit::Miles : ScaleBarUnit::None;
  parts.Labels = labels != 0;
  parts.Legend = legend != 0;
  parts.Title = UnescapedLayerName(title);
  return 0;
}

// A projection of PROJ's catalogue chosen in place of the thirteen follows
// under its own heading: one line of its name and PROJ's further parameters,
// quoted and escaped as the layer names are, then its central meridian and
// centre latitude.
constexpr std::string_view kCatalogueHeading = "PROJ projection";

int ReadCatalogueChoice(ItemReader& in, MapDesign& d) {
  std::string name, parameters;
  double meridian = 0, latitude = 0;
  if (int error = in.Text(name)) return error;
  if (int error = in.Text(parameters)) return error;
  if (int error = in.Double(meridian)) return error;
  if (int error = in.Double(latitude)) return error;
  // Held to what --proj takes, so that no file hands PROJ what the command
  // line may not.
  CatalogueChoice choice;
  const std::string params = UnescapedLayerName(parameters);
  if (!ParseProjOption("+proj=" + UnescapedLayerName(name) + (params.empty() ? "" : " " + params), choice).empty() ||
      choice.Parameters != params || !(std::fabs(meridian) <= 180) || !(std::fabs(latitude) <= 90))
    return kDesignNumberOverflow;
  choice.CentralMeridian = meridian;
  choice.CentreLatitude = latitude;
  d.Catalogue = choice;
  return 0;
}

int ReadGisLayerMarks(ItemReader& in, MapDesign& d) {
  int32_t slotNumber = 0, count = 0;
  if (int error = in.Integer(slotNumber)) return error;
  if (int error = in.Integer(count)) return error;
  if (slotNumber < 1 || slotNumber > kInputSlotCount || count < 0 || count > kMaxHiddenLayers)
    return kDesignNumberOverflow;
  std::vector<std::string>& hidden = d.InputFiles[size_t(slotNumber)].HiddenLayers;
  hidden.clear();
  for (int32_t i = 0; i < count; ++i) {
    std::string name;
    if (int error = in.Text(name)) return error;
    hidden.push_back(UnescapedLayerName(name));
  }
  return 0;
}

int ReadHostName(ItemReader& in, MapDesign& d) {
  int32_t slotNumber = 0;
  if (int error = in.Integer(slotNumber)) return error;
  if (slotNumber < 1 || slotNumber > kInputSlotCount) return kDesignNumberOverflow;
  std::string name;
  if (int error = in.Text(name)) return error;
  d.InputFiles[size_t(slotNumber)].HostName = UnescapedLayerName(name);
  return 0;
}

bool UsesGisLayers(const MapDesign& d) {
  for (int s = 1; s <= kInputSlotCount; ++s)
    if (!d.InputFiles[size_t(s)].HiddenLayers.empty()) return true;
  return false;
}

void WriteGisLayers(const MapDesign& d, std::vector<std::string>& lines) {
  for (int s = 1; s <= kInputSlotCount; ++s) {
    const std::vector<std::string>& hidden = d.InputFiles[size_t(s)].HiddenLayers;
    if (hidden.empty()) continue;
    lines.push_back(DesignIntegerItem(s) + "," + DesignIntegerItem(int32_t(hidden.size())));
    for (const std::string& name : hidden) lines.push_back(Quoted(EscapedLayerName(name)));
  }
}

void ClearGisLayers(MapDesign& d) {
  for (auto& slot : d.InputFiles) slot.HiddenLayers.clear();
}

bool UsesHostNames(const MapDesign& d) {
  for (int s = 1; s <= kInputSlotCount; ++s)
    if (!d.InputFiles[size_t(s)].HostName.empty()) return true;
  return false;
}

void WriteHostNames(const MapDesign& d, std::vector<std::string>& lines) {
  for (int s = 1; s <= kInputSlotCount; ++s) {
    const std::string& name = d.InputFiles[size_t(s)].HostName;
    if (!name.empty()) lines.push_back(DesignIntegerItem(s) + "," + Quoted(EscapedLayerName(name)));
  }
}

void ClearHostNames(MapDesign& d) {
  for (auto& slot : d.InputFiles) slot.HostName.clear();
}

bool UsesFills(const MapDesign& d) { return d.Fills.Any(); }

void WriteFills(const MapDesign& d, std::vector<std::string>& lines) {
  const MapFills& f = d.Fills;
  lines.push_back(Quoted(f.Land ? HexColorText(*f.Land) : "") + "," + Quoted(f.Water ? HexColorText(*f.Water) : "") +
                  "," + DesignIntegerItem(f.GisAreas ? 1 : 0));
}

void ClearFills(MapDesign& d) { d.Fills = MapFills{}; }

bool UsesPageParts(const MapDesign& d) { return d.Parts.Any(); }

void WritePageParts(const MapDesign& d, std::vector<std::string>& lines) {
  const PageParts& parts = d.Parts;
  const char* unit = parts.ScaleBar == ScaleBarUnit::Kilometres ? "km"
                     : parts.ScaleBar == ScaleBarUnit::Miles    ? "mi"
                                                                : "";
  lines.push_back(Quoted(unit) + "," + DesignIntegerItem(parts.Labels ? 1 : 0) + "," +
                  DesignIntegerItem(parts.Legend ? 1 : 0) + "," + Quoted(EscapedLayerName(parts.Title)));
}

void ClearPageParts(MapDesign& d) { d.Parts = PageParts{}; }

bool UsesCatalogue(const MapDesign& d) { return d.Catalogue.Chosen(); }

void WriteCatalogueChoice(const MapDesign& d, std::vector<std::string>& lines) {
  const CatalogueChoice& c = d.Catalogue;
  lines.push_back(Quoted(EscapedLayerName(c.Name)) + "," + Quoted(EscapedLayerName(c.Parameters)) + "," +
                  DesignDoubleItem(c.CentralMeridian) + DesignDoubleItem(c.CentreLatitude));
}

void ClearCatalogue(MapDesign& d) { d.Catalogue = CatalogueChoice{}; }

// The host sections: what this build keeps after the last item of the 1.30
// layout, each under its heading, in the order they came into the program.
// A new section goes at the end of the table, never between: the writer
// puts the newest first (see HostSectionsNewestFirst), and the tests hold
// every section of the table to that (design_sections_test.cpp).
// A section's entries are numbers and quoted texts, never a bare word: a
// word is the next heading, and a build that does not know a section
// passes over its entries to it.
struct HostSection {
  std::string_view Heading;
  bool (*Used)(const MapDesign&);
  void (*Write)(const MapDesign&, std::vector<std::string>&);  // the entries
  int (*ReadEntry)(ItemReader&, MapDesign&);
  void (*Clear)(MapDesign&);
};

constexpr HostSection kHostSections[] = {
    {kGisLayersHeading, UsesGisLayers, WriteGisLayers, ReadGisLayerMarks, ClearGisLayers},
    {kHostNamesHeading, UsesHostNames, WriteHostNames, ReadHostName, ClearHostNames},
    {kFillsHeading, UsesFills, WriteFills, ReadFills, ClearFills},
    {kPagePartsHeading, UsesPageParts, WritePageParts, ReadPageParts, ClearPageParts},
    {kCatalogueHeading, UsesCatalogue, WriteCatalogueChoice, ReadCatalogueChoice, ClearCatalogue},
};

const HostSection* FindHostSection(std::string_view heading) {
  for (const HostSection& section : kHostSections)
    if (section.Heading == heading) return &section;
  return nullptr;
}

// The sections after the last item of the 1.30 layout, in any order: each
// runs until the next heading. A section this build does not know (a later
// build's) is passed over to the next heading; so is whatever a file of
// before the sections held after its last item, as it always was.
int ReadSections(ItemReader& in, MapDesign& d) {
  for (const HostSection& section : kHostSections) section.Clear(d);
  const HostSection* section = nullptr;
  bool first = true;
  while (!in.OnlyBlanksLeft()) {
    if (first || in.NextIsWord()) {
      std::string heading;
      if (int error = in.Text(heading)) return error;
      section = FindHostSection(heading);
      first = false;
    } else if (section) {
      if (int error = section->ReadEntry(in, d)) return error;
    } else {
      std::string passedOver;
      if (int error = in.Text(passedOver)) return error;
    }
  }
  return 0;
}

void WriteSections(const MapDesign& d, std::vector<std::string>& lines) {
  for (auto section = std::rbegin(kHostSections); section != std::rend(kHostSections); ++section) {
    if (!section->Used(d)) continue;
    lines.emplace_back(section->Heading);
    section->Write(d, lines);
  }
}

// The projection and graticule items that open the file; the first line
// tells the layout.
int ReadProjectionItems(ItemReader& in, MapDesign& d, bool& currentLayout) {
  std::string ignored;
  READ(in.Text(d.ProjectionTitle));
  currentLayout = d.ProjectionTitle == kDesignFileVersionLine;
  if (currentLayout) READ(in.Text(d.ProjectionTitle));
  READ(in.Integer(d.Projection));
  d.Projection = NormalizeProjectionCode(d.Projection);
  READ(in.Text(ignored));
  READ(in.Text(d.GraticuleTitle));
  READ(in.Integer(d.GraticuleType));
  READ(currentLayout ? in.Double(d.SizeFactor) : in.Single(d.SizeFactor));
  READ(in.Double(d.ConeN));
  READ(in.Double(d.AlbersC));
  READ(in.Double(d.ConeRho0));
  READ(in.Double(d.LambertF));
  READ(in.Double(d.EquidistantG));
  READ(in.Integer(d.InputFileCount));
  return 0;
}

int ReadInputSlot(ItemReader& in, InputFileSlot& slot, bool currentLayout) {
  READ(in.Text(slot.Name));
  READ(in.Text(slot.SymbolSize));
  READ(in.Integer(slot.SymbolType));
  READ(in.Integer(slot.Color));
  READ(in.Integer(slot.MwdbMask));
  const int mwdbCount = currentLayout ? int(slot.MwdbFeatures.size()) : kOlderMwdbCount;
  for (int i = 0; i < mwdbCount; ++i) READ(in.Integer(slot.MwdbFeatures[size_t(i)]));
  if (currentLayout) {
    for (size_t i = 1; i < slot.WdbFeatures.size(); ++i) READ(in.Integer(slot.WdbFeatures[i]));
    for (size_t i = 1; i < slot.DlgFeatures.size(); ++i) READ(in.Integer(slot.DlgFeatures[i]));
  }
  READ(in.Text(slot.OutputName));
  return 0;
}

int ReadOutputNamesAndPrinter(ItemReader& in, MapDesign& d) {
  READ(in.Text(d.ConfigFileName));
  READ(in.Text(d.CgmFileName));
  READ(in.Text(d.PcxFileName));
  READ(in.Text(d.PicFileName));
  READ(in.Text(d.GridFileName));
  READ(in.Text(d.GridFileName2));
  READ(in.Integer(d.PrinterType));
  READ(in.Integer(d.PrinterPort));
  return 0;
}

// The parameter entries as typed, and the limits and labels made of them.
int ReadLimits(ItemReader& in, MapDesign& d, bool currentLayout) {
  const int paramCount = currentLayout ? kParamTextCount : kOlderParamTextCount;
  for (int i = 1; i <= paramCount; ++i) READ(in.Text(d.ParamText[size_t(i)]));
  for (int i = 1; i <= kStdParallelTextCount; ++i) READ(in.Text(d.StdParallelText[size_t(i)]));
  READ(in.Text(d.NorthLabel));
  READ(in.Text(d.SouthLabel));
  READ(in.Text(d.StdNorthLabel));
  READ(in.Text(d.StdSouthLabel));
  READ(in.Double(d.StdNorth));
  READ(in.Double(d.StdSouth));
  READ(in.Double(d.StdCos));
  READ(in.Double(d.North));
  READ(in.Double(d.South));
  READ(in.Double(d.LatSpacing));
  READ(in.Integer(d.LatIntervals));
  READ(in.Double(d.EastRel));
  READ(in.Double(d.WestRel));
  READ(in.Double(d.LonSpacing));
  READ(in.Integer(d.LonIntervals));
  READ(in.Text(d.CenterLatLabel));
  READ(in.Text(d.CenterLonLabel));
  READ(in.Double(d.CenterLat));
  READ(in.Double(d.CenterLon));
  READ(in.Double(d.CentralMeridianRel));
  READ(in.Double(d.East));
  READ(in.Double(d.West));
  READ(in.Text(d.LatSpacingLabel));
  READ(in.Text(d.LonSpacingLabel));
  READ(in.Text(d.WestLabel));
  READ(in.Text(d.EastLabel));
  return 0;
}

// The limits in whole seconds and the range fields; the older layout stores
// none of them, and its seconds follow from the limits in degrees.
int ReadLimitSeconds(ItemReader& in, MapDesign& d, bool currentLayout) {
  if (currentLayout) {
    READ(in.Integer(d.NorthSec));
    READ(in.Integer(d.SouthSec));
    READ(in.Integer(d.LatSpacingSec));
    READ(in.Integer(d.EastRelSec));
    READ(in.Integer(d.WestRelSec));
    READ(in.Integer(d.LonSpacingSec));
    READ(in.Integer(d.EastSec));
    READ(in.Integer(d.WestSec));
    READ(in.Double(d.RangeRadiusSq));
    READ(in.Integer(d.RangeSec));
    READ(in.Double(d.PerspectiveP));
  } else {
    d.NorthSec = nint(3600.0 * d.North);
    d.SouthSec = nint(3600.0 * d.South);
    d.LatSpacingSec = nint(3600.0 * d.LatSpacing);
    d.EastRelSec = nint(3600.0 * d.EastRel);
    d.WestRelSec = nint(3600.0 * d.WestRel);
    d.LonSpacingSec = nint(3600.0 * d.LonSpacing);
    d.EastSec = nint(3600.0 * d.East);
    d.WestSec = nint(3600.0 * d.West);
  }
  return 0;
}

// The map's extent in projected units and its mapping onto the screen.
int ReadMapArea(ItemReader& in, MapDesign& d, bool currentLayout) {
  READ(in.Double(d.XMax));
  READ(in.Double(d.XMin));
  READ(in.Double(d.YMax));
  READ(in.Double(d.YMin));
  // The older layout stores no range fields. Before any azimuthal design has
  // set them they are 0, and an azimuthal design recalled with them would
  // draw nothing but its circle: they follow from the circle's radius.
  if (!currentLayout && d.RangeRadiusSq == 0.0) RangeFromMapRadius(d);
  READ(in.Double(d.ScreenX0));
  READ(in.Double(d.ScreenXScale));
  READ(in.Double(d.ScreenY0));
  READ(in.Double(d.ScreenYScale));
  return 0;
}

int ReadFontFileName(ItemReader& in, MapDesign& d) {
  READ(in.Text(d.FontFileName));
  const std::string_view font = d.FontFileName;
  if (font.empty() || font.substr(0, 4) == "COUR") {
    d.FontFace = 1;
  } else if (font.substr(0, 4) == "HELV") {
    d.FontFace = 2;
  }
  return 0;
}

int ReadMapText(ItemReader& in, MapText& text) {
  READ(in.Text(text.Text));
  READ(in.Integer(text.Size));
  READ(in.Integer(text.Color));
  READ(in.Integer(text.Angle));
  READ(in.Integer(text.Left));
  READ(in.Integer(text.CenterX));
  READ(in.Integer(text.Bottom));
  READ(in.Integer(text.CenterY));
  READ(in.Integer(text.CharWidth));
  READ(in.Integer(text.PixelHeight));
  READ(in.Integer(text.PicFont));
  return 0;
}

int ReadDesign(ItemReader& in, MapDesign& d, bool& currentLayout) {
  READ(ReadProjectionItems(in, d, currentLayout));
  for (int s = 1; s <= kInputSlotCount; ++s) READ(ReadInputSlot(in, d.InputFiles[size_t(s)], currentLayout));
  READ(ReadOutputNamesAndPrinter(in, d));
  READ(ReadLimits(in, d, currentLayout));
  READ(ReadLimitSeconds(in, d, currentLayout));
  READ(ReadMapArea(in, d, currentLayout));
  READ(ReadFontFileName(in, d));

  const int textCount = currentLayout ? kMapTextCount : kOlderMapTextCount;
  for (int t = 1; t <= textCount; ++t) READ(ReadMapText(in, d.Texts[size_t(t)]));
  for (int t = textCount + 1; t <= kMapTextCount; ++t) d.Texts[size_t(t)] = MapText{};

  for (int m = 1; m <= 4; ++m) READ(in.Integer(d.MenuChoices[size_t(m)]));
  return ReadSections(in, d);
}

#undef READ

}  // namespace

std::string DesignIntegerItem(int32_t value) {
  return (value < 0 ? "" : " ") + std::to_string(value) + " ";
}

std::string DesignDoubleItem(double value) {
  // A value no item can express is written as the nearest one that can.
  if (std::isnan(value)) value = 0.0;
  if (std::isinf(value)) value = std::copysign(DBL_MAX, value);

  // The shortest digits that read back to the same double, as d.ddd E exp.
  const std::string shortest = ShortestScientific(std::fabs(value));
  const std::string_view sci(shortest);
  const size_t ePos = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, ePos))
    if (c != '.') digits += c;
  const int exponent = std::atoi(std::string(sci.substr(ePos + 1)).c_str());

  std::string text;
  if (exponent >= -5 && exponent < 16) {
    if (exponent >= 0) {
      const size_t whole = size_t(exponent) + 1;
      if (digits.size() < whole) digits.append(whole - digits.size(), '0');
      const std::string fraction = digits.substr(whole);
      text = digits.substr(0, whole) + "." + (fraction.empty() ? "0" : fraction);
    } else {
      text = "0." + std::string(size_t(-exponent - 1), '0') + digits;
    }
  } else {
    const std::string fraction = digits.substr(1);
    char exponentText[16];
    std::snprintf(exponentText, sizeof exponentText, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    text = digits.substr(0, 1) + "." + (fraction.empty() ? "0" : fraction) + exponentText;
  }
  return (std::signbit(value) ? "-" : " ") + text + " ";
}

std::vector<std::string_view> HostSectionHeadings() {
  std::vector<std::string_view> headings;
  for (const HostSection& section : kHostSections) headings.push_back(section.Heading);
  return headings;
}

std::string WriteDesignText(const MapDesign& d) {
  std::vector<std::string> lines;
  lines.reserve(486);
  lines.emplace_back(kDesignFileVersionLine);
  lines.push_back(TextItem(d.ProjectionTitle, false));
  lines.push_back(DesignIntegerItem(d.Projection));
  lines.emplace_back();
  lines.push_back(TextItem(d.GraticuleTitle, true));
  lines.push_back(DesignIntegerItem(d.GraticuleType));
  lines.push_back(DesignDoubleItem(d.SizeFactor));
  lines.push_back(DoubleItems({d.ConeN, d.AlbersC, d.ConeRho0, d.LambertF, d.EquidistantG}));
  lines.push_back(DesignIntegerItem(d.InputFileCount));
  for (int s = 1; s <= kInputSlotCount; ++s) {
    const InputFileSlot& slot = d.InputFiles[size_t(s)];
    lines.push_back(TextItems({slot.Name, slot.SymbolSize}) + "," + DesignIntegerItem(slot.SymbolType) +
                    DesignIntegerItem(slot.Color) + "," + DesignIntegerItem(slot.MwdbMask));
    lines.push_back(NumberItemsWithCommas(slot.MwdbFeatures, 0, slot.MwdbFeatures.size() - 1));
    lines.push_back(NumberItemsWithCommas(slot.WdbFeatures, 1, slot.WdbFeatures.size() - 1));
    lines.push_back(NumberItemsWithCommas(slot.DlgFeatures, 1, slot.DlgFeatures.size() - 1));
    lines.push_back(TextItem(slot.OutputName, false));
  }
  lines.push_back(TextItems(
      {d.ConfigFileName, d.CgmFileName, d.PcxFileName, d.PicFileName, d.GridFileName, d.GridFileName2}));
  lines.push_back(DesignIntegerItem(d.PrinterType));
  lines.push_back(DesignIntegerItem(d.PrinterPort));
  lines.push_back(ParamTexts(d, 1, 4));
  lines.push_back(ParamTexts(d, 5, 8));
  lines.push_back(ParamTexts(d, 9, 11));
  lines.push_back(ParamTexts(d, 12, 15));
  lines.push_back(ParamTexts(d, 16, 19));
  lines.push_back(ParamTexts(d, 20, 22));
  lines.push_back(ParamTexts(d, 23, 26));
  lines.push_back(ParamTexts(d, 27, 30));
  lines.push_back(ParamTexts(d, 31, 33));
  lines.push_back(ParamTexts(d, 34, 34));
  lines.push_back(StdParallelTexts(d, 1, 4));
  lines.push_back(StdParallelTexts(d, 5, 8));
  lines.push_back(TextItems({d.NorthLabel, d.SouthLabel}));
  lines.push_back(TextItems({d.StdNorthLabel, d.StdSouthLabel}));
  lines.push_back(DoubleItems({d.StdNorth, d.StdSouth, d.StdCos}));
  lines.push_back(DoubleItems({d.North, d.South, d.LatSpacing}) + DesignIntegerItem(d.LatIntervals));
  lines.push_back(DoubleItems({d.EastRel, d.WestRel, d.LonSpacing}) + DesignIntegerItem(d.LonIntervals));
  lines.push_back(TextItems({d.CenterLatLabel, d.CenterLonLabel}));
  lines.push_back(DoubleItems({d.CenterLat, d.CenterLon, d.CentralMeridianRel}));
  lines.push_back(DoubleItems({d.East, d.West}));
  lines.push_back(TextItems({d.LatSpacingLabel, d.LonSpacingLabel, d.WestLabel, d.EastLabel}));
  lines.push_back(IntegerItems({d.NorthSec, d.SouthSec, d.LatSpacingSec}));
  lines.push_back(IntegerItems({d.EastRelSec, d.WestRelSec, d.LonSpacingSec}));
  lines.push_back(IntegerItems({d.EastSec, d.WestSec}));
  lines.push_back(DesignDoubleItem(d.RangeRadiusSq) + DesignIntegerItem(d.RangeSec) +
                  DesignDoubleItem(d.PerspectiveP));
  lines.push_back(DoubleItems({d.XMax, d.XMin, d.YMax, d.YMin}));
  lines.push_back(DoubleItems({d.ScreenX0, d.ScreenXScale, d.ScreenY0, d.ScreenYScale}));
  lines.push_back(TextItem(StoredFontName(d.FontFileName), false));
  for (int t = 1; t <= kMapTextCount; ++t) {
    const MapText& text = d.Texts[size_t(t)];
    lines.push_back(TextItem(text.Text, true));
    lines.push_back(IntegerItems({text.Size, text.Color, text.Angle}));
    lines.push_back(IntegerItems({text.Left, text.CenterX, text.Bottom, text.CenterY}));
    lines.push_back(IntegerItems({text.CharWidth, text.PixelHeight, text.PicFont}));
  }
  lines.push_back(IntegerItems({d.MenuChoices[1], d.MenuChoices[2], d.MenuChoices[3], d.MenuChoices[4]}));
  WriteSections(d, lines);

  std::string out;
  for (const std::string& line : lines) {
    out += line;
    out += kLineEnd;
  }
  return out;
}

DesignReadResult ReadDesignText(std::string_view text, MapDesign& design) {
  MapDesign copy = design;
  ItemReader in(text);
  DesignReadResult result;
  result.Error = ReadDesign(in, copy, result.CurrentLayout);
  result.Line = in.Line();
  if (result.Ok()) {
    NorthernMirroredParallel(copy);
    design = std::move(copy);
  }
  return result;
}

}  // namespace klux
