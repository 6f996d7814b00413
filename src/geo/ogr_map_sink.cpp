// What the map draws, as features written through OGR: a GeoPackage in the
// design's projected coordinates, or GeoJSON in longitude/latitude.
#include <cpl_conv.h>
#include <cpl_string.h>
#include <gdal.h>
#include <ogr_api.h>
#include <ogr_geometry.h>
#include <ogr_srs_api.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <span>
#include <vector>

#include "geo/area_geometry.h"
#include "geo/checked_files.h"
#include "geo/geo_writers.h"
#include "geo/ogr_tissot.h"
#include "gis/gdal_errors.h"
#include "model/plot_style.h"
#include "platform/cp437.h"
#include "platform/dos/dos_errors.h"
#include "projection/design_crs.h"
#include "projection/project_point.h"
#include "render/paper_colors.h"

namespace klux {
namespace {

constexpr const char* kGraticuleLayer = "graticule";
constexpr const char* kPointLayer = "points";
constexpr const char* kLabelsLayer = "labels";
constexpr const char* kLandLayer = "land";
constexpr const char* kWaterLayer = "water";
// What a boundary file's polygon layer adds to the name of its line layer.
constexpr const char* kAreasSuffix = "_polygons";
// The decimals GeoJSON's coordinates are written with (RFC 7946's GDAL
// default, said here so that the areas are snapped to the same grid).
constexpr int kGeoJsonDecimals = 7;

std::string HexColor(Rgb c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
  return text;
}

// The file's name without its drive and directory.
std::string BaseName(const std::string& dosName) {
  const size_t cut = dosName.find_last_of("\\:/");
  return cut == std::string::npos ? dosName : dosName.substr(cut + 1);
}

std::string AsciiLowerCase(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return text;
}

// The text with every byte that is not part of valid UTF-8 made "_": both
// formats hold names as UTF-8, and a host's file name may be any bytes.
std::string ValidUtf8(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    bool ok = length > 0 && i + length <= text.size() && !(length == 2 && c < 0xC2);
    for (size_t k = 1; ok && k < length; ++k) ok = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
    if (ok && length == 3) {
      const auto c1 = static_cast<unsigned char>(text[i + 1]);
      ok = !(c == 0xE0 && c1 < 0xA0) && !(c == 0xED && c1 >= 0xA0);  // overlong, surrogates
    }
    if (ok && length == 4) {
      const auto c1 = static_cast<unsigned char>(text[i + 1]);
      ok = !(c == 0xF0 && c1 < 0x90) && !(c == 0xF4 && c1 >= 0x90) && c <= 0xF4;
    }
    if (!ok) {
      out += '_';
      ++i;
      continue;
    }
    out.append(text, i, length);
    i += length;
  }
  return out;
}

// A layer name as the format takes it. GDAL refuses a GeoPackage table
// whose name begins with "-", or with "gpkg", which the standard keeps for
// its own tables.
std::string SafeLayerName(const std::string& name, bool geoPackage) {
  std::string safe = ValidUtf8(name);
  if (safe.empty()) safe = "file";
  if (geoPackage && (safe[0] == '-' || AsciiLowerCase(safe.substr(0, 4)) == "gpkg")) safe.insert(0, "_");
  return safe;
}

// The definition GDAL's GeoPackage driver stores for a reference system:
// GDAL's WKT1 of it, "" if GDAL has none. Writing it looks the datum's name
// up in PROJ's database, so a design exported again (the window's Ctrl+S, a
// benchmark) takes the text it got the first time, as CrsWkt keeps the WKT2.
std::string StoredDefinition(OGRSpatialReferenceH srs, const std::string& wkt2) {
  static std::mutex mutex;
  static std::map<std::string, std::string> known;
  std::lock_guard<std::mutex> lock(mutex);
  if (auto found = known.find(wkt2); found != known.end()) return found->second;
  char* text = nullptr;
  const char* const options[] = {"FORMAT=WKT1_GDAL", nullptr};
  std::string wkt1;
  if (OSRExportToWktEx(srs, &text, options) == OGRERR_NONE && text) wkt1 = text;
  CPLFree(text);
  if (!wkt1.empty() && known.size() < 64) known[wkt2] = wkt1;
  return wkt1;
}

class OgrMapSink : public GeoVectorSink {
 public:
  OgrMapSink(const GeoVectorRequest& request) : request_(request), colors_(PaperScheme::Screen) {
    usedSources_.insert(kLabelsLayer);
  }
  ~OgrMapSink() override {
    DropLineFeatures();
    for (auto& [layer, feature] : held_) OGR_F_Destroy(feature);
    if (dataset_) GDALClose(dataset_);
    if (toLonLat_) OCTDestroyCoordinateTransformation(toLonLat_);
    if (toMap_) OCTDestroyCoordinateTransformation(toMap_);
    if (sphere_) OSRRelease(sphere_);
    if (lonLat_) OSRRelease(lonLat_);
    if (srs_) OSRRelease(srs_);
  }

