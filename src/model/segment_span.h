#pragma once
// Liang-Barsky's clipping of a segment, step by step: the part [T0, T1]
// (of 0..1) of a segment that lies in each half-plane given so far. The
// callers clip to boxes, slots and hemispheres, each with its own sides.

namespace klux {

struct SegmentSpan {
  double T0 = 0, T1 = 1;

  // Keeps the part where p * t <= q; false when nothing is left (a part
  // only touching the side is kept).
  bool Keep(double p, double q) {
    if (p == 0) return q >= 0;
    const double t = q / p;
    if (p < 0) {
      if (t > T1) return false;
      if (t > T0) T0 = t;
    } else {
      if (t < T0) return false;
      if (t < T1) T1 = t;
    }
    return true;
  }

  // Keeps the part of the segment from (x, y) by (dx, dy) inside the box.
  bool KeepBox(double x, double y, double dx, double dy, double west, double east, double south, double north) {
    return Keep(-dx, x - west) && Keep(dx, east - x) && Keep(-dy, y - south) && Keep(dy, north - y);
  }
};

}  // namespace klux
