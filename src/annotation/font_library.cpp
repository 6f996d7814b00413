// The font module: registering files, loading fonts by request, selecting and measuring texts.
#include "annotation/font_library.h"

#include <cstdlib>
#include <map>
#include <new>

#include "platform/ascii.h"
#include "platform/screen.h"

namespace klux {
namespace {

// The font module keeps its whole state in one FontLibrary. FontSetCapacity resets it and sets the
// limits. FontRegisterFile scans a library file and appends its raster fonts to Registered.
// FontLoadByRequest splits a request string at '/' and resolves each part to a registered font
// number. It reads that font's glyph data and appends a copy to Loaded, with the font number in
// LoadList, then makes loaded font 1 current. Measuring and drawing use Loaded[Current - 1]. Each
// call that takes a mutable FontLibrary clears ErrorCode first and leaves its failure number
// there.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  return true;
}

std::string Padded(std::string s, size_t width) {
  // Pads with blanks, or cuts: "ABC" at width 5 becomes "ABC  ".
  s.resize(width, ' ');
  return s;
}

// One request of a load string, as its letters give it.
struct FontRequest {
  std::string Face;  // empty: any face
  char Pitch = ' ';  // 'F' fixed, 'P' proportional, ' ' either
  int Points = 0;
  // -1 means the library's own ScreenWidth and ScreenHeight are used.
  int ScreenMode = -1;
  int PixelHeight = 0;
  bool BestFit = false;
  // 0, or any number outside 1 to the registered count, falls through to matching by the other
  // letters.
  int FontNumber = 0;
  bool InMemory = false;
};

// Reads the decimal number after an option letter; blanks are skipped and
// very long numbers stop growing, so no input overflows.
int ReadNumber(std::string_view s, size_t& i) {
  int value = 0;
  while (i < s.size() && (s[i] == ' ' || (s[i] >= '0' && s[i] <= '9'))) {
    // Blanks between digits are skipped, so "1 2" reads 12. Once the value reaches 100000, further
    // digits are ignored, which keeps it at most 999999.
    if (s[i] != ' ' && value < 100000) value = value * 10 + (s[i] - '0');
    ++i;
  }
  return value;
}

// Parses one request; false when it holds a letter the loader does not know.
bool ParseRequest(std::string_view s, FontRequest& r) {
  size_t i = 0;
  while (i < s.size()) {
    const char c = AsciiUpper(s[i++]);
    switch (c) {
      case ' ': break;
      case 'N': r.FontNumber = ReadNumber(s, i); break;
      case 'S': r.Points = ReadNumber(s, i); break;
      case 'M': r.ScreenMode = ReadNumber(s, i); break;
      case 'H': r.PixelHeight = ReadNumber(s, i); break;
      case 'F':
      // The last F or P in a request wins.
      case 'P': r.Pitch = c; break;
      case 'B': r.BestFit = true; break;
      case 'R': r.InMemory = true; break;
      case 'T': {
        // The face name runs to the end of the request.
        std::string name;
        for (; i < s.size(); ++i) name += AsciiUpper(s[i]);
        while (!name.empty() && name.back() == ' ') name.pop_back();
        const size_t first = name.find_first_not_of(' ');
        // The name is upper-cased, trimmed of blanks at both ends and cut to 32 characters.
        r.Face = first == std::string::npos ? "" : name.substr(first, 32);
        break;
      }
      // This includes digits that follow no option letter: "12" alone is invalid.
      default: return false;
    }
  }
  return true;
}

// Raster of the screen modes a request can name.
void ScreenSizeOfMode(int mode, int& width, int& height) {
  switch (mode) {
    case 1: case 7: case 13: width = 320, height = 200; break;
    case 2: case 8: width = 640, height = 200; break;
    case 3: width = 720, height = 348; break;
    case 4: width = 640, height = 400; break;
    case 9: case 10: width = 640, height = 350; break;
    case 11: case 12: width = 640, height = 480; break;
    // An unknown mode gives 0 by 0, which ResolutionForScreen rejects, so the request counts as
    // invalid.
    default: width = 0, height = 0; break;
  }
}

bool PitchMatches(const RegisteredFont& f, char pitch) {
  if (pitch == 'F') return f.Header.PixWidth != 0;
  if (pitch == 'P') return f.Header.PixWidth == 0;
  return true;
}

// The registered font (1-based) a request names; sets the error on the way.
int ResolveRequest(FontLibrary& lib, const FontRequest& r, bool& invalid) {
  const int count = int(lib.Registered.size());
  // A valid N number wins over every other letter.
  if (r.FontNumber >= 1 && r.FontNumber <= count) return r.FontNumber;
  RequestResolution res;
  if (r.Points > 0) {
    int width = lib.ScreenWidth, height = lib.ScreenHeight;
    if (r.ScreenMode >= 0) ScreenSizeOfMode(r.ScreenMode, width, height);
    if (!ResolutionForScreen(width, height, r.Points, res)) {
      invalid = true;
      // The caller turns invalid into error 2 and loads font 1.
      return 1;
    }
  }
  auto sizeDifference = [&](const RegisteredFont& f) {
    if (r.Points > 0) return std::abs(int(f.Header.Points) - res.Points);
    if (r.PixelHeight > 0) return std::abs(int(f.Header.PixHeight) - r.PixelHeight);
    return 0;
  };
  auto candidate = [&](const RegisteredFont& f) {
    // Fonts with InMemory set are candidates only when the request has R.
    return (r.Face.empty() || SameName(f.FaceName, r.Face)) && PitchMatches(f, r.Pitch) &&
           (f.InMemory == 0 || r.InMemory);
  };
  // The first candidate in registration order wins. With S it must match points and both
  // resolutions exactly. With neither S nor H, the first candidate matches.
  for (int n = 1; n <= count; ++n) {
    const RegisteredFont& f = lib.Registered[size_t(n - 1)];
    if (!candidate(f)) continue;
    if (r.Points > 0) {
      if (f.Header.Points == res.Points && f.Header.VertRes == res.VertRes && f.Header.HorizRes == res.HorizRes)
        return n;
    } else if (sizeDifference(f) == 0) {
      return n;
    }
  }
  // Best fit looks only at pitch and size, ignoring face and InMemory. Ties go to the lowest
  // number because the comparison is strict.
  if (r.BestFit) {
    int best = 0, bestDifference = 0;
    for (int n = 1; n <= count; ++n) {
      const RegisteredFont& f = lib.Registered[size_t(n - 1)];
      if (!PitchMatches(f, r.Pitch)) continue;
      const int d = sizeDifference(f);
      if (best == 0 || d < bestDifference) best = n, bestDifference = d;
    }
    if (best) return best;
  }
  // Even without a match, font 1 is returned, so it gets loaded, and the caller sees error 3.
  lib.ErrorCode = kFontErrNoMatch;
  return 1;
}

void SelectLoaded(FontLibrary& lib, int n) {
  const int count = int(lib.Loaded.size());
  // Numbers wrap: with 3 loaded, n = 5 gives (4 % 3) + 1 = 2, and n below 1 gives 1. Loaded must
  // not be empty, or the modulo divides by zero.
  lib.Current = n < 1 ? 1 : (n - 1) % count + 1;
}

}  // namespace

