// The order of a vector picture's parts: header, layers, texts and end, one file open per layer.
#include "output/picture_sink.h"

namespace klux {

void PictureSink::StartMap() {
  Create(name_, Header(), Replacing::Held);
  Close();
}

bool PictureSink::StartFile(const MapLayer& layer) {
  if (layer.IsGraticule() && !layer.GridFileName.empty()) return false;
  KeepStyle(layer);
  Reopen(name_);
  Restart();
  Write(LayerOpening(layer));
  return true;
}

void PictureSink::EnsureOpen() {
  if (IsOpen()) return;
  Reopen(name_);
  Restart();
}

void PictureSink::Text(const MapText& text, const TextPagePosition& pos) {
  EnsureOpen();
  Write(TextBytes(text, pos));
}

void PictureSink::EndMap() {
  if (ended_) return;
  EnsureOpen();
  Write(Ending(Length()));
  Finish();
}

void PictureSink::Stop() {
  if (ended_) return;
  // A stopped map is closed where it stands: no polyline still being
  // collected goes out and no end is written, yet what was drawn is kept.
  Close();
  Finish();
}

void PictureSink::Abandon() {
  FileMapSink::Abandon();
  dos_.DiscardOutput(name_);
  ended_ = true;
}

void PictureSink::Finish() {
  Close();
  if (Error()) {
    dos_.DiscardOutput(name_);
  } else {
    Note(dos_.CommitOutput(name_));
  }
  ended_ = true;
}

}  // namespace klux
