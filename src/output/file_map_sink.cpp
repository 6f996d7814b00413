// Opening, writing and closing a file map sink's files with the first error kept.
#include "output/file_map_sink.h"

#include "projection/screen_mapping.h"

namespace klux {

// The name is kept even after an error, so FileName still reports it, but no file is created once
// one has failed.
void FileMapSink::Create(const std::string& name, std::string_view opening, Replacing replacing) {
  name_ = name;
  if (error_) return;
  Note(file_.Create(name, opening, replacing));
}

void FileMapSink::Reopen(const std::string& name) {
  name_ = name;
  if (error_) return;
  Note(file_.Reopen(name));
}

// Once an error is kept, nothing more reaches the file; the channel's error after each write is
// noted.
void FileMapSink::Write(std::string_view bytes) {
  if (error_) return;
  file_.WriteBytes(bytes);
  Note(file_.Error());
}

void FileMapSink::Close() {
  if (file_.IsOpen()) Note(file_.Close());
}

// The page point is offset by the symbol corner and split into its four bytes.
std::string PageBytes(const MapDesign& design, MapPoint point, int16_t symbolSize, SymbolOffset offset) {
  const PagePosition p = PageCoords(design, point.X, point.Y, symbolSize, offset.dx, offset.dy);
  return std::string{char(p.XHigh), char(p.XLow), char(p.YHigh), char(p.YLow)};
}

}  // namespace klux