bool ResolutionForScreen(int width, int height, int points, RequestResolution& out) {
  out.HorizRes = 96;
  out.Points = points;
  if (width == 320) {
    out.VertRes = 72;
    if (points == 14) {
      out.Points = 10;
    } else if (points == 24) {
      out.Points = 18;
    } else {
      // Two thirds, halves to even.
      const int q = 2 * points / 3, rest = 2 * points % 3;
      // Points 10 on a 320-wide screen: q = 6 and rest = 2, and 2 * 2 > 3, so 7. The formula would
      // give 9 for 14 and 16 for 24, but those are set to 10 and 18 above.
      out.Points = rest * 2 > 3 || (rest * 2 == 3 && q % 2) ? q + 1 : q;
    }
    return true;
  }
  switch (height) {
    case 200: out.VertRes = 48; return true;
    case 350: out.VertRes = 72; return true;
    case 480: out.VertRes = 96; return true;
    default: return false;
  }
}

void FontSetCapacity(FontLibrary& lib, int maxRegistered, int maxLoaded) {
  lib.ErrorCode = 0;
  // Limits of zero or below give error 6 and leave the library unchanged.
  if (maxRegistered <= 0 || maxLoaded <= 0) {
    lib.ErrorCode = kFontErrCapacity;
    return;
  }
  lib.Registered.clear();
  lib.LoadList.clear();
  lib.Loaded.clear();
  lib.Current = 0;
  lib.MaxRegistered = maxRegistered;
  lib.MaxLoaded = maxLoaded;
}

