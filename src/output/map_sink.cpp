// Page positions of map points, the default step-by-step point handling and the fan-out.
#include "output/map_sink.h"

namespace klux {

// The scale and offsets are linear: a point at (XMin, YMin) lands on (PageX0, PageY0).
PageXY PagePointOf(const MapDesign& d, MapPoint point) {
  return {(point.X - d.XMin) * d.PageScale + d.PageX0, (point.Y - d.YMin) * d.PageScale + d.PageY0};
}

void MapSink::Points(std::span<const PathPoint> points) {
  for (const PathPoint& p : points) {
    switch (p.Kind) {
      case PathPoint::Step::Move: Move(p.At); break;
      case PathPoint::Step::Draw: Draw(p.At); break;
      case PathPoint::Step::Symbol: Symbol(p.At); break;
    }
  }
}

// Every sink is treated as active just long enough to pick up a file name it reports for the map's
// start. No sink is active again until a file starts.
void MapSinkFanOut::StartMap() {
  for (MapSink* s : sinks_) s->StartMap();
  active_.assign(sinks_.size(), true);
  NoteFileName();
  active_.assign(sinks_.size(), false);
  taking_.clear();
}

// Only sinks that accept the layer get its points. The result is true when one of them writes a
// file for it.
bool MapSinkFanOut::StartFile(const MapLayer& layer) {
  active_.assign(sinks_.size(), false);
  bool fileTaken = false;
  for (size_t i = 0; i < sinks_.size(); ++i) {
    active_[i] = sinks_[i]->StartFile(layer);
    if (active_[i] && !sinks_[i]->FileName().empty()) fileTaken = true;
  }
  NoteTaking();
  NoteFileName();
  return fileTaken;
}

// taking_ keeps the active sinks so that TakesRepeatedPoints need not scan them all again.
void MapSinkFanOut::NoteTaking() {
  taking_.clear();
  for (size_t i = 0; i < sinks_.size(); ++i)
    if (active_[i]) taking_.push_back(sinks_[i]);
}

// Later sinks override earlier ones. When no active sink names a file, the previous name stays.
void MapSinkFanOut::NoteFileName() {
  for (size_t i = 0; i < sinks_.size(); ++i)
    if (active_[i] && !sinks_[i]->FileName().empty()) fileName_ = sinks_[i]->FileName();
}

void MapSinkFanOut::Move(MapPoint point) {
  ForActive([&](MapSink& s) { s.Move(point); });
}
void MapSinkFanOut::Draw(MapPoint point) {
  ForActive([&](MapSink& s) { s.Draw(point); });
}
void MapSinkFanOut::Symbol(MapPoint point) {
  ForActive([&](MapSink& s) { s.Symbol(point); });
}
void MapSinkFanOut::Points(std::span<const PathPoint> points) {
  ForActive([&](MapSink& s) { s.Points(points); });
}
bool MapSinkFanOut::TakesRepeatedPoints() const {
  for (const MapSink* s : taking_)
    if (s->TakesRepeatedPoints()) return true;
  return false;
}
void MapSinkFanOut::EndLine() {
  ForActive([](MapSink& s) { s.EndLine(); });
}
void MapSinkFanOut::EndFile() {
  ForActive([](MapSink& s) { s.EndFile(); });
  active_.assign(sinks_.size(), false);
  taking_.clear();
}

// Texts go to every sink, whether it took the current file or not.
void MapSinkFanOut::Text(const MapText& text, const TextPagePosition& pos) {
  for (MapSink* s : sinks_) s->Text(text, pos);
}

// As at StartMap, every sink is briefly treated as active so a file written at the map's end is
// named, then none stays active.
void MapSinkFanOut::EndMap() {
  for (MapSink* s : sinks_) s->EndMap();
  active_.assign(sinks_.size(), true);
  NoteFileName();
  active_.assign(sinks_.size(), false);
  taking_.clear();
}

void MapSinkFanOut::Stop() {
  for (MapSink* s : sinks_) s->Stop();
  active_.assign(sinks_.size(), false);
  taking_.clear();
}

void MapSinkFanOut::Abandon() {
  for (MapSink* s : sinks_) s->Abandon();
  active_.assign(sinks_.size(), false);
  taking_.clear();
}

// The first nonzero error in sink order is reported.
int MapSinkFanOut::Error() const {
  for (const MapSink* s : sinks_)
    if (int e = s->Error()) return e;
  return 0;
}

}  // namespace klux
