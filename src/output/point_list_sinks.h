// The text files of points a Run writes: the grid files and the ASCII map files.
#pragma once
#include <array>
#include <string>

#include "output/file_map_sink.h"

namespace klux {

// The lines of a text file of points, whatever the style: one per point,
// and a break line at each line end. Texts have no place in it.
struct PointListRecords {
  void Restart() {}
  std::string Point(const MapDesign& design, double projX, double projY, int plotStyle, int16_t outputSymbolSize);
  std::string EndLine();
  std::string Text(const MapText&, const TextPagePosition&) { return {}; }
};

// The text files of points: one line per point, and a break line where a
// line ends, whatever the style.
class PointListSink : public FileMapSink {
 public:
  using FileMapSink::FileMapSink;
  void Move(MapPoint point) override { Point(point); }
  void Draw(MapPoint point) override { Point(point); }
  void Symbol(MapPoint point) override { Point(point); }
  void EndLine() override;

 protected:
  // Creates the file when the name is given; true when it did.
  bool CreateNamed(const std::string& name);

 private:
  void Point(MapPoint point);
};

// The grid file of a graticule pass that names one.
class GridFileSink : public PointListSink {
 public:
  using PointListSink::PointListSink;
  bool StartFile(const MapLayer& layer) override {
    return layer.IsGraticule() && CreateNamed(layer.GridFileName);
  }
};

// The ASCII map file of each boundary file whose slot names one.
class AsciiMapSink : public PointListSink {
 public:
  AsciiMapSink(const DosSystem& dos, const MapDesign& design, const std::array<std::string, 10>& names)
      : PointListSink(dos, design), names_(names) {}
  bool StartFile(const MapLayer& layer) override;

 private:
  std::array<std::string, 10> names_;  // by input slot, 1..9
};

}  // namespace klux