  bool Open(std::string& error) {
    RegisterGdalDrivers();
    GdalErrorCapture errors;
    GDALDriverH driver = GDALGetDriverByName(request_.GeoJson ? "GeoJSON" : "GPKG");
    if (!driver) {
      error = "GDAL has no driver for the file";
      return false;
    }
    srs_ = OSRNewSpatialReference(nullptr);
    if (OSRSetFromUserInput(srs_, request_.Wkt.c_str()) != OGRERR_NONE) {
      error = Reason("GDAL does not take the design's reference system");
      return false;
    }
    OSRSetAxisMappingStrategy(srs_, OAMS_TRADITIONAL_GIS_ORDER);
    if (request_.GeoJson) {
      // RFC 7946: longitude and latitude on WGS 84, which the map's sphere
      // stands for.
      lonLat_ = OSRNewSpatialReference(nullptr);
      OSRSetWellKnownGeogCS(lonLat_, "WGS84");
      OSRSetAxisMappingStrategy(lonLat_, OAMS_TRADITIONAL_GIS_ORDER);
      toLonLat_ = OCTNewCoordinateTransformation(srs_, lonLat_);
      if (!toLonLat_) {
        error = Reason("PROJ cannot take the design's coordinates to longitude and latitude");
        return false;
      }
      centralMeridian_ = CentralMeridianDegrees(*request_.Design);
      centralX_ = ProjectedCentralX();
    } else if (request_.LonLatPoints) {
      // The points come as longitude and latitude on the design's sphere:
      // PROJ projects them, so that its inverse takes every vertex back.
      sphere_ = OSRCloneGeogCS(srs_);
      if (sphere_) OSRSetAxisMappingStrategy(sphere_, OAMS_TRADITIONAL_GIS_ORDER);
      toMap_ = sphere_ ? OCTNewCoordinateTransformation(sphere_, srs_) : nullptr;
      if (!toMap_) {
        error = errors.Reason("PROJ cannot take longitude and latitude to the design's coordinates");
        return false;
      }
    }
    // The drivers make the file themselves (GeoJSON's will not write over
    // one).
    unlink(request_.Path.c_str());
    // The file is new and takes its name only when complete (the caller
    // flushes it to disk then): SQLite's own journal and syncs would guard
    // nothing.
    CPLSetThreadLocalConfigOption("OGR_SQLITE_SYNCHRONOUS", "OFF");
    CPLSetThreadLocalConfigOption("OGR_SQLITE_JOURNAL", "OFF");
    dataset_ = GDALCreate(driver, CheckedPath(request_.Path).c_str(), 0, 0, 0, GDT_Unknown, nullptr);
    CPLSetThreadLocalConfigOption("OGR_SQLITE_SYNCHRONOUS", nullptr);
    CPLSetThreadLocalConfigOption("OGR_SQLITE_JOURNAL", nullptr);
    if (!dataset_) {
      error = Reason("GDAL cannot create the file");
      return false;
    }
    if (!request_.GeoJson) {
      GDALDatasetStartTransaction(dataset_, FALSE);
      RegisterSrs();
    }
    // GeoJSON's one collection, even for a map of nothing; a GeoPackage's
    // layers come with what they hold.
    if (request_.GeoJson) SingleLayer();
    if (!failure_.empty()) error = failure_;
    return failure_.empty();
  }

  bool StartFile(const MapLayer& layer) override {
    EndLine();
    color_ = HexColor(colors_.Ink(layer.ScreenColor));
    if (layer.IsGraticule()) {
      source_ = kGraticuleLayer;
    } else {
      source_ = SourceOfSlot(layer.Slot);
    }
    // A line layer for every boundary file and graticule drawn as lines,
    // even when none of its lines falls on the map; what is drawn as
    // symbols goes into the point layer.
    lines_ = layer.PlotStyle == kStyleLine ? LineLayer() : nullptr;
    return true;
  }

