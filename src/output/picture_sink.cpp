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
  EnsureOpen();
  Write(Ending(Length()));
  Close();
  if (Error()) {
    dos_.DiscardOutput(name_);
  } else {
    Note(dos_.CommitOutput(name_));
  }
}

void PictureSink::Stop() {
  FileMapSink::Stop();
  dos_.DiscardOutput(name_);
}

}  // namespace klux
