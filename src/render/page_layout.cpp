// Labels placed outside the frame and kept apart, the title, notes, legend and scale bar around
// them, and the margins the page grows by.
#include "render/page_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "output/map_sink.h"
#include "model/segment_span.h"
#include "platform/cp437.h"
#include "projection/screen_mapping.h"

namespace klux {
namespace {

// The room between a label and the frame, between two labels, and around
// the page's parts (in ems of their text).
constexpr double kLabelGap = 0.3;
constexpr double kLabelSpacing = 0.15;
constexpr double kPageMargin = 0.6;
// Where a label beside the frame still meets the map (a frame that bends
// back on itself, a slit between lobes) it moves out by this much of its
// height at a time, this many times, before it is left out.
constexpr double kLabelStep = 0.25;
constexpr int kLabelSteps = 10;
// The legend's entries in columns of at most this many.
constexpr int kLegendRows = 6;

// A ring of the frame in page units.
using PagePoint2 = PlaneXY;
using PageRing = PlanePath;

// The frame on the page, cut into runs of edges with their bounding boxes,
// so that a box far from most of it is told so quickly.
class PageFrame {
 public:
  PageFrame(const MapDesign& d, const std::vector<PlanePath>& rings) {
    for (const PlanePath& ring : rings) {
      PageRing page;
      for (const PlaneXY& p : ring) {
        const PageXY xy = PagePointOf(d, {p.X, p.Y});
        page.push_back({xy.X, xy.Y});
      }
      if (page.size() < 3) continue;
      for (size_t start = 0; start < page.size(); start += kRun) {
        Run run{rings_.size(), start, std::min(page.size(), start + kRun), {}};
        run.Box = {INFINITY, INFINITY, -INFINITY, -INFINITY};
        for (size_t i = run.First; i <= run.Last; ++i) {
          const PagePoint2& q = page[i % page.size()];
          run.Box.Left = std::min(run.Box.Left, q.X), run.Box.Right = std::max(run.Box.Right, q.X);
          run.Box.Bottom = std::min(run.Box.Bottom, q.Y), run.Box.Top = std::max(run.Box.Top, q.Y);
        }
        runs_.push_back(run);
        bounds_ = Union(bounds_, run.Box);
      }
      rings_.push_back(std::move(page));
    }
  }

  const PageBox& Bounds() const { return bounds_; }
  bool Empty() const { return rings_.empty(); }

  // True when the box meets the map: an edge of the frame crosses it, or
  // the box lies inside.
  bool Meets(const PageBox& box) const {
    for (const Run& run : runs_) {
      if (!run.Box.Grown(1e-9).Meets(box)) continue;
      const PageRing& ring = rings_[run.Ring];
      for (size_t i = run.First; i < run.Last; ++i)
        if (SegmentMeets(ring[i], ring[(i + 1) % ring.size()], box)) return true;
    }
    return Inside({(box.Left + box.Right) / 2, (box.Bottom + box.Top) / 2});
  }

  bool Inside(PagePoint2 p) const { return InsideFrame(rings_, p); }

  static PageBox Union(const PageBox& a, const PageBox& b) {
    if (!(a.Right >= a.Left)) return b;
    return {std::min(a.Left, b.Left), std::min(a.Bottom, b.Bottom), std::max(a.Right, b.Right), std::max(a.Top, b.Top)};
  }

 private:
  static constexpr size_t kRun = 64;
  struct Run {
    size_t Ring, First, Last;
    PageBox Box;
  };

  // Liang-Barsky: some part of the segment lies in the box.
  static bool SegmentMeets(PagePoint2 a, PagePoint2 b, const PageBox& box) {
    SegmentSpan span;
    return span.KeepBox(a.X, a.Y, b.X - a.X, b.Y - a.Y, box.Left, box.Right, box.Bottom, box.Top);
  }