void FontForgetAll(FontLibrary& lib) {
  lib.ErrorCode = 0;
  lib.Registered.clear();
  // Loaded fonts keep working, since they hold their own headers and data.
  lib.MaxRegistered = 1;
}

int FontRegisterFile(FontLibrary& lib, const std::string& fileName) {
  lib.ErrorCode = 0;
  const FontFileBytes file = ReadFontFileBytes(fileName);
  if (file.Error) {
    lib.ErrorCode = file.Error;
    return 0;
  }
  const FontLibraryScan scan = ScanFontLibrary(file.Bytes);
  int added = 0;
  for (const FontResource& font : scan.Fonts) {
    // Fonts added before the limit stay registered even though the call then returns 0.
    if (int(lib.Registered.size()) >= lib.MaxRegistered) {
      lib.ErrorCode = kFontErrTooMany;
      break;
    }
    RegisteredFont r;
    r.Header = font.Header;
    r.FaceName = font.FaceName;
    r.FileName = fileName;
    // Stored 1-based; FontLoadByRequest subtracts the 1 again.
    r.FilePosition = uint32_t(font.Position + 1);
    lib.Registered.push_back(std::move(r));
    ++added;
  }
  // A scan error also makes the call return 0, although the fonts read before it stay registered.
  if (!lib.ErrorCode) lib.ErrorCode = scan.Error;
  return lib.ErrorCode ? 0 : added;
}

int FontLoadByRequest(FontLibrary& lib, std::string_view request) {
  lib.ErrorCode = 0;
  if (int(lib.Loaded.size()) >= lib.MaxLoaded) {
    lib.ErrorCode = kFontErrTooMany;
    return int(lib.Loaded.size());
  }
  if (lib.Registered.empty()) {
    lib.ErrorCode = kFontErrNothing;
    return int(lib.Loaded.size());
  }
  std::vector<int> wanted;
  size_t start = 0;
  // Because start may equal the size, an empty request or a trailing '/' still yields one empty
  // part. That part matches the first registered font without InMemory. Parts beyond the loaded
  // limit are ignored.
  while (start <= request.size() && int(lib.Loaded.size() + wanted.size()) < lib.MaxLoaded) {
    size_t end = request.find('/', start);
    if (end == std::string_view::npos) end = request.size();
    FontRequest r;
    bool invalid = !ParseRequest(request.substr(start, end - start), r);
    int n = invalid ? 1 : ResolveRequest(lib, r, invalid);
    if (invalid) {
      lib.ErrorCode = kFontErrBadRequest;
      // A bad part loads font 1 with error 2, and later parts are still handled; the last error
      // set is the one reported.
      n = 1;
    }
    wanted.push_back(n);
    start = end + 1;
  }

  // Each file is read once however many of its fonts are wanted.
  std::map<std::string, FontFileBytes> files;
  try {
    for (int n : wanted) {
      RegisteredFont& reg = lib.Registered[size_t(n - 1)];
      RegisteredFont copy = reg;
      // A font already loaded shares that copy's data instead of reading its file again.
      if (reg.LoadedSlot > 0 && size_t(reg.LoadedSlot) <= lib.Loaded.size()) {
        copy.Data = lib.Loaded[size_t(reg.LoadedSlot - 1)].Data;
      } else {
        auto it = files.find(reg.FileName);
        if (it == files.end()) it = files.emplace(reg.FileName, ReadFontFileBytes(reg.FileName)).first;
        if (it->second.Error) {
          lib.ErrorCode = it->second.Error;
          // Stopping here keeps the fonts loaded so far; the remaining wanted fonts are not
          // loaded.
          break;
        }
        FontResource resource;
        resource.Header = reg.Header;
        resource.Position = reg.FilePosition - 1u;
        FontDataRead data = ReadFontData(it->second.Bytes, resource);
        if (data.Error) {
          lib.ErrorCode = data.Error;
          break;
        }
        copy.Data = std::make_shared<const std::vector<uint8_t>>(std::move(data.Data));
        // The index this copy is about to take in Loaded, counted from 1.
        reg.LoadedSlot = int16_t(lib.Loaded.size() + 1);
      }
      lib.Loaded.push_back(std::move(copy));
      lib.LoadList.push_back(n);
    }
  } catch (const std::bad_alloc&) {
    // Fonts loaded before the allocation failure stay loaded.
    lib.ErrorCode = kFontErrMemory;
  }
  // Every call that leaves anything loaded makes loaded font 1 current, including fonts from
  // earlier calls.
  if (!lib.Loaded.empty()) SelectLoaded(lib, 1);
  return int(lib.Loaded.size());
}

