// The parts a render adds around the map drawn on its canvas, and their texts measured, with the
// scalable twin of Helvetica; Cairo stays behind the render module.
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "platform/dos/dos_system.h"
#include "render/batch_render.h"
#include "render/geo_module.h"
#include "render/page_layout.h"
#include "render/paper_colors.h"
#include "render/render_canvas.h"
#include "render/render_fonts.h"

namespace klux {

// Texts measured as the canvas draws them: Cairo's advance and the font's
// ascent and descent, without hinting.
class CairoTextMeasure : public TextMeasure {
 public:
  explicit CairoTextMeasure(cairo_font_face_t* face);
  ~CairoTextMeasure() override;
  CairoTextMeasure(const CairoTextMeasure&) = delete;
  CairoTextMeasure& operator=(const CairoTextMeasure&) = delete;
  TextSize Measure(const std::string& utf8) const override;

 private:
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
};

// The labels, title, notes, legend and scale bar in the ink of the paper's
// white, over the map.
void DrawPageParts(RenderCanvas& canvas, const PageLayout& layout, const PaperColors& colors, cairo_font_face_t* face);

// The parts of a picture's render: laid out before its canvas is made (the
// canvas takes their margins), drawn after the map. Warnings (a scale bar
// that misleads, no font) go to the report.
class PictureParts {
 public:
  PictureParts(const MapDesign& design, const DosSystem& dos, const RenderDisplay& display,
               const RenderRequest& request, RenderReport& report);
  const PageMargins& Margins() const { return layout_.Margins; }
  const PageLayout& Layout() const { return layout_; }
  void Draw(RenderCanvas& canvas, const PaperColors& colors) const;

 private:
  std::optional<RenderFont> font_;
  PageLayout layout_;
};

// The stage's options of a picture of that request: lines resampled to half
// a pixel, a hair inside the rim.
SphereStage::Options PictureStageOptions(const MapDesign& design, const RenderRequest& request);

// The parts of a feature file: the graticule's values at the frame, the
// title at the map's centre and the line of true scale, as the design's
// parts ask for them. The legend is the file's own list of layers.
std::vector<GeoLabel> FeatureLabels(const MapDesign& design);

}  // namespace klux
