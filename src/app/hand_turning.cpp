// A drag, the wheel, + and - and Ctrl+arrows on the drawn map: the design follows,
// frames while the button is held, the whole map on release.
#include "app/hand_turning.h"

#include <optional>

#include "app/run_map.h"
#include "app/screen_indicatrices.h"
#include "graticule/design_turn.h"
#include "mapdata/draw_run_map.h"
#include "mapdata/screen_fills.h"
#include "model/numeric.h"
#include "output/screen_sink.h"
#include "platform/keys.h"
#include "projection/globe_turn.h"
#include "projection/projection_list.h"
#include "projection/screen_mapping.h"
#include "ui/map_area.h"
#include "ui/program.h"

namespace klux {
namespace {

MapAreaGeometry MapArea(const Program& p) { return {p.Geometry.MaxX, p.Geometry.MaxY, p.Geometry.MapAreaHeight}; }

// The keys that turn the map: Ctrl+arrows by a grid spacing, + and - by a
// notch of the wheel.
bool IsTurningKey(int key) {
  switch (key) {
    case key::CtrlLeft:
    case key::CtrlRight:
    case key::CtrlUp:
    case key::CtrlDown:
    case '+':
    case '-': return true;
    default: return false;
  }
}
bool IsTurningKeyEvent(const InputEvent& e) { return e.kind == InputEvent::Kind::Key && IsTurningKey(e.key); }
bool IsWheel(const InputEvent& e) { return e.kind == InputEvent::Kind::Wheel; }

// The design turned by one press of a turning key; false when the checks
// refused it.
bool TurnByKey(MapDesign& d, int key) {
  switch (key) {
    case key::CtrlLeft: return StepDesign(d, -1, 0);
    case key::CtrlRight: return StepDesign(d, 1, 0);
    case key::CtrlUp: return StepDesign(d, 0, 1);
    case key::CtrlDown: return StepDesign(d, 0, -1);
    case '+': return ZoomDesign(d, 1);
    case '-': return ZoomDesign(d, -1);
    default: return false;
  }
}

}  // namespace

// How the design follows the pointer from where the drag began.
class DragFollower {
 public:
  DragFollower(MapDesign& design, const InputEvent& press, int mapTop)
      : design_(design), start_(design), press_(press), mapTop_(mapTop) {
    if (design.Catalogue.Chosen()) {
      // A world map spans the globe's longitudes across and its latitudes
      // from top to bottom; its centre moves by that much a map unit.
      catalogue_ = true;
      steps_.XPerLonDegree = (design.XMax - design.XMin) / 360.0;
      steps_.YPerLatDegree = (design.YMax - design.YMin) / 180.0;
    } else if (IsAzimuthal(design.Projection)) {
      const ProjectedPoint at = ProjectedAtPixel(design, press.x, press.y - mapTop);
      grabbed_ = AzimuthalPointAt(design, at.X, at.Y);
    } else {
      steps_ = DegreeStepsAtCentre(design);
    }
  }

  // Whether anything of the globe is held: a press outside an azimuthal
  // map's circle still holds the point on its edge.
  bool Holds() const {
    return grabbed_.has_value() || steps_.XPerLonDegree != 0.0 || steps_.YPerLatDegree != 0.0;
  }

  // The design for the pointer at (x, y) of the screen, where the checks
  // allow it; true when the design changed.
  bool Follow(int x, int y) {
    if (grabbed_) {
      const ProjectedPoint at = ProjectedAtPixel(design_, x, y - mapTop_);
      const std::optional<GlobePoint> centre = AzimuthalCentreShowing(design_, *grabbed_, at.X, at.Y);
      if (!centre) return false;
      const double oldLat = design_.CenterLat, oldLon = design_.CenterLon;
      return TurnCentreTo(design_, centre->Lat, centre->Lon) &&
             (design_.CenterLat != oldLat || design_.CenterLon != oldLon);
    }
    // The map moves with the pointer; the limits (or the centre) the other
    // way.
    const double across = (x - press_.x) / start_.ScreenXScale, up = (press_.y - y) / start_.ScreenYScale;
    const int64_t east = steps_.XPerLonDegree != 0.0 ? -nint(across / steps_.XPerLonDegree * 3600.0) : 0;
    const int64_t north = steps_.YPerLatDegree != 0.0 ? -nint(up / steps_.YPerLatDegree * 3600.0) : 0;
    if (east == east_ && north == north_) return false;
    if (catalogue_) {
      const CatalogueChoice& c = start_.Catalogue;
      if (!TurnCatalogueCentre(design_, c.CentralMeridian + double(east) / 3600.0,
                               c.CentreLatitude + double(north) / 3600.0))
        return false;
      east_ = east;
      north_ = north;
      return true;
    }
    // A move that fails the checks keeps the last northward move that
    // passed, so the limits still follow across.
    for (const int64_t tryNorth : {north, north_}) {
      MapDesign moved = start_;
      if ((east == 0 && tryNorth == 0) || MoveLimits(moved, east, tryNorth)) {
        if (east == east_ && tryNorth == north_) return false;
        design_ = std::move(moved);
        east_ = east;
        north_ = tryNorth;
        return true;
      }
    }
    return false;
  }