void FontMakeCurrent(FontLibrary& lib, int n) {
  lib.ErrorCode = 0;
  if (lib.Loaded.empty()) {
    lib.ErrorCode = kFontErrNothing;
    return;
  }
  SelectLoaded(lib, n);
}

void FontSetInk(FontLibrary& lib, int color) {
  lib.ErrorCode = 0;
  // Colours are made positive. INT32_MIN becomes INT32_MAX because std::abs of it would overflow.
  lib.Ink = color == INT32_MIN ? INT32_MAX : std::abs(color);
  lib.InkSet = true;
}

void FontSetRotation(FontLibrary& lib, int direction) {
  lib.ErrorCode = 0;
  // Directions outside 0 to 3 become 0.
  lib.Direction = direction >= 0 && direction <= 3 ? direction : 0;
  lib.DirectionSet = true;
}

FontInfoRecord FontDescribeCurrent(FontLibrary& lib) {
  lib.ErrorCode = 0;
  FontInfoRecord info;
  if (lib.Loaded.empty()) {
    lib.ErrorCode = kFontErrNothing;
    return info;
  }
  const RegisteredFont& f = lib.Loaded[size_t(lib.Current - 1)];
  const FontHeader& h = f.Header;
  info.FontNumber = int16_t(lib.Current);
  info.Ascent = int16_t(h.Ascent);
  info.PointSize = int16_t(h.Points);
  info.PixelWidth = int16_t(h.PixWidth);
  info.PixelHeight = int16_t(h.PixHeight);
  info.InternalLeading = int16_t(h.InternalLeading);
  info.AverageWidth = int16_t(h.AvgWidth);
  info.MaximumWidth = int16_t(h.MaxWidth);
  info.FileName = Padded(f.FileName, 66);
  info.FaceName = Padded(f.FaceName, 32);
  return info;
}

FontFace CurrentFontFace(const FontLibrary& lib) {
  if (lib.Loaded.empty() || lib.Current < 1 || size_t(lib.Current) > lib.Loaded.size()) return {};
  const RegisteredFont& f = lib.Loaded[size_t(lib.Current - 1)];
  FontFace face;
  // Header points into Loaded and Data views the shared vector, so the face is valid only until
  // Loaded changes.
  face.Header = &f.Header;
  if (f.Data) face.Data = *f.Data;
  return face;
}

int FontTextWidth(FontLibrary& lib, std::string_view text) {
  lib.ErrorCode = 0;
  if (lib.Loaded.empty()) {
    lib.ErrorCode = kFontErrNothing;
    return -1;
  }
  return MeasureText(CurrentFontFace(lib), text);
}

int FontDrawString(FontLibrary& lib, Screen& screen, int& x, int& y, std::string_view text) {
  lib.ErrorCode = 0;
  if (lib.Loaded.empty()) {
    lib.ErrorCode = kFontErrNothing;
    return 0;
  }
  // Until they are set, the first draw uses ink 15 and direction 0.
  if (!lib.InkSet) FontSetInk(lib, 15);
  if (!lib.DirectionSet) FontSetRotation(lib, 0);
  return DrawText(screen, CurrentFontFace(lib), x, y, text, lib.Direction, lib.Ink);
}

}  // namespace klux
