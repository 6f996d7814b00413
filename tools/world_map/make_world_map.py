#!/usr/bin/env python3
"""Builds the world maps, data/KLUX4.MAP and its finer sisters, from the
shorelines, borders and rivers that GMT carries (GSHHG 2.3.x with its World
Data Bank II borders and rivers, Debian packages gmt and gmt-gshhg-low; the
high and full resolutions need gmt-gshhg-high and gmt-gshhg-full; gmt-dcw for
telling the states of one country from another's).

The program itself never needs GMT: developers run this script when the map
should change and commit the file it writes.

    python3 tools/world_map/make_world_map.py [-r low|intermediate|high|full] [-o FILE]

The resolution chooses GSHHG's shorelines, rivers and borders:
  low           about 5 km between points     data/KLUX4.MAP (the default map)
  intermediate  about 1 km                    data/KLUX4I.MAP
  high          about 200 m (gmt-gshhg-high)  data/KLUX4H.MAP
  full          the source data (gmt-gshhg-full) data/KLUX4F.MAP
Every resolution is written in whole minutes of arc, the only unit of the
format, so high and full mostly add the small islands and lakes that low and
intermediate leave out.

Record layout of the file written: 16-bit little-endian integers. A line
starts with the record (class * 1000 + rank, latitude, longitude); every
further point of the line is (1, latitude, longitude); a lone 0 ends the
data. Coordinates are whole minutes of arc, latitude north and longitude east
positive. The rank is the level of the source data (shoreline level, border
level, river level + 1) so that a curious reader can tell the pieces apart;
the program only reads the class.

Classes:
  1  shorelines of land masses of at least LARGE_LAND_KM2 square kilometres
  5  shorelines of the smaller land masses, and islands in lakes
  6  lake shores (lakes and ponds on islands in lakes) of at least LAKE_KM2
     square kilometres
  7  major permanent rivers: double-lined rivers, permanent major rivers and
     additional major rivers
  2  national boundaries
  4  U.S. state boundaries
  3  Canadian province and territory boundaries
  8  Australian state boundaries
"""

import argparse
import os
import struct
import subprocess
import sys
import tempfile

# Resolution name -> (GSHHG letter for shorelines and rivers, letter for
# borders, file written). Borders are few, so even the low map takes the
# intermediate set, which reads better.
RESOLUTIONS = {
    "low": ("l", "i", "KLUX4.MAP"),
    "intermediate": ("i", "i", "KLUX4I.MAP"),
    "high": ("h", "h", "KLUX4H.MAP"),
    "full": ("f", "f", "KLUX4F.MAP"),
}
LARGE_LAND_KM2 = 10000    # Jamaica, Cyprus and smaller count as islands
RIVER_LEVELS = (0, 1, 2)  # double-lined, permanent major, additional major
LAKE_KM2 = 100           # smaller lakes only speckle a world map

STATE_COUNTRIES = (("US", 4), ("CA", 3), ("AU", 8))

CLASS_ORDER = (1, 5, 6, 7, 2, 4, 3, 8)


def gmt(*args):
    """Runs one GMT command and returns its standard output as text."""
    result = subprocess.run(["gmt", *args], check=True, capture_output=True, text=True)
    return result.stdout


def parse_segments(text):
    """Multi-segment GMT text -> list of (header, [(lon, lat), ...])."""
    segments = []
    points = None
    for line in text.splitlines():
        if line.startswith(">"):
            points = []
            segments.append((line, points))
        elif line.strip() and not line.startswith("#"):
            if points is None:
                points = []
                segments.append(("", points))
            fields = line.split()
            points.append((float(fields[0]), float(fields[1])))
    return segments


def source_level(header):
    """The level number GMT writes at the end of a segment header."""
    try:
        return int(header.split()[-1])
    except (ValueError, IndexError):
        return 0


def coast(resolution, *args):
    return parse_segments(gmt("coast", "-Rd", "-D" + resolution, "-M", *args))


def to_minutes(points):
    """Rounds to whole minutes of arc and drops points that rounding made
    repeat the one before them."""
    out = []
    for lon, lat in points:
        p = (int(round(lat * 60)), int(round(lon * 60)))
        if not out or out[-1] != p:
            out.append(p)
    return out


HALF_TURN = 180 * 60  # minutes


def place(point):
    """A point as a place on the globe: longitude -180 and 180 are one
    meridian, so a piece that ends on one continues the piece that starts on
    the other."""
    lat, lon = point
    return (lat, HALF_TURN if lon == -HALF_TURN else lon)


def closed(line):
    """A ring ends where it starts, on the globe (Antarctica starts at 180
    degrees and ends at -180)."""
    return place(line[0]) == place(line[-1])


def join_pieces(pieces):
    """GMT hands the data over in pieces cut at its storage bins and at the
    antimeridian; pieces whose end is the start of another are joined again
    so that a line is drawn in one stroke and a shoreline is one closed ring.
    Pieces are lists of (lat, lon) in minutes."""
    by_start = {}
    for i, piece in enumerate(pieces):
        if not closed(piece):
            by_start.setdefault(place(piece[0]), []).append(i)
    used = [False] * len(pieces)
    joined = []
    for i, piece in enumerate(pieces):
        if used[i]:
            continue
        used[i] = True
        line = list(piece)
        while not closed(line):
            nexts = [j for j in by_start.get(place(line[-1]), []) if not used[j]]
            if not nexts:
                break
            j = nexts[0]
            used[j] = True
            line.extend(pieces[j][1:])
        joined.append(line)
    # A piece may also continue one that comes later in the list: join
    # backwards by looking for lines that end where another starts.
    changed = True
    while changed:
        changed = False
        starts = {}
        for i, line in enumerate(joined):
            if line is not None and not closed(line):
                starts.setdefault(place(line[0]), []).append(i)
        for i, line in enumerate(joined):
            if line is None or closed(line):
                continue
            for j in starts.get(place(line[-1]), []):
                if j != i and joined[j] is not None:
                    line.extend(joined[j][1:])
                    joined[j] = None
                    changed = True
                    break
            if changed:
                break
    return [line for line in joined if line is not None]