  void Move(MapPoint point) override {
    EndLine();
    lineClass_ = point.FeatureClass;
    Add(point);
  }
  void Draw(MapPoint point) override {
    if (line_.empty()) lineClass_ = point.FeatureClass;
    Add(point);
  }
  // A boundary file's points come in runs: most continue the line, and go
  // into it here without a call each.
  void Points(std::span<const PathPoint> points) override {
    for (const PathPoint& p : points) {
      if (p.Kind != PathPoint::Step::Draw) {
        p.Kind == PathPoint::Step::Move ? Move(p.At) : Symbol(p.At);
      } else {
        if (line_.empty()) lineClass_ = p.At.FeatureClass;
        Add(p.At);
      }
    }
  }
  void Symbol(MapPoint point) override {
    EndLine();
    OGRLayerH layer = PointLayer();
    if (!layer) return;
    OGRFeatureH feature = NewFeature(layer, point.FeatureClass);
    if (request_.LonLatPoints && request_.GeoJson) {
      SetLonLat(feature, point.X, point.Y);
    } else if (request_.LonLatPoints) {
      std::vector<OGRRawPoint> at{{point.X, point.Y}};
      if (!ToMap(at)) {
        OGR_F_Destroy(feature);
        return;
      }
      SetLonLat(feature, at[0].x, at[0].y);
    } else {
      SetPoint(feature, point.X * kEarthRadiusMetres, point.Y * kEarthRadiusMetres);
    }
    Write(layer, feature);
  }
  void EndLine() override {
    // GeoJSON keeps seven decimals (RFC 7946): points that read the same
    // there are one point, and a line of one point is no line.
    if (request_.GeoJson && request_.LonLatPoints) DropRepeatsAtFilePrecision(line_);
    // A line of one point is a dot on the screen, and no line.
    if (line_.size() >= 2) {
      if (lines_ && !request_.GeoJson) {
        if (ToMap(line_)) WriteLine();
      } else if (lines_) {
        OGRFeatureH feature = NewFeature(lines_, lineClass_);
        if (!request_.LonLatPoints) Place(line_);
        auto* line = new OGRLineString;
        line->setPoints(int(line_.size()), line_.data());
        // A long line's points are the geometry's now: they need not be
        // held twice while the driver writes it.
        if (line_.capacity() > kKeptLinePoints) std::vector<OGRRawPoint>().swap(line_);
        OGR_F_SetGeometryDirectly(feature, OGRGeometry::ToHandle(line));
        Write(lines_, feature);
      }
    }
    line_.clear();
  }
  void EndFile() override { EndLine(); }

  // The points that the file would write as the one before them.
  static void DropRepeatsAtFilePrecision(std::vector<OGRRawPoint>& line) {
    auto written = [](double a, double b) {
      const long long ka = std::llround(a * 1e7), kb = std::llround(b * 1e7);
      if (ka == kb) return true;
      if (ka - kb > 1 || kb - ka > 1) return false;
      // Next to each other in the seventh decimal: as the writer prints them.
      char ta[48], tb[48];
      std::snprintf(ta, sizeof ta, "%.7f", a);
      std::snprintf(tb, sizeof tb, "%.7f", b);
      return std::strcmp(ta, tb) == 0;
    };
    size_t kept = 0;
    for (size_t i = 0; i < line.size(); ++i) {
      if (kept > 0 && written(line[i].x, line[kept - 1].x) && written(line[i].y, line[kept - 1].y)) continue;
      line[kept++] = line[i];
    }
    line.resize(kept);
  }

  void Text(const MapText& text, const TextPagePosition& pos) override {
    EndLine();
    OGRLayerH layer = PointLayer();
    if (!layer) return;
    const MapDesign& d = *request_.Design;
    const Rgb ink = text.Color >= 1 && text.Color <= 6
                        ? colors_.Ink(request_.Colors.TextColorTable[size_t(text.Color)])
                        : colors_.Paper();
    source_ = "text";
    color_ = HexColor(ink);
    OGRFeatureH feature = NewFeature(layer, 0);
    OGR_F_SetFieldString(feature, kTextField, Cp437ToUtf8(text.Text).c_str());
    OGR_F_SetFieldInteger(feature, kSizeField, text.Size);
    OGR_F_SetFieldInteger(feature, kAngleField, (std::clamp<int>(text.Angle, 1, 4) - 1) * 90);
    OGR_F_SetFieldString(feature, kFontField, BaseName(d.FontFileName).c_str());
    const MapPoint at = ProjectedOfPage(d, pos.X, pos.Y);
    if (request_.LonLatPoints && request_.GeoJson) {
      // A text beside the globe has no place on Earth: it keeps its words,
      // without a geometry.
      std::vector<OGRRawPoint> place{{at.X * kEarthRadiusMetres, at.Y * kEarthRadiusMetres}};
      if (LonLatOf(place)) SetLonLat(feature, place[0].x, place[0].y);
    } else {
      SetPoint(feature, at.X * kEarthRadiusMetres, at.Y * kEarthRadiusMetres);
    }
    Write(layer, feature);
  }
  void EndMap() override {
    EndLine();
    ReleaseGraticule();
  }
  void Stop() override {
    EndLine();
    ReleaseGraticule();
  }

