// The sinks a Run's requests ask for, built in the order they are written.
#include "output/run_outputs.h"

#include "output/cgm_sink.h"
#include "output/pic_sink.h"
#include "output/point_list_sinks.h"
#include "output/text_page_position.h"

namespace klux {
namespace {
constexpr int16_t kGridPointSize = 2;  // grid points are small solid squares
}  // namespace

// When both names are set, the PIC file wins and the CGM request is left as it is.
std::optional<PictureRequest> RequestedPicture(const RunRequests& runs) {
  if (!runs.RunPicName.empty()) return PictureRequest{PictureForm::Pic, runs.RunPicName};
  if (!runs.RunCgmName.empty()) return PictureRequest{PictureForm::Cgm, runs.RunCgmName};
  return std::nullopt;
}

// Sinks are built in the order they are written: the picture, then the grid files. The ASCII map
// file is built only when no picture is requested.
RunFileSinks::RunFileSinks(const DosSystem& dos, const MapDesign& design, const RunRequests& runs) {
  const std::optional<PictureRequest> picture = RequestedPicture(runs);
  if (picture && picture->Form == PictureForm::Pic)
    sinks_.push_back(std::make_unique<PicSink>(dos, design, picture->Name));
  if (picture && picture->Form == PictureForm::Cgm)
    sinks_.push_back(std::make_unique<CgmSink>(dos, design, picture->Name));
  sinks_.push_back(std::make_unique<GridFileSink>(dos, design));
  if (!picture) sinks_.push_back(std::make_unique<AsciiMapSink>(dos, design, runs.RunOutputName));
}

RunFileSinks::~RunFileSinks() = default;

// The fan-out receives references, and sinks_ keeps owning them, so this object must outlive the
// fan-out's use.
void RunFileSinks::AddTo(MapSinkFanOut& fanOut) {
  for (auto& s : sinks_) fanOut.Add(*s);
}

MapLayer GraticuleLayer(const RunRequests& runs, int gridFile, int plotStyle, const ColorSet& colors) {
  MapLayer layer;
  layer.LayerKind = MapLayer::Kind::Graticule;
  layer.GridFileName = gridFile == 1 ? runs.RunGridName : gridFile == 2 ? runs.RunGridName2 : std::string();
  layer.PlotStyle = int16_t(plotStyle);
  layer.DeviceColor = layer.ScreenColor = colors.GraticuleColor;
  layer.Rgb = DeviceColorRgb(colors.TextColorTable, colors.GraticuleColor);
  layer.OutputSymbolSize = kGridPointSize;
  return layer;
}

// Texts are indexed 1 to kMapTextCount, and those with no text are skipped.
int FinishMap(const MapDesign& design, const DisplayGeometry& g, RunRequests& runs, MapSink& sink) {
  for (int k = 1; k <= kMapTextCount; ++k) {
    const MapText& text = design.Texts[size_t(k)];
    if (text.Text.empty()) continue;
    sink.Text(text, PlaceTextOnPage(text, design.ExtentAspect, g.MaxX, g.MapAreaHeight));
  }
  sink.EndMap();
  // On an error the picture request is returned without being cleared, so it still stands.
  if (int error = sink.Error()) return error;
  // The cleared name follows the same PIC-before-CGM choice as RequestedPicture.
  if (const std::optional<PictureRequest> picture = RequestedPicture(runs))
    (picture->Form == PictureForm::Pic ? runs.RunPicName : runs.RunCgmName).clear();
  return 0;
}

}  // namespace klux
