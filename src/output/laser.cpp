// Sampling the map area into PCL raster rows at 300 dots per inch.
#include "output/laser.h"

#include <algorithm>
#include <string>
#include <vector>

#include "model/numeric.h"

namespace klux {
namespace {

constexpr char kEsc = 27;

std::string Escape(const std::string& text) { return std::string(1, kEsc) + text; }

}  // namespace

PrintOutcome SendLaserPrint(const PrintBox& box, const ScreenRaster& s, PrintSink& sink) {
  // A width or height of 1 would make the divisions by Width-1 or Height-1 divide by zero.
  if (box.Width < 2 || box.Height < 2 || s.MaxX < 1 || s.MapAreaHeight < 1) return PrintOutcome::TooSmall;
  const double colStep = double(s.MaxX) / (box.Width - 1);
  const double rowStep = double(s.MapAreaHeight) / (box.Height - 1);
  const bool over = colStep > 1 || rowStep > 1;
  // Bytes per raster row round up to whole bytes. For example, width 801 gives 101.
  const size_t rowBytes = size_t((box.Width - 1) / 8 + 1);

  // The start sequence resets the printer, sets 300 dpi and a zero top margin, moves to the box's
  // left and top in dots, and starts raster graphics at that position.
  const std::string start = Escape("E") + Escape("*t300R") + Escape("&l0E") +
                            Escape("*p" + std::to_string(box.Left) + "X") +
                            Escape("*p" + std::to_string(box.Top) + "Y") + Escape("*r1A");
  if (!sink.Send(start)) return PrintOutcome::SendFailed;

  const std::string rowCommand = Escape("*b" + std::to_string(rowBytes) + "W");
  std::string row;
  std::vector<uint8_t> bytes;
  int32_t points = 0;
  int previousYi = -1;
  for (int r = 0;; ++r) {
    const double y = r * rowStep;
    const int yi = nint(y);
    if (yi > s.MapAreaHeight) break;
    // Dot rows that round to the same screen row resend the row built before.
    if (yi != previousYi) {
      const int y0 = std::max(0, nint(y - rowStep / 2)), y1 = std::min(s.MapAreaHeight, nint(y + rowStep / 2));
      bytes.clear();
      double x = 0;
      int previousXi = -1;
      bool previousInk = false;
      bool atEdge = false;
      // Bytes are built until a bit's column passes MaxX; that byte's remaining bits stay clear.
      while (!atEdge) {
        points += 8;
        // points grows by 8 per byte, so with a check every 4096 points the sink is asked every
        // 512 bytes.
        if (points % kLaserCheckPoints == 0 && !sink.KeepGoing(points)) {
          sink.Send(Escape("E"));
          return PrintOutcome::Stopped;
        }
        uint8_t byte = 0;
        for (int bit = 0; bit < 8; ++bit) {
          const double xf = x + bit * colStep;
          const int xi = nint(xf);
          if (xi > s.MaxX) {
            atEdge = true;
            break;
          }
          bool ink;
          if (xi == previousXi) {
            ink = previousInk;
          } else if (s.Ink(xi, yi)) {
            ink = true;
          } else {
            ink =
                over && s.AnyInk(std::max(0, nint(xf - colStep / 2)), std::min(s.MaxX, nint(xf + colStep / 2)), y0, y1);
          }
          previousXi = xi;
          previousInk = ink;
          if (ink) byte |= uint8_t(0x80 >> bit);
        }
        bytes.push_back(byte);
        x += 8 * colStep;
      }
      // Short rows are padded with zero bytes, and only rowBytes bytes are sent whatever was
      // sampled.
      bytes.resize(std::max(bytes.size(), rowBytes), 0);
      row = rowCommand;
      row.append(reinterpret_cast<const char*>(bytes.data()), rowBytes);
      previousYi = yi;
    }
    if (!sink.Send(row)) return PrintOutcome::SendFailed;
  }
  // The sequence ends the raster graphics, then resets the printer so the page is ejected.
  if (!sink.Send(Escape("*rB") + Escape("E"))) return PrintOutcome::SendFailed;
  return PrintOutcome::Printed;
}

}  // namespace klux
