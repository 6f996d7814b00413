// Sampling the map area into Epson 9-pin and 24-pin bit-image bands.
#include "output/dot_matrix.h"

#include <algorithm>
#include <string>

#include "model/numeric.h"

namespace klux {
namespace {

constexpr char kEsc = 27;
const std::string kLineEnd = "\r\n";

struct BandGeometry {
  int bytesPerColumn;
  double colStep, rowStep;
  bool colOver, rowOver;
};

// One column byte of a band: 8 pins from row yg down, the top pin in the
// high bit. `lowestRow` records the lowest pin row looked at.
uint8_t ColumnByte(const ScreenRaster& s, const BandGeometry& g, double x, int xi, double yg, int& lowestRow) {
  // x0 and x1 bound the screen columns this printer dot covers, clamped to the screen. For
  // example, colStep 4 at x 10 gives columns 8 to 12.
  const int x0 = std::max(0, nint(x - g.colStep / 2)), x1 = std::min(s.MaxX, nint(x + g.colStep / 2));
  uint8_t byte = 0;
  int previousRow = -1;
  bool previousInk = false;
  for (int pin = 0; pin < 8; ++pin) {
    const double yf = yg + pin * g.rowStep;
    const int row = nint(yf);
    lowestRow = std::max(lowestRow, row);
    bool ink = false;
    // A pin below the map area ends the byte without oversampling, leaving its lower bits clear.
    // With row oversampling it still takes any ink from its upper half-step down to the map's last
    // row.
    if (row > s.MapAreaHeight) {
      if (!g.rowOver) break;
      ink = s.AnyInk(x0, x1, std::max(0, nint(yf - g.rowStep / 2)), s.MapAreaHeight);
    } else if (pin > 0 && row == previousRow) {
      ink = previousInk;
    } else if (s.Ink(xi, row)) {
      ink = true;
    } else if (g.rowOver || g.colOver) {
      ink = s.AnyInk(x0, x1, std::max(0, nint(yf - g.rowStep / 2)),
                     std::min(s.MapAreaHeight, nint(yf + g.rowStep / 2)));
    }
    previousRow = row;
    previousInk = ink;
    if (ink) byte |= uint8_t(0x80 >> pin);
  }
  return byte;
}

}  // namespace

PrintOutcome SendDotMatrixPrint(PrinterKind kind, const PrintBox& box, const ScreenRaster& screen, PrintSink& sink) {
  // A width or height of 1 would make Width-1 or Height-1 zero in the step divisions below.
  if (box.Width < 2 || box.Height < 2 || screen.MaxX < 1 || screen.MapAreaHeight < 1) return PrintOutcome::TooSmall;
  const bool nine = kind == PrinterKind::Epson9Pin;
  BandGeometry g;
  g.bytesPerColumn = nine ? 1 : 3;
  g.colStep = double(screen.MaxX) / (box.Width - 1);
  // On the 9-pin printer, 8 pins span 24 dot rows, so each pin steps three rows. For example, map
  // height 300 and box height 301 give rowStep 1 on 24-pin and 3 on 9-pin.
  g.rowStep = double(screen.MapAreaHeight) / (box.Height - 1) * (nine ? 3 : 1);
  g.colOver = g.colStep > 1;
  g.rowOver = g.rowStep > 1;
  const int k = g.bytesPerColumn;
  // n counts the left margin's blank columns plus the sampled ones and is sent low byte first. For
  // example, Left 100 and Width 500 give n 600, sent as 0x58 then 0x02.
  const int n = std::max(0, box.Left) + box.Width;
  std::string command = nine ? std::string{kEsc, 'L'} : std::string{kEsc, '*', char(39)};
  command += char(n & 0xFF);
  command += char((n >> 8) & 0xFF);

  // The line spacing is set before the line feeds, so each feed advances the same 24 units that
  // Top is divided by.
  std::string out{kEsc, '3', char(24)};
  for (int i = nint(box.Top / 24.0); i > 0; --i) out += kLineEnd;
  if (!sink.Send(out)) return PrintOutcome::SendFailed;

  int32_t points = 0;
  double bandTop = 0;
  for (;;) {
    std::string band = command;
    // The left margin is sent as zero columns, k bytes each, because the command's count n
    // includes them.
    band.append(size_t(std::max(0, box.Left)) * size_t(k), '\0');
    uint8_t column[3] = {0, 0, 0};
    int previousXi = -1;
    int lowestRow = -1;
    for (int c = 0; c < box.Width; ++c) {
      const double x = c * g.colStep;
      const int xi = nint(x);
      points += 8;
      // points grows by 8 per column, so with a check every 512 points the sink is asked every 64
      // columns.
      if (points % kDotMatrixCheckPoints == 0 && !sink.KeepGoing(points)) {
        // Finish the graphics command with zero columns, then leave the
        // printer at its usual line spacing on a fresh line.
        band.append(size_t(n) * size_t(k) + 20, '\0');
        band += std::string{kEsc, '2'} + kLineEnd;
        sink.Send(band);
        return PrintOutcome::Stopped;
      }
      // Printer columns that round to the same screen column resend the bytes already sampled.
      if (xi != previousXi) {
        for (int b = 0; b < k; ++b)
          column[b] = ColumnByte(screen, g, x, xi, bandTop + b * 8 * g.rowStep, lowestRow);
        previousXi = xi;
      }
      band.append(reinterpret_cast<const char*>(column), size_t(k));
    }
    bandTop += k * 8 * g.rowStep;
    band += kLineEnd;
    if (!sink.Send(band)) return PrintOutcome::SendFailed;
    // The band whose lowest pin passed the map's last row has already been sent, and it is the
    // last one.
    if (lowestRow > screen.MapAreaHeight) break;
  }
  // ESC 2 puts the line spacing changed by ESC 3 back.
  if (!sink.Send(std::string{kEsc, '2'})) return PrintOutcome::SendFailed;
  return PrintOutcome::Printed;
}

}  // namespace klux