def lines_of(segments, rank_of):
    """Rounded, joined lines grouped by rank."""
    by_rank = {}
    for header, points in segments:
        piece = to_minutes(points)
        if len(piece) >= 2:
            by_rank.setdefault(rank_of(header), []).append(piece)
    return [(rank, line) for rank in sorted(by_rank) for line in join_pieces(by_rank[rank])
            if len(line) >= 2]


def piece_key(points):
    return tuple(points)


def state_classes(segments, workdir):
    """For each state boundary piece, the class of the country it lies in, or
    None for the countries that have no class of their own."""
    rows = []
    for index, (_, points) in enumerate(segments):
        for lon, lat in points:
            rows.append(f"{lon}\t{lat}\t{index}\n")
    points_file = os.path.join(workdir, "state_points.txt")
    with open(points_file, "w") as f:
        f.writelines(rows)
    votes = [dict() for _ in segments]
    for code, cls in STATE_COUNTRIES:
        polygon_file = os.path.join(workdir, f"{code}.txt")
        with open(polygon_file, "w") as f:
            f.write(gmt("coast", "-E" + code, "-M"))
        inside = gmt("select", points_file, "-F" + polygon_file, "-fg")
        for line in inside.splitlines():
            fields = line.split()
            if len(fields) >= 3:
                i = int(float(fields[2]))
                votes[i][cls] = votes[i].get(cls, 0) + 1
    result = []
    for (_, points), vote in zip(segments, votes):
        if not vote:
            result.append(None)
            continue
        cls, count = max(vote.items(), key=lambda kv: kv[1])
        # Lines that run in the water between islands (Canada's north) have
        # only their ends on land; a third of the points is enough.
        result.append(cls if 3 * count >= len(points) else None)
    return result


def build_lines(workdir, r, b):
    """(class, rank, [(lat, lon), ...]) for the whole map, in drawing order;
    r is the GSHHG resolution letter of shorelines and rivers, b that of the
    borders."""
    lines = []

    large = coast(r, "-W", f"-A{LARGE_LAND_KM2}/1/1")
    large_keys = {piece_key(points) for _, points in large}
    all_land = coast(r, "-W", "-A0/1/1")
    small = [(h, p) for h, p in all_land if piece_key(p) not in large_keys]
    lake_islands = coast(r, "-W", "-A0/3/3")
    lakes = coast(r, "-W", f"-A{LAKE_KM2}/2/2+l") + coast(r, "-W", f"-A{LAKE_KM2}/4/4")
    river_lakes = coast(r, "-W", "-A0/2/2+r")
    rivers = []
    for level in RIVER_LEVELS:
        rivers += coast(r, f"-I{level}")

    per_class = {c: [] for c in CLASS_ORDER}
    per_class[1] += lines_of(large, source_level)
    per_class[5] += lines_of(small + lake_islands, source_level)
    per_class[6] += lines_of(lakes, source_level)
    per_class[7] += lines_of(river_lakes, lambda h: 1)
    per_class[7] += lines_of(rivers, lambda h: source_level(h) + 1)

    national = coast(b, "-N1")
    per_class[2] += lines_of(national, source_level)
    states = coast(b, "-N2")
    classes = state_classes(states, workdir)
    for cls in (4, 3, 8):
        chosen = [seg for seg, c in zip(states, classes) if c == cls]
        per_class[cls] += lines_of(chosen, source_level)

    for cls in CLASS_ORDER:
        for rank, line in per_class[cls]:
            lines.append((cls, rank, line))
    return lines


def encode(lines):
    out = bytearray()
    for cls, rank, line in lines:
        rank = max(0, min(rank, 999))
        for i, (lat, lon) in enumerate(line):
            code = cls * 1000 + rank if i == 0 else 1
            out += struct.pack("<hhh", code, lat, lon)
    out += struct.pack("<h", 0)
    return bytes(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("-r", "--resolution", default="low",
                        choices=sorted(RESOLUTIONS, key=list(RESOLUTIONS).index),
                        help="GSHHG resolution (default low)")
    parser.add_argument("-o", "--output",
                        help="file to write (default data/KLUX4.MAP, KLUX4I.MAP, "
                             "KLUX4H.MAP or KLUX4F.MAP by resolution)")
    args = parser.parse_args()
    shore, border, name = RESOLUTIONS[args.resolution]
    if args.output is None:
        here = os.path.dirname(os.path.abspath(__file__))
        args.output = os.path.normpath(os.path.join(here, "..", "..", "data", name))
    with tempfile.TemporaryDirectory() as workdir:
        lines = build_lines(workdir, shore, border)
    data = encode(lines)
    with open(args.output, "wb") as f:
        f.write(data)
    counts = {}
    for cls, _, line in lines:
        n, p = counts.get(cls, (0, 0))
        counts[cls] = (n + 1, p + len(line))
    for cls in CLASS_ORDER:
        n, p = counts.get(cls, (0, 0))
        print(f"class {cls}: {n} lines, {p} points", file=sys.stderr)
    print(f"{args.output}: {len(data)} bytes", file=sys.stderr)


if __name__ == "__main__":
    main()