  // The labels as points at their anchors: GeoJSON's in its one collection
  // (layer "labels"), a GeoPackage's in a layer of their own, projected by
  // PROJ, with the anchor's longitude and latitude beside. A label PROJ
  // cannot place is left out.
  void Labels(const std::vector<GeoLabel>& labels) override {
    EndLine();
    ReleaseGraticule();
    if (labels.empty() || !failure_.empty()) return;
    GdalErrorCapture errors;
    OGRLayerH layer = nullptr;
    if (request_.GeoJson) {
      layer = SingleLayer();
    } else {
      char** options = CSLSetNameValue(nullptr, "SPATIAL_INDEX", "NO");
      layer = GDALDatasetCreateLayer(dataset_, kLabelsLayer, srs_, wkbPoint, options);
      CSLDestroy(options);
      if (!layer) {
        Fail(Reason(std::string("the layer ") + kLabelsLayer + " cannot be made"));
        return;
      }
    }
    const bool ownLayer = !request_.GeoJson;
    if (ownLayer && !toMap_) return;
    for (auto [name, type] : {std::pair{"text", OFTString}, std::pair{"kind", OFTString}, std::pair{"lon", OFTReal},
                              std::pair{"lat", OFTReal}}) {
      // GeoJSON's geometry is the anchor itself.
      if (!ownLayer && (std::string(name) == "lon" || std::string(name) == "lat")) continue;
      if (OGR_FD_GetFieldIndex(OGR_L_GetLayerDefn(layer), name) >= 0) continue;
      OGRFieldDefnH definition = OGR_Fld_Create(name, type);
      if (OGR_L_CreateField(layer, definition, TRUE) != OGRERR_NONE) Fail(Reason("a field cannot be made"));
      OGR_Fld_Destroy(definition);
    }
    const std::string color = HexColor(colors_.Ink(15));
    for (const GeoLabel& label : labels) {
      if (!failure_.empty()) return;
      std::vector<OGRRawPoint> at{{label.Lon, label.Lat}};
      if (ownLayer) {
        // PROJ's refusal of one label is no failure of the file.
        std::vector<double> x{std::remainder(label.Lon, 360.0)}, y{label.Lat};
        int ok = 0;
        if (!OCTTransformEx(toMap_, 1, x.data(), y.data(), nullptr, &ok) || !ok || !std::isfinite(x[0]) ||
            !std::isfinite(y[0]))
          continue;
        at[0] = {x[0], y[0]};
      }
      OGRFeatureH feature = OGR_F_Create(OGR_L_GetLayerDefn(layer));
      OGRFeatureDefnH definition = OGR_L_GetLayerDefn(layer);
      if (!ownLayer) {
        OGR_F_SetFieldString(feature, OGR_FD_GetFieldIndex(definition, "layer"), kLabelsLayer);
        OGR_F_SetFieldString(feature, OGR_FD_GetFieldIndex(definition, "color"), color.c_str());
      }
      OGR_F_SetFieldString(feature, OGR_FD_GetFieldIndex(definition, "text"), ValidUtf8(label.Utf8).c_str());
      OGR_F_SetFieldString(feature, OGR_FD_GetFieldIndex(definition, "kind"), label.Kind.c_str());
      if (ownLayer) {
        OGR_F_SetFieldDouble(feature, OGR_FD_GetFieldIndex(definition, "lon"), label.Lon);
        OGR_F_SetFieldDouble(feature, OGR_FD_GetFieldIndex(definition, "lat"), label.Lat);
      }
      SetLonLat(feature, at[0].x, at[0].y);
      if (OGR_L_CreateFeature(layer, feature) != OGRERR_NONE) Fail(Reason("a feature cannot be written"));
      OGR_F_Destroy(feature);
    }
  }

  // An area of the map as one feature of its polygon layer: the rings in
  // the request's longitude and latitude, projected by PROJ for a
  // GeoPackage, cut at 180 degrees for GeoJSON, made valid polygons. The
  // water waits for the land: its layer comes first.
  void FillArea(const std::vector<PlanePath>& rings, const AreaColor& color) override {
    if (!failure_.empty()) return;
    std::vector<std::vector<OGRRawPoint>> points;
    points.reserve(rings.size());
    for (const PlanePath& ring : rings) {
      std::vector<OGRRawPoint>& p = points.emplace_back();
      p.reserve(ring.size());
      for (const PlaneXY& at : ring) p.push_back({at.X, at.Y});
      if (!request_.GeoJson && !ToMap(p)) return;
    }
    std::string error;
    const double grid = request_.GeoJson ? std::pow(10.0, -kGeoJsonDecimals) : 0.0;
    GeometryPtr area = request_.GeoJson ? EvenOddLonLatArea(points, grid, error) : EvenOddArea(points, error);
    // The water that came after the land is the view less the land that
    // reaches its edge: the rest of the land goes from it too.
    if (area && color.Kind == AreaKind::Water && !land_.empty()) area = WaterWithout(*area, land_, grid, error);
    if (!error.empty()) {
      Fail(error);
      return;
    }
    if (!area) return;
    if (color.Kind == AreaKind::Land && request_.Design->Fills.Water) land_.emplace_back(area->clone());
    std::string name;
    Rgb ink{};
    switch (color.Kind) {
      case AreaKind::Water: name = kWaterLayer; break;
      case AreaKind::Land: name = kLandLayer; break;
      case AreaKind::FileAreas: name = SourceOfSlot(color.Slot); break;
    }
    if (color.Rgb) ink = {color.Rgb->R, color.Rgb->G, color.Rgb->B};
    else ink = colors_.Ink(color.ScreenColor);
    OGRLayerH layer = AreaLayer(color.Kind, name);
    if (!layer) return;
    OGRFeatureH feature = OGR_F_Create(OGR_L_GetLayerDefn(layer));
    if (layer == single_) OGR_F_SetFieldString(feature, kLayerField, name.c_str());
    OGR_F_SetFieldString(feature, FieldIndex(layer, kColorField), HexColor(ink).c_str());
    OGR_F_SetGeometryDirectly(feature, OGRGeometry::ToHandle(area.release()));
    // Not through Write: the graticule that follows is held back for the
    // boundary files' sake, as it is without areas.
    if (OGR_L_CreateFeature(layer, feature) != OGRERR_NONE) Fail(Reason("a feature cannot be written"));
    OGR_F_Destroy(feature);
  }

