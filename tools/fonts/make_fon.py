#!/usr/bin/env python3
"""Builds the raster font libraries COUR_*.FON and HELV_*.FON.

The glyphs come from the Adobe Courier and Helvetica bitmap fonts that
Debian ships in xfonts-100dpi (ISO 8859-1 encoded PCF files). Each output
file is a 16-bit Windows font library: a DOS stub, a new-executable header
with a resource table, one FONTDIR resource and one FONT resource (version
2.0 header) per size.

The three display kinds differ in their vertical resolution (96 x 48 dpi on
640 x 200 screens, 96 x 72 on 640 x 350, 96 x 96 on 640 x 480), so the glyph
rows are resampled to keep the letters' proportions on each screen; columns
are kept as drawn at 100 dpi.

Usage: make_fon.py [--source DIR] [--out DIR]
The output depends only on the source files: no dates, no host names.
"""
import argparse
import gzip
import os
import struct
import sys

SOURCE_DIR = "/usr/share/fonts/X11/100dpi"
COPYRIGHT = b"Copyright 1984-1989, 1994 Adobe Systems Incorporated."

# Display kind: file suffix, vertical resolution, FONTRES aspect.
DISPLAYS = [("CGA", 48, 200), ("EGA", 72, 133), ("VGA", 96, 100)]
HORIZONTAL_DPI = 96
SOURCE_DPI = 100

# Face: file prefix, face name, X font file stem, point sizes, fixed pitch?, family.
FACES = [
    ("COUR", "Courier", "cour", [8, 10, 12], True, 0x30),     # FF_MODERN
    ("HELV", "Helvetica", "helv", [8, 10, 12, 14, 18, 24], False, 0x20),  # FF_SWISS
]

# What every source must be: the regular face (the fonts' header weight 400),
# upright, in ISO 8859-1, drawn for 100 dpi.
SOURCE_PROPERTIES = {"WEIGHT_NAME": "Medium", "SLANT": "R", "SETWIDTH_NAME": "Normal",
                     "RESOLUTION_Y": SOURCE_DPI, "CHARSET_REGISTRY": "ISO8859", "CHARSET_ENCODING": "1"}

FIRST_CHAR = 32
LAST_CHAR = 255
DEFAULT_CHAR = ord("?")
HEADER_SIZE = 118
ALIGN_SHIFT = 4


# ---------------------------------------------------------------- PCF reading

PCF_PROPERTIES = 1 << 0
PCF_ACCELERATORS = 1 << 1
PCF_METRICS = 1 << 2
PCF_BITMAPS = 1 << 3
PCF_BDF_ENCODINGS = 1 << 5
PCF_COMPRESSED_METRICS = 0x100


class Table:
    def __init__(self, data, offset):
        self.data = data
        self.fmt = struct.unpack_from("<I", data, offset)[0]
        self.pos = offset + 4
        self.big = bool(self.fmt & 4)

    def take(self, code):
        code = (">" if self.big else "<") + code
        value = struct.unpack_from(code, self.data, self.pos)
        self.pos += struct.calcsize(code)
        return value[0] if len(value) == 1 else value


class Glyph:
    def __init__(self, lsb, rsb, width, ascent, descent, rows):
        self.lsb, self.rsb, self.width = lsb, rsb, width
        self.ascent, self.descent = ascent, descent
        self.rows = rows  # list of ints, bit (rsb - lsb - 1 - x) is column x


