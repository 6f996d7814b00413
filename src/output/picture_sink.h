// What the PIC and CGM pictures share: when each part is written and how the old file is kept.
#pragma once
#include <string>

#include "output/file_map_sink.h"

namespace klux {

// A vector picture of a Run (PIC, CGM): the header at the start of the map,
// every layer but a graticule pass that writes a grid file, then the texts
// and the end. The file is opened for each layer and closed after it. A form
// gives its bytes; the order of things is the same for every form. The
// picture is held beside an old file of its name until the map ends, with
// its end written, or is stopped, closed as it stands. A map whose output
// failed leaves the old file as it was.
class PictureSink : public FileMapSink {
 public:
  PictureSink(const DosSystem& dos, const MapDesign& design, std::string name)
      : FileMapSink(dos, design), name_(std::move(name)) {}

  void StartMap() override;
  bool StartFile(const MapLayer& layer) override;
  void Move(MapPoint point) override { Write(PointBytes(point)); }
  void Draw(MapPoint point) override { Write(PointBytes(point)); }
  void Symbol(MapPoint point) override { Write(PointBytes(point)); }
  void EndLine() override { Write(LineEndBytes()); }
  void Text(const MapText& text, const TextPagePosition& pos) override;
  void EndMap() override;
  void Stop() override;
  void Abandon() override;

 protected:
  virtual std::string Header() const = 0;
  // The file has just been (re)opened.
  virtual void Restart() = 0;
  // What a layer starts with, after the file is reopened.
  virtual std::string LayerOpening(const MapLayer& layer) { return {}; }
  virtual std::string PointBytes(MapPoint point) = 0;
  virtual std::string LineEndBytes() = 0;
  virtual std::string TextBytes(const MapText& text, const TextPagePosition& pos) = 0;
  // The end of the picture; lengthSoFar is the file's length before it.
  virtual std::string Ending(int64_t lengthSoFar) const = 0;

 private:
  void EnsureOpen();
  // Closes the picture and puts it in place of an old file of its name.
  void Finish();

  std::string name_;
  bool ended_ = false;  // finished or dropped: nothing more goes in
};

}  // namespace klux