  int Error() const override { return failure_.empty() ? 0 : dos_error::DeviceIoError; }
  std::string FileName() const override { return request_.Path; }
  // What the system said of a failed write comes first: the drivers go on
  // after one, or say only that the file is damaged.
  std::string Failure() const override {
    const std::string system = checked_.Failure();
    return system.empty() ? failure_ : system;
  }

  std::string Finish() override {
    EndLine();
    ReleaseGraticule();
    if (request_.Tissot && failure_.empty()) {
      GdalErrorCapture errors;
      const std::string e = WriteTissotFeatures({dataset_, request_.GeoJson ? SingleLayer() : nullptr, srs_, toMap_,
                                                 request_.Design, HexColor(colors_.Ink(12))});
      if (!e.empty()) Fail(Reason(e));
    }
    if (failure_.empty()) {
      GdalErrorCapture errors;
      if (!request_.GeoJson && GDALDatasetCommitTransaction(dataset_) != OGRERR_NONE)
        Fail(Reason("the features could not be stored"));
      DropLineFeatures();
      GDALClose(dataset_);
      dataset_ = nullptr;
      if (errors.Failed()) Fail(Reason("the file could not be completed"));
    }
    return Failure();
  }

 private:
  void Fail(const std::string& why) {
    if (failure_.empty()) failure_ = why;
  }
  // A failure in our words, or the system's reason when a write failed:
  // GDAL's and SQLite's own texts (SQL, "database disk image is
  // malformed") say nothing to the user.
  std::string Reason(const std::string& ours) const {
    const std::string system = checked_.Failure();
    return system.empty() ? ours : system;
  }

  void Add(MapPoint point) {
    if (request_.LonLatPoints) line_.push_back({point.X, point.Y});
    else line_.push_back({point.X * kEarthRadiusMetres, point.Y * kEarthRadiusMetres});
  }

  OGRLayerH CreateLayer(const std::string& name, OGRwkbGeometryType type, bool withTexts) {
    if (!failure_.empty()) return nullptr;
    GdalErrorCapture errors;
    char** options = nullptr;
    if (request_.GeoJson) {
      options = CSLSetNameValue(options, "RFC7946", "YES");
      options = CSLSetNameValue(options, "COORDINATE_PRECISION", std::to_string(kGeoJsonDecimals).c_str());
      // The lines come cut at 180 degrees already, each on the side of the
      // map it is drawn on: the driver's own wrapping would take a line that
      // lies on 180 W to 180 E.
      options = CSLSetNameValue(options, "WRAPDATELINE", "NO");
    } else {
      options = CSLSetNameValue(options, "SPATIAL_INDEX", "NO");
    }
    OGRSpatialReferenceH srs = lonLat_ ? lonLat_ : srs_;
    OGRLayerH layer = GDALDatasetCreateLayer(dataset_, name.c_str(), srs, type, options);
    CSLDestroy(options);
    if (!layer) {
      Fail(Reason("the layer " + name + " cannot be made"));
      return nullptr;
    }
    auto field = [&](const char* fieldName, OGRFieldType fieldType) {
      OGRFieldDefnH definition = OGR_Fld_Create(fieldName, fieldType);
      if (OGR_L_CreateField(layer, definition, TRUE) != OGRERR_NONE) Fail(Reason("a field cannot be made"));
      OGR_Fld_Destroy(definition);
    };
    if (request_.GeoJson || withTexts) field("layer", OFTString);
    field("color", OFTString);
    field("class", OFTInteger);
    if (request_.GeoJson || withTexts) {
      field("text", OFTString);
      field("size", OFTInteger);
      field("angle", OFTInteger);
      field("font", OFTString);
    }
    // The driver makes a layer's table, and lists the layer, with its first
    // feature. A layer whose first features are the graticule's, held back,
    // has its table made now, so that the layers stay in drawing order.
    if (HoldingGraticule() && OGR_L_SyncToDisk(layer) != OGRERR_NONE)
      Fail(Reason("the layer " + name + " cannot be made"));
    return failure_.empty() ? layer : nullptr;
  }