  std::vector<PageRing> rings_;
  std::vector<Run> runs_;
  PageBox bounds_{0, 0, -1, -1};
};

PartText MakeText(const std::string& utf8, double em, const TextMeasure& measure) {
  const TextSize size = measure.Measure(utf8);
  PartText t;
  t.Utf8 = utf8;
  t.EmSize = em;
  const double w = size.Advance * em, h = (size.Ascent + size.Descent) * em;
  t.Box = {-w / 2, -h / 2, w / 2, h / 2};
  return t;
}

// The text moved so that its box's centre is at (x, y).
void Place(PartText& t, double x, double y) {
  const double w = t.Box.Width(), h = t.Box.Height();
  t.CenterX = x, t.CenterY = y;
  t.Box = {x - w / 2, y - h / 2, x + w / 2, y + h / 2};
}
void PlaceLeftTop(PartText& t, double left, double top) {
  Place(t, left + t.Box.Width() / 2, top - t.Box.Height() / 2);
}

PageBox BoxOf(const std::vector<PartText>& texts, PageBox box) {
  for (const PartText& t : texts) box = PageFrame::Union(box, t.Box);
  return box;
}

// The legend's swatches and texts in columns from (left, top); its box.
PageBox LayOutLegend(const std::vector<LegendEntry>& entries, double left, double top, const TextMeasure& measure,
                     PageLayout& layout) {
  const double em = kPartEm, pitch = 1.5 * em, swatchWide = 1.8 * em, swatchHigh = 0.9 * em;
  PageBox all{left, top, left, top};
  double columnLeft = left;
  for (size_t first = 0; first < entries.size(); first += kLegendRows) {
    double columnWide = 0;
    const size_t last = std::min(entries.size(), first + kLegendRows);
    for (size_t i = first; i < last; ++i) {
      const double rowMiddle = top - (double(i - first) + 0.5) * pitch;
      LegendSwatch swatch{
          entries[i], {columnLeft, rowMiddle - swatchHigh / 2, columnLeft + swatchWide, rowMiddle + swatchHigh / 2}};
      PartText text = MakeText(entries[i].Utf8, em, measure);
      Place(text, columnLeft + swatchWide + 0.5 * em + text.Box.Width() / 2, rowMiddle);
      columnWide = std::max(columnWide, text.Box.Right - columnLeft);
      all = PageFrame::Union(all, PageFrame::Union(swatch.Box, text.Box));
      all.Bottom = std::min(all.Bottom, top - double(i - first + 1) * pitch);
      layout.Legend.push_back(swatch);
      layout.LegendTexts.push_back(std::move(text));
    }
    columnLeft += columnWide + 1.5 * em;
  }
  return all;
}

// The scale bar's ticks, bar and sentence from (left, top), the plan's
// length on the page; its box.
PageBox LayOutScaleBar(const ScaleBarPlan& plan, double pageLength, double left, double top, const TextMeasure& measure,
                       ScaleBarLayout& bar) {
  const double em = kPartEm;
  bar.Plan = plan;
  std::vector<double> at{0, plan.Distance};
  if (plan.Segments % 2 == 0) at.insert(at.begin() + 1, plan.Distance / 2);
  // The ticks' texts stand over the bar; the first may reach left of it.
  double overhang = 0;
  std::vector<PartText> ticks;
  for (size_t i = 0; i < at.size(); ++i) {
    PartText t = MakeText(BarNumber(at[i]) + (i + 1 == at.size() ? " " + plan.Unit : ""), em, measure);
    ticks.push_back(t);
    if (i == 0) overhang = t.Box.Width() / 2;
  }
  const double barLeft = left + overhang;
  const double textHigh = ticks[0].Box.Height();
  for (size_t i = 0; i < at.size(); ++i) {
    Place(ticks[i], barLeft + pageLength * at[i] / plan.Distance, top - textHigh / 2);
    bar.Ticks.push_back(ticks[i]);
  }
  const double barTop = top - textHigh - 0.2 * em;
  bar.Bar = {barLeft, barTop - 0.35 * em, barLeft + pageLength, barTop};
  bar.Sentence = MakeText(Cp437ToUtf8(plan.Line.Sentence), em, measure);
  PlaceLeftTop(bar.Sentence, barLeft, bar.Bar.Bottom - 0.3 * em);
  return BoxOf(bar.Ticks, PageFrame::Union(bar.Bar, bar.Sentence.Box));
}

double SnapUp(double v, double snap) { return v <= 0 ? 0 : std::ceil(v / snap - 1e-9) * snap; }

}  // namespace

PageBox PageLayout::Page() const {
  return {-Margins.Left, -Margins.Bottom, kPageWidth + Margins.Right, kPageHeight + Margins.Top};
}

std::vector<PageLabel> CandidateLabels(const MapDesign& d, const MapFrame& frame, const TextMeasure& measure) {
  std::vector<PageLabel> labels;
  const PageFrame map(d, frame.Rings);
  const double gap = kLabelGap * kLabelEm;
  for (const FrameCrossing& c : frame.Crossings) {
    PageLabel label;
    label.Crossing = c;
    const PageXY anchor = PagePointOf(d, {c.Point.X, c.Point.Y});
    label.AnchorX = anchor.X, label.AnchorY = anchor.Y;
    label.Text = MakeText(Cp437ToUtf8(DegreeText(c.Value, c.Meridian)), kLabelEm, measure);
    const double w = label.Text.Box.Width(), h = label.Text.Box.Height();
    const PlaneXY n = c.Outward;
    // The box's side facing the crossing stands the gap off the frame's
    // tangent there.
    const double reach = gap + w / 2 * std::fabs(n.X) + h / 2 * std::fabs(n.Y);
    for (int step = 0; step <= kLabelSteps; ++step) {
      const double t = reach + step * kLabelStep * h;
      Place(label.Text, anchor.X + n.X * t, anchor.Y + n.Y * t);
      if (!map.Meets(label.Text.Box.Grown(gap / 2))) {
        labels.push_back(label);
        break;
      }
    }
  }
  return labels;
}

std::vector<PageLabel> KeepApart(std::vector<PageLabel> labels) {
  std::stable_sort(labels.begin(), labels.end(),
                   [](const PageLabel& a, const PageLabel& b) { return a.Crossing.Angle > b.Crossing.Angle; });
  std::vector<PageLabel> kept;
  const double spacing = kLabelSpacing * kLabelEm;
  for (PageLabel& label : labels) {
    const PageBox box = label.Text.Box.Grown(spacing / 2);
    const bool meets = std::any_of(kept.begin(), kept.end(),
                                   [&](const PageLabel& k) { return k.Text.Box.Grown(spacing / 2).Meets(box); });
    if (!meets) kept.push_back(std::move(label));
  }
  return kept;
}

PageLayout LayOutPage(const MapDesign& d, const SphereStage& stage, double tolerance, const PageParts& parts,
                      const std::vector<LegendEntry>& legend, const TextMeasure& measure, double snap) {
  PageLayout layout;
  if (!parts.Any()) return layout;
  const MapFrame frame = FindMapFrame(d, stage, tolerance, d.LatSpacing, d.LonSpacing);
  const PageFrame map(d, frame.Rings);
  PageBox around = map.Empty() ? PageBox{0, 0, kPageWidth, kPageHeight} : map.Bounds();
  const PageBox frameBox = around;
  if (parts.Labels) {
    layout.Labels = KeepApart(CandidateLabels(d, frame, measure));
    for (const PageLabel& label : layout.Labels) around = PageFrame::Union(around, label.Text.Box);
  }
  if (!parts.Title.empty()) {
    PartText title = MakeText(Cp437ToUtf8(parts.Title), kTitleEm, measure);
    Place(title, (frameBox.Left + frameBox.Right) / 2, around.Top + 0.5 * kTitleEm + title.Box.Height() / 2);
    layout.Title = title;
  }
  // Below the map and its labels: the notes, then the legend and the bar.
  const double em = kPartEm;
  double top = around.Bottom - 0.6 * em;
  const double middle = (frameBox.Left + frameBox.Right) / 2;
  const double half = std::max(frameBox.Width(), 2000.0) / 2;
  const double rowLeft = middle - half, rowRight = middle + half;
  if (parts.Labels) {
    for (const std::string& note : {UnlabelledLinesText(frame.UnlabelledParallels, false, d.LatSpacing),
                                    UnlabelledLinesText(frame.UnlabelledMeridians, true, d.LonSpacing)}) {
      if (note.empty()) continue;
      PartText text = MakeText(Cp437ToUtf8(note), em, measure);
      PlaceLeftTop(text, rowLeft, top);
      top = text.Box.Bottom - 0.3 * em;
      layout.Notes.push_back(std::move(text));
    }
  }
  std::optional<ScaleBarPlan> plan;
  if (parts.ScaleBar != ScaleBarUnit::None) {
    const double longest = 0.35 * std::max(frameBox.Width(), 1000.0) / d.PageScale;
    plan = PlanScaleBar(stage, parts.ScaleBar, longest);
    if (!plan->Ok()) {
      layout.Warnings.push_back("no scale bar of a round length fits this map");
      plan.reset();
    } else if (const double spread = ScaleSpread(stage); spread > 2) {
      char factor[32];
      std::snprintf(factor, sizeof factor, "%.1f", spread);
      std::string where = Cp437ToUtf8(plan->Line.Sentence);
      where = where.substr(std::string("Scale true ").size());
      layout.Warnings.push_back(std::string("the scale varies by a factor of ") + factor +
                                " across this map: the scale bar is true " + where + " only");
    }
  }
  PageBox bottom{rowLeft, top, rowLeft, top};
  if (plan) {
    ScaleBarLayout bar;
    const double length = plan->MapLength * d.PageScale;
    // Laid out once to learn its width, then again at its place.
    const PageBox trial = LayOutScaleBar(*plan, length, 0, top, measure, bar);
    PageLayout legendTrial;
    const PageBox legendBox =
        legend.empty() || !parts.Legend ? PageBox{} : LayOutLegend(legend, 0, top, measure, legendTrial);
    const bool besideLegend = legendBox.Width() + trial.Width() + 2 * em <= rowRight - rowLeft;
    bar = ScaleBarLayout{};
    const double barTop = besideLegend || !parts.Legend || legend.empty() ? top : top - legendBox.Height() - em;
    const PageBox barBox = LayOutScaleBar(*plan, length, rowRight - trial.Width(), barTop, measure, bar);
    bottom = PageFrame::Union(bottom, barBox);
    layout.ScaleBar = std::move(bar);
  }
  if (parts.Legend && !legend.empty())
    bottom = PageFrame::Union(bottom, LayOutLegend(legend, rowLeft, top, measure, layout));
  // The page grows to hold every part with room around it.
  PageBox all = around;
  if (layout.Title) all = PageFrame::Union(all, layout.Title->Box);
  all = BoxOf(layout.Notes, all);
  if (bottom.Width() > 0 || bottom.Height() > 0) all = PageFrame::Union(all, bottom);
  const bool anyPart =
      !layout.Labels.empty() || layout.Title || !layout.Notes.empty() || layout.ScaleBar || !layout.Legend.empty();
  if (!anyPart) return layout;
  all = all.Grown(kPageMargin * em);
  layout.Margins.Left = SnapUp(-all.Left, snap);
  layout.Margins.Right = SnapUp(all.Right - kPageWidth, snap);
  layout.Margins.Top = SnapUp(all.Top - kPageHeight, snap);
  layout.Margins.Bottom = SnapUp(-all.Bottom, snap);
  return layout;
}

}  // namespace klux