  const MapDesign& Start() const { return start_; }

 private:
  MapDesign& design_;
  const MapDesign start_;
  InputEvent press_;
  int mapTop_;
  bool catalogue_ = false;             // a catalogue projection's map
  std::optional<GlobePoint> grabbed_;  // azimuthal maps
  DegreeSteps steps_;                  // the others
  int64_t east_ = 0, north_ = 0;       // seconds the limits have moved
};

HandTurning::HandTurning(Program& p) : p_(p) {}
HandTurning::~HandTurning() = default;

bool HandTurning::MapDrawn() const { return p_.Design.MapScale != 0.0; }

void HandTurning::DrawFrame() {
  WindowKit::DrawScope hidden(*p_.Kit);
  ClearMapPixels(p_);
  SetMapViewport(p_);
  const MapDisplay display{p_.VideoWord, p_.Colors, p_.Geometry};
  // A frame's fills, gone at the next, stray a pixel more than the map's.
  ScreenFillSink fills(p_.GetScreen(), p_.Design, p_.Dos, display, ProgramFillAreas(p_), nullptr,
                       ScreenFillAreas::kFramePixels);
  ScreenSink screen(p_.GetScreen(), p_.Design, p_.VideoWord == Video::EgaMono, p_.Colors.TextColorTable[1]);
  MapSinkFanOut sinks({&fills, &screen});
  lastFrame_ = DrawMapFrame(p_.Design, p_.Dos, display, sinks, plan_);
  DrawShownIndicatrices(p_);
}

bool HandTurning::BeginDrag(const InputEvent& press) {
  drag_.reset();
  changed_ = false;
  const DisplayGeometry& g = p_.Geometry;
  const int row = press.y - g.CharHeight;
  if (!(press.buttons & 1) || !MapDrawn() || row < 0 || row > g.MapAreaHeight || press.x < 0 || press.x > g.MaxX)
    return false;
  MapDesign& d = p_.Design;
  // The mapping of the design as it stands, should it have changed since
  // the screen's map was drawn.
  if (!ApplyScreenMapping(d, MapArea(p_))) return false;
  auto follower = std::make_unique<DragFollower>(d, press, g.CharHeight);
  if (!follower->Holds()) return false;
  drag_ = std::move(follower);
  plan_.StartDrag();
  return true;
}

bool HandTurning::DragTo(int x, int y, bool last) {
  if (!drag_ || !drag_->Follow(x, y)) return false;
  changed_ = true;
  ApplyScreenMapping(p_.Design, MapArea(p_));
  if (!last) DrawFrame();
  return true;
}

void HandTurning::EndDrag(bool cancel) {
  if (!drag_) return;
  if (cancel) p_.Design = drag_->Start();
  drag_.reset();
  if (changed_) Redraw();
  changed_ = false;
}

void HandTurning::Press(const InputEvent& press) {
  if (!BeginDrag(press)) return;
  for (;;) {
    // The moves that came while a frame was drawn and shown are one, to
    // where the pointer is now (Terminal: TakeEvent).
    const InputEvent e = p_.Kit->NextEvent();
    if (e.kind == InputEvent::Kind::Key) {
      if (e.key == key::Esc) return EndDrag(true);
      continue;
    }
    if (e.kind != InputEvent::Kind::MouseMove && e.kind != InputEvent::Kind::MouseUp) continue;
    const bool released = e.kind == InputEvent::Kind::MouseUp || !(e.buttons & 1);
    // No more frames than the display shows: the next waits for its refresh.
    if (DragTo(e.x, e.y, released) && !released) p_.Term().AwaitFrame();
    if (released) return EndDrag(false);
  }
}

void HandTurning::Redraw() {
  // The entries are the user's now: the limits dialog shows them, not the
  // projection's first proposals. A catalogue projection's centre is no entry.
  if (!p_.Design.Catalogue.Chosen()) p_.ProjectionSeen.Mark(p_.Design.Projection);
  RedrawMap(p_);
}

void HandTurning::Wheel(int steps) {
  if (!MapDrawn()) return;
  bool turned = ZoomDesign(p_.Design, steps);
  // Notches turned while the map was drawn add up to one map.
  while (const std::optional<InputEvent> e = p_.Kit->TakeWaitingEvent(IsWheel))
    turned |= ZoomDesign(p_.Design, e->steps);
  if (turned) Redraw();
}

bool HandTurning::Key(int key) {
  if (!IsTurningKey(key)) return false;
  if (!MapDrawn()) return true;
  bool turned = TurnByKey(p_.Design, key);
  // Presses that came while the map was drawn add up to one map: each turns
  // the design as it would alone, and the map is drawn once.
  while (const std::optional<InputEvent> e = p_.Kit->TakeWaitingEvent(IsTurningKeyEvent))
    turned |= TurnByKey(p_.Design, e->key);
  if (turned) Redraw();
  return true;
}

}  // namespace klux