  // GDAL's GeoPackage driver searches PROJ's database for an EPSG code for
  // every layer whose reference system names no authority, and the design's
  // has none: that search cost an eighth of the export. The file's row for
  // the reference system is written here, with the definition the driver
  // would store (GDAL's WKT1), and the reference system then carries the id
  // of that row, under which the driver finds it in the file. Should the row
  // not go in, the driver registers the reference system by itself.
  void RegisterSrs() {
    const std::string definition = StoredDefinition(srs_, request_.Wkt);
    if (definition.empty()) return;
    const char* name = OSRGetName(srs_);
    const std::string sql = "INSERT INTO gpkg_spatial_ref_sys "
                            "(srs_name, srs_id, organization, organization_coordsys_id, definition) VALUES (" +
                            SqlText(name ? name : "Unnamed SRS") + ", " + std::to_string(kSrsId) + ", 'NONE', " +
                            std::to_string(kSrsId) + ", " + SqlText(definition) + ")";
    GdalErrorCapture errors;
    if (OGRLayerH rows = GDALDatasetExecuteSQL(dataset_, sql.c_str(), nullptr, nullptr))
      GDALDatasetReleaseResultSet(dataset_, rows);
    if (!errors.Failed()) OSRSetAuthority(srs_, "PROJCS", "NONE", kSrsId);
  }

  // The first id GDAL gives a reference system of its own in a new file.
  static constexpr int kSrsId = 100000;

  // A text as an SQL literal.
  static std::string SqlText(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
      if (c == '\'') quoted += '\'';
      quoted += c;
    }
    return quoted + "'";
  }

  // The name a boundary file's features go under: the file's own name,
  // unique among the layers (two slots may name one file).
  std::string SourceOfSlot(int slot) {
    if (!slotSource_.count(slot)) slotSource_[slot] = UniqueName(LayerNameOf(slot));
    return slotSource_[slot];
  }

  std::string UniqueName(const std::string& name) {
    std::string unique = name;
    for (int n = 2; usedSources_.count(AsciiLowerCase(unique)); ++n) unique = name + "_" + std::to_string(n);
    usedSources_.insert(AsciiLowerCase(unique));
    return unique;
  }

  // The polygon layer of an area: GeoJSON's one collection; in a
  // GeoPackage "land", "water", or a boundary file's name and "_polygons".
  // The water is listed before the land, as it lies under it.
  OGRLayerH AreaLayer(AreaKind kind, const std::string& source) {
    if (request_.GeoJson) return SingleLayer();
    if (kind == AreaKind::Land && request_.Design->Fills.Water && !areaLayers_.count(kWaterLayer))
      AreaLayer(AreaKind::Water, kWaterLayer);
    const std::string key = kind == AreaKind::FileAreas ? source + kAreasSuffix : source;
    auto found = areaLayers_.find(key);
    if (found != areaLayers_.end()) return found->second;
    const std::string name = kind == AreaKind::FileAreas ? UniqueName(key) : key;
    OGRLayerH layer = CreateLayer(name, wkbMultiPolygon, false);
    // Listed now, though its first feature may come later.
    if (layer && OGR_L_SyncToDisk(layer) != OGRERR_NONE) Fail(Reason("the layer " + name + " cannot be made"));
    areaLayers_[key] = layer;
    return layer;
  }

  // A boundary file's layer: the file as the user knows it, else its DOS
  // name, made safe for the format.
  std::string LayerNameOf(int slot) const {
    std::string name;
    if (slot >= 0 && size_t(slot) < request_.FileNames.size()) name = request_.FileNames[size_t(slot)];
    if (name.empty() && slot >= 1 && slot <= kInputSlotCount)
      name = BaseName(request_.Design->InputFiles[size_t(slot)].Name);
    if (name.empty()) name = "file " + std::to_string(slot);
    return SafeLayerName(name, !request_.GeoJson);
  }

  // GeoJSON holds one collection: every feature goes into it, named by its
  // "layer" field.
  OGRLayerH SingleLayer() {
    if (!single_) single_ = CreateLayer("map", wkbUnknown, true);
    return single_;
  }

  OGRLayerH LineLayer() {
    if (request_.GeoJson) return SingleLayer();
    auto found = lineLayers_.find(source_);
    if (found != lineLayers_.end()) return found->second;
    OGRLayerH layer = CreateLayer(source_, wkbLineString, false);
    lineLayers_[source_] = layer;
    return layer;
  }

  OGRLayerH PointLayer() {
    if (request_.GeoJson) return SingleLayer();
    if (!points_) points_ = CreateLayer(kPointLayer, wkbPoint, true);
    return points_;
  }

  // The fields in the order CreateLayer makes them: a line layer of a
  // GeoPackage begins at "color", the point layer and GeoJSON's at "layer".
  enum Field { kLayerField, kColorField, kClassField, kTextField, kSizeField, kAngleField, kFontField };
  int FieldIndex(OGRLayerH layer, Field field) const {
    return layer == points_ || layer == single_ ? int(field) : int(field) - 1;
  }

  OGRFeatureH NewFeature(OGRLayerH layer, int featureClass) {
    OGRFeatureH feature = OGR_F_Create(OGR_L_GetLayerDefn(layer));
    if (layer == points_ || layer == single_) OGR_F_SetFieldString(feature, kLayerField, source_.c_str());
    OGR_F_SetFieldString(feature, FieldIndex(layer, kColorField), color_.c_str());
    if (featureClass > 0) OGR_F_SetFieldInteger(feature, FieldIndex(layer, kClassField), featureClass);
    return feature;
  }