class PcfFont:
    def __init__(self, path):
        with gzip.open(path, "rb") as f:
            data = f.read()
        if data[:4] != b"\x01fcp":
            raise ValueError("%s is not a PCF file" % path)
        count = struct.unpack_from("<I", data, 4)[0]
        tables = {}
        for i in range(count):
            kind, _fmt, _size, offset = struct.unpack_from("<IIII", data, 8 + 16 * i)
            tables[kind] = offset
        self.props = self._properties(Table(data, tables[PCF_PROPERTIES]))
        accel = Table(data, tables[PCF_ACCELERATORS])
        accel.pos += 8  # flags and padding
        self.ascent, self.descent = accel.take("i"), accel.take("i")
        metrics = self._metrics(Table(data, tables[PCF_METRICS]))
        bitmaps = self._bitmaps(Table(data, tables[PCF_BITMAPS]), metrics)
        self.encoding = self._encodings(Table(data, tables[PCF_BDF_ENCODINGS]))
        self.glyphs = [Glyph(*m, rows) for m, rows in zip(metrics, bitmaps)]

    @staticmethod
    def _properties(t):
        n = t.take("i")
        entries = [(t.take("i"), t.take("b"), t.take("i")) for _ in range(n)]
        if n & 3:
            t.pos += 4 - (n & 3)
        size = t.take("i")
        strings = t.data[t.pos:t.pos + size]

        def text(at):
            return strings[at:strings.index(b"\0", at)].decode("latin-1")

        return {text(name): (text(value) if is_string else value) for name, is_string, value in entries}

    @staticmethod
    def _metrics(t):
        result = []
        if t.fmt & PCF_COMPRESSED_METRICS:
            for _ in range(t.take("h")):
                lsb, rsb, width, ascent, descent = (t.take("B") - 0x80 for _ in range(5))
                result.append((lsb, rsb, width, ascent, descent))
        else:
            for _ in range(t.take("i")):
                lsb, rsb, width, ascent, descent, _attr = (t.take("h") for _ in range(6))
                result.append((lsb, rsb, width, ascent, descent))
        return result

    @staticmethod
    def _bitmaps(t, metrics):
        n = t.take("i")
        offsets = [t.take("i") for _ in range(n)]
        t.pos += 16  # the four bitmap sizes
        base = t.pos
        pad = 1 << (t.fmt & 3)
        unit = 1 << ((t.fmt >> 4) & 3)
        msb_bit = bool(t.fmt & 8)
        swap = t.big != msb_bit and unit > 1
        result = []
        for (lsb, rsb, _w, ascent, descent), off in zip(metrics, offsets):
            wide = rsb - lsb
            stride = ((wide + 7) // 8 + pad - 1) // pad * pad
            rows = []
            for r in range(ascent + descent):
                raw = bytearray(t.data[base + off + r * stride: base + off + (r + 1) * stride])
                if swap:
                    for u in range(0, len(raw), unit):
                        raw[u:u + unit] = raw[u:u + unit][::-1]
                if not msb_bit:
                    raw = bytearray(int("{:08b}".format(b)[::-1], 2) for b in raw)
                bits = int.from_bytes(bytes(raw), "big") >> (len(raw) * 8 - wide) if wide > 0 else 0
                rows.append(bits)
            result.append(rows)
        return result

    @staticmethod
    def _encodings(t):
        min2, max2, min1, max1, _default = (t.take("h") for _ in range(5))
        table = {}
        for b1 in range(min1, max1 + 1):
            for b2 in range(min2, max2 + 1):
                index = t.take("H")
                if index != 0xFFFF:
                    table[(b1 << 8) | b2] = index
        return table

    def glyph(self, code):
        index = self.encoding.get(code)
        return None if index is None else self.glyphs[index]


# ----------------------------------------------------------- choice of source

def is_source_for(props, face, points):
    """Whether a font with these X properties is the regular face at that size."""
    if props.get("FAMILY_NAME") != face or props.get("POINT_SIZE") != points * 10:
        return False
    return all(props.get(k) == v for k, v in SOURCE_PROPERTIES.items())


def choose_source(candidates, face, points):
    """The one candidate (name, properties) that is the regular face at that
    size, chosen by what the font says it is, never by its file name alone."""
    chosen = [name for name, props in candidates if is_source_for(props, face, points)]
    if len(chosen) != 1:
        raise ValueError("%d regular %s %d pt sources among %s" % (len(chosen), face, points,
                                                                   [n for n, _ in candidates]))
    return chosen[0]


def source_fonts(directory, stem, face, sizes):
    """The PCF fonts of a face, one per size, from a directory of X fonts."""
    names = sorted(n for n in os.listdir(directory) if n.startswith(stem) and n.endswith("-ISO8859-1.pcf.gz"))
    fonts = {n: PcfFont(os.path.join(directory, n)) for n in names}
    candidates = [(n, f.props) for n, f in fonts.items()]
    return [fonts[choose_source(candidates, face, s)] for s in sizes]


# ---------------------------------------------------------- glyph resampling

def row_map(rows, factor):
    """For each source row, the output row it falls into."""
    return [int((r + 0.5) * factor) for r in range(rows)]


def build_font(pcf, face_name, points, vert_res, fixed, family):
    """One FONT resource (version 2.0) as bytes."""
    ascent, descent = pcf.ascent, pcf.descent
    pixel_size = pcf.props["PIXEL_SIZE"]
    factor = vert_res / SOURCE_DPI
    src_height = ascent + descent
    mapping = row_map(src_height, factor)
    height = mapping[-1] + 1
    out_ascent = mapping[ascent - 1] + 1

    fallback = pcf.glyph(DEFAULT_CHAR)
    cells = []  # (width, output rows as ints with bit (width-1-x) = column x)
    for code in range(FIRST_CHAR, LAST_CHAR + 1):
        g = pcf.glyph(code) or fallback
        width = max(g.width, 1)
        rows = [0] * height
        wide = g.rsb - g.lsb
        for j, bits in enumerate(g.rows):
            src_row = ascent - g.ascent + j
            if not 0 <= src_row < src_height:
                continue
            line = 0
            for x in range(wide):
                if bits >> (wide - 1 - x) & 1:
                    col = g.lsb + x
                    if 0 <= col < width:
                        line |= 1 << (width - 1 - col)
            rows[mapping[src_row]] |= line
        cells.append((width, rows))

    widths = [w for w, _ in cells]
    max_width = max(widths)
    avg_width = widths[ord("x") - FIRST_CHAR]
    count = LAST_CHAR - FIRST_CHAR + 1
    table_size = 4 * (count + 1)  # one spare entry after the last character
    bits_offset = HEADER_SIZE + table_size
    table = bytearray()
    bitmaps = bytearray()
    for width, rows in cells:
        table += struct.pack("<HH", width, bits_offset + len(bitmaps))
        strips = (width + 7) // 8
        padded = strips * 8
        for s in range(strips):
            for row in rows:
                bitmaps.append((row << (padded - width)) >> (padded - 8 - 8 * s) & 0xFF)
    # The spare entry: a blank glyph as wide as a space.
    space = widths[ord(" ") - FIRST_CHAR]
    table += struct.pack("<HH", space, bits_offset + len(bitmaps))
    bitmaps += bytes(((space + 7) // 8) * height)
    face_offset = bits_offset + len(bitmaps)
    face = face_name.encode("ascii") + b"\0"
    size = face_offset + len(face)
    if size > 0xFFFF:
        raise ValueError("font %s %d pt too large for 16-bit offsets" % (face_name, points))

    header = struct.pack(
        "<HI60sHHHHHHHBBBHBHHBHHBBBBHIIIIB",
        0x200, size, COPYRIGHT,
        0,                                   # dfType: raster
        points, vert_res, HORIZONTAL_DPI,
        out_ascent,
        max(0, height - round(pixel_size * factor)),  # internal leading
        0,                                   # external leading
        0, 0, 0,                             # italic, underline, strike-out
        400,                                 # weight
        0,                                   # ANSI character set
        widths[0] if fixed else 0,           # dfPixWidth
        height,
        family | (0 if fixed else 1),        # bit 0 set: variable pitch
        avg_width, max_width,
        FIRST_CHAR, LAST_CHAR, DEFAULT_CHAR - FIRST_CHAR, ord(" ") - FIRST_CHAR,
        (sum((w + 7) // 8 for w in widths) + 1) & ~1,  # dfWidthBytes
        0, face_offset, 0, bits_offset, 0)
    assert len(header) == HEADER_SIZE
    return header + bytes(table) + bytes(bitmaps) + face


# ------------------------------------------------------------- NE writing

def dos_stub():
    message = b"This file is a font library; it does not run in DOS.\r\n$"
    code = bytes([0x0E, 0x1F, 0xBA, 0x0E, 0x00, 0xB4, 0x09, 0xCD, 0x21, 0xB8, 0x01, 0x4C, 0xCD, 0x21])
    body = code + message
    body += bytes(-len(body) % 16)
    total = 64 + len(body)
    header = struct.pack("<2sHHHHHHHHHHHHH", b"MZ", total % 512, (total + 511) // 512, 0, 4,
                         0, 0xFFFF, 0, 0xB8, 0, 0, 0, 0x40, 0)
    header += bytes(0x3C - len(header)) + struct.pack("<I", total)
    return header + body


def pstring(text):
    return bytes([len(text)]) + text


def build_library(module, description, fonts):
    stub = dos_stub()
    ne_size = 0x40
    res_names = b"\x07FONTDIR"
    restable_size = 2 + 8 + 12 + 8 + 12 * len(fonts) + 2 + len(res_names) + 1
    resident = pstring(module) + b"\0\0" + b"\0"
    entry = b"\0\0"
    nonresident = pstring(description) + b"\0\0" + b"\0"

    off_restable = ne_size
    off_resident = off_restable + restable_size
    off_modref = off_import = off_entry = off_resident + len(resident)
    off_nonres = off_entry + len(entry)
    header_end = len(stub) + off_nonres + len(nonresident)
    data_start = (header_end + 15) // 16 * 16

    fontdir = struct.pack("<H", len(fonts))
    for i, font in enumerate(fonts):
        face_at = struct.unpack_from("<I", font, 105)[0]
        face = font[face_at:font.index(b"\0", face_at) + 1]
        fontdir += struct.pack("<H", i + 1) + font[:0x71] + b"\0" + face

    blobs = [fontdir] + fonts
    placed = []
    data = bytearray()
    for blob in blobs:
        start = data_start + len(data)
        data += blob
        data += bytes(-len(data) % 16)
        placed.append((start >> ALIGN_SHIFT, (len(blob) + 15) >> ALIGN_SHIFT))

    restable = struct.pack("<H", ALIGN_SHIFT)
    names_offset = restable_size - len(res_names) - 1
    restable += struct.pack("<HHI", 0x8007, 1, 0)
    restable += struct.pack("<HHHHHH", placed[0][0], placed[0][1], 0x0C50, names_offset, 0, 0)
    restable += struct.pack("<HHI", 0x8008, len(fonts), 0)
    for i in range(len(fonts)):
        restable += struct.pack("<HHHHHH", placed[i + 1][0], placed[i + 1][1], 0x1C30, 0x8001 + i, 0, 0)
    restable += struct.pack("<H", 0) + res_names + b"\0"
    assert len(restable) == restable_size

    ne = struct.pack("<2sBBHHIHHHHIIHHHHHHHHIHHHBBHHHH",
                     b"NE", 5, 10, off_entry, len(entry), 0, 0x8308, 0, 0, 0, 0, 0,
                     0, 0, len(nonresident), off_restable, off_restable, off_resident, off_modref, off_import,
                     len(stub) + off_nonres, 0, ALIGN_SHIFT, 0, 2, 8, 0, 0, 0, 0x300)
    assert len(ne) == ne_size
    head = stub + ne + restable + resident + entry + nonresident
    head += bytes(data_start - len(head))
    return bytes(head + data)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source", default=SOURCE_DIR)
    parser.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "..", "data"))
    args = parser.parse_args()
    for prefix, face, stem, sizes, fixed, family in FACES:
        pcfs = source_fonts(args.source, stem, face, sizes)
        for suffix, vert_res, aspect in DISPLAYS:
            fonts = [build_font(p, face, s, vert_res, fixed, family) for p, s in zip(pcfs, sizes)]
            description = "FONTRES %d,%d,%d : %s %s" % (aspect, HORIZONTAL_DPI, vert_res, face,
                                                      ",".join(str(s) for s in sizes))
            data = build_library(("%s_%s" % (prefix, suffix)).encode("ascii"), description.encode("ascii"), fonts)
            path = os.path.join(args.out, "%s_%s.FON" % (prefix, suffix))
            with open(path, "wb") as f:
                f.write(data)
            print("%s: %d bytes, %d fonts" % (os.path.normpath(path), len(data), len(fonts)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