  // Projected metres to what the file holds: themselves, or for GeoJSON
  // longitude and latitude. A point half a turn from the central meridian
  // is on both edges of the map; it keeps the side it is drawn on.
  void Place(std::vector<OGRRawPoint>& points) {
    if (!toLonLat_ || points.empty()) return;
    // In parts of a few thousand points: a line of a million needs no
    // copies of itself beside it.
    constexpr size_t kPart = 4096;
    placeXs_.resize(kPart), placeYs_.resize(kPart), placeOk_.resize(kPart);
    for (size_t start = 0; start < points.size(); start += kPart) {
      const size_t n = std::min(kPart, points.size() - start);
      OGRRawPoint* part = points.data() + start;
      for (size_t i = 0; i < n; ++i) placeXs_[i] = part[i].x, placeYs_[i] = part[i].y, placeOk_[i] = 0;
      if (!OCTTransformEx(toLonLat_, int(n), placeXs_.data(), placeYs_.data(), nullptr, placeOk_.data())) {
        Fail("PROJ cannot take a point of the map to longitude and latitude");
        return;
      }
      for (size_t i = 0; i < n; ++i) {
        if (!placeOk_[i]) {
          Fail("PROJ cannot take a point of the map to longitude and latitude");
          return;
        }
        double lon = placeXs_[i];
        if (std::abs(std::remainder(lon - centralMeridian_, 360.0)) > 180.0 - 1e-9) {
          const double edge = centralMeridian_ + (part[i].x < centralX_ ? -180.0 : 180.0);
          lon = edge > 180.0 ? edge - 360.0 : edge < -180.0 ? edge + 360.0 : edge;
        }
        part[i] = {lon, placeYs_[i]};
      }
    }
  }

  // The projected x of the central meridian, in metres.
  double ProjectedCentralX() const {
    const MapDesign& d = *request_.Design;
    const ProjectionResult r = Project(d, d.CenterLat, d.CentralMeridianRel);
    return r.Outcome == ProjectionOutcome::Projected ? r.X * kEarthRadiusMetres : 0.0;
  }

  // A GeoPackage's longitudes and latitudes to the design's coordinates
  // through PROJ; false (the output failed) where PROJ cannot.
  bool ToMap(std::vector<OGRRawPoint>& points) {
    if (!toMap_ || points.empty()) return true;
    std::vector<double> xs(points.size()), ys(points.size());
    std::vector<int> ok(points.size(), 0);
    // PROJ takes longitudes within -180..180; the stage keeps every point
    // off the design's own antimeridian, so each lands on its own side.
    for (size_t i = 0; i < points.size(); ++i) xs[i] = std::remainder(points[i].x, 360.0), ys[i] = points[i].y;
    const bool transformed = OCTTransformEx(toMap_, int(xs.size()), xs.data(), ys.data(), nullptr, ok.data());
    for (size_t i = 0; i < points.size(); ++i) {
      if (!transformed || !ok[i] || !std::isfinite(xs[i]) || !std::isfinite(ys[i])) {
        char what[160];
        std::snprintf(what, sizeof what, "PROJ cannot take the point %.9g, %.9g of the map to the design's coordinates",
                      points[i].x, points[i].y);
        Fail(what);
        return false;
      }
    }
    for (size_t i = 0; i < points.size(); ++i) points[i] = {xs[i], ys[i]};
    return true;
  }

  // Projected metres to longitude and latitude, false where PROJ has none.
  bool LonLatOf(std::vector<OGRRawPoint>& points) const {
    if (!toLonLat_) return false;
    double x = points[0].x, y = points[0].y;
    int ok = 0;
    if (!OCTTransformEx(toLonLat_, 1, &x, &y, nullptr, &ok) || !ok || !std::isfinite(x) || !std::isfinite(y))
      return false;
    points[0] = {x, y};
    return true;
  }

  void SetLonLat(OGRFeatureH feature, double lon, double lat) {
    OGRGeometryH point = OGR_G_CreateGeometry(wkbPoint);
    OGR_G_SetPoint_2D(point, 0, lon, lat);
    OGR_F_SetGeometryDirectly(feature, point);
  }

  void SetPoint(OGRFeatureH feature, double x, double y) {
    std::vector<OGRRawPoint> at{{x, y}};
    Place(at);
    OGRGeometryH point = OGR_G_CreateGeometry(wkbPoint);
    OGR_G_SetPoint_2D(point, 0, at[0].x, at[0].y);
    OGR_F_SetGeometryDirectly(feature, point);
  }

  // The lines of a GeoPackage layer go through one feature of that layer,
  // which keeps its geometry's buffer, its colour and its class from line
  // to line: a new feature for every line cost more than the reading of its
  // points.
  struct LineFeature {
    OGRFeatureH feature = nullptr;
    OGRLineString* geometry = nullptr;  // the feature's
    std::string color;
    int featureClass = -1;  // none yet
  };

  void WriteLine() {
    LineFeature& line = lineFeatures_[lines_];
    if (!line.feature) {
      line.feature = OGR_F_Create(OGR_L_GetLayerDefn(lines_));
      line.geometry = new OGRLineString;
      OGR_F_SetGeometryDirectly(line.feature, OGRGeometry::ToHandle(line.geometry));
    }
    OGRFeatureH feature = line.feature;
    // The driver gave the feature the id of its row: the next is a new row.
    OGR_F_SetFID(feature, OGRNullFID);
    if (line.color != color_) {
      OGR_F_SetFieldString(feature, FieldIndex(lines_, kColorField), color_.c_str());
      line.color = color_;
    }
    if (line.featureClass != lineClass_) {
      if (lineClass_ > 0) OGR_F_SetFieldInteger(feature, FieldIndex(lines_, kClassField), lineClass_);
      else OGR_F_UnsetField(feature, FieldIndex(lines_, kClassField));
      line.featureClass = lineClass_;
    }
    line.geometry->setPoints(int(line_.size()), line_.data());
    if (HoldingGraticule()) {
      held_.push_back({lines_, OGR_F_Clone(feature)});
      return;
    }
    if (OGR_L_CreateFeature(lines_, feature) != OGRERR_NONE) Fail(Reason("a feature cannot be written"));
    ReleaseGraticule();
  }

  void DropLineFeatures() {
    for (auto& [layer, line] : lineFeatures_) OGR_F_Destroy(line.feature);
    lineFeatures_.clear();
  }

  void Write(OGRLayerH layer, OGRFeatureH feature) {
    if (HoldingGraticule()) {
      held_.push_back({layer, feature});
      return;
    }
    ReleaseGraticule();
    if (OGR_L_CreateFeature(layer, feature) != OGRERR_NONE) Fail(Reason("a feature cannot be written"));
    OGR_F_Destroy(feature);
  }

  // SQLite finds a table's AUTOINCREMENT counter (GDAL gives every layer
  // one) on every insert by reading its table sqlite_sequence from the
  // start, where the tables stand in the order of their first features. The
  // graticule, drawn first, has a few lines and the boundary files nearly
  // all: its features wait here for the first line of a boundary file, or
  // for the first other point, so that the point layer stays in drawing
  // order, or for the end of the map.
  bool HoldingGraticule() const { return !request_.GeoJson && !graticuleReleased_ && source_ == kGraticuleLayer; }
  void ReleaseGraticule() {
    if (graticuleReleased_ || request_.GeoJson) return;
    graticuleReleased_ = true;
    for (auto& [layer, feature] : held_) {
      if (failure_.empty() && OGR_L_CreateFeature(layer, feature) != OGRERR_NONE)
        Fail(Reason("a feature cannot be written"));
      OGR_F_Destroy(feature);
    }
    held_.clear();
  }

  GeoVectorRequest request_;
  PaperColors colors_;
  // Every byte of the file passes through our file system.
  CheckedWrites checked_;
  // GDAL's messages while the file is open: the first failure is the reason.
  GdalErrorCapture errors_;
  GDALDatasetH dataset_ = nullptr;
  OGRSpatialReferenceH srs_ = nullptr;
  OGRSpatialReferenceH lonLat_ = nullptr;  // GeoJSON's
  OGRCoordinateTransformationH toLonLat_ = nullptr;
  OGRSpatialReferenceH sphere_ = nullptr;  // a GeoPackage's points' longitude and latitude
  OGRCoordinateTransformationH toMap_ = nullptr;
  double centralMeridian_ = 0, centralX_ = 0;
  std::string failure_;

  std::string source_;  // the layer name of what comes now
  std::string color_;
  // The names taken, in small letters (a GeoPackage's tables differ by more
  // than letter case): our own layers and feature kinds, then the files'.
  std::set<std::string> usedSources_{kGraticuleLayer, kPointLayer, "text", kLandLayer, kWaterLayer};
  std::map<int, std::string> slotSource_;
  std::map<std::string, OGRLayerH> lineLayers_;
  std::map<std::string, OGRLayerH> areaLayers_;
  std::vector<GeometryPtr> land_;  // for the water, which comes after it
  OGRLayerH lines_ = nullptr;
  std::map<OGRLayerH, LineFeature> lineFeatures_;
  OGRLayerH points_ = nullptr;
  OGRLayerH single_ = nullptr;
  std::vector<std::pair<OGRLayerH, OGRFeatureH>> held_;  // the graticule's, in drawing order
  bool graticuleReleased_ = false;
  std::vector<OGRRawPoint> line_;  // the line being drawn, in projected metres
  static constexpr size_t kKeptLinePoints = 65536;  // what line_ keeps between lines
  std::vector<double> placeXs_, placeYs_;  // Place's part of a line
  std::vector<int> placeOk_;
  int lineClass_ = 0;
};

}  // namespace

GeoVectorSink* OpenOgrMapSink(const GeoVectorRequest& request, std::string& error) {
  auto sink = std::make_unique<OgrMapSink>(request);
  if (!sink->Open(error)) return nullptr;
  return sink.release();
}

}  // namespace klux
