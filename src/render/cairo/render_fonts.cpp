// Finding scalable fonts through fontconfig and loading them as Cairo faces.
#include "render/render_fonts.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <array>

#include "platform/ascii.h"

namespace klux {
namespace {

// Keeps what follows the last backslash, slash or colon, so DOS and host paths both give the bare
// file name: "C:\FONTS\HELVB.FON" gives "HELVB.FON". A path with none of these is returned whole.
std::string BaseName(const std::string& path) {
  const size_t cut = path.find_last_of("\\/:");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string FcText(FcPattern* pattern, const char* object) {
  FcChar8* value = nullptr;
  // A pattern without the object, or with a null string, gives "" rather than failing, so callers
  // can compare or store the result unchecked.
  if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || !value) return {};
  return reinterpret_cast<const char*>(value);
}

// The best match fontconfig gives for a family, when it is that family and
// not a substitute.
FcPattern* MatchFamily(const char* family) {
  // Asks for a regular, upright, scalable face of the family. The config and default substitutions
  // fill in the rest before matching. The caller must destroy any pattern returned.
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return nullptr;
  // The match may be a font of another family. Comparing its family with the one asked for,
  // ignoring case, turns such a substitute into nullptr, so the caller tries its next family.
  if (FcStrCmpIgnoreCase(reinterpret_cast<const FcChar8*>(FcText(match, FC_FAMILY).c_str()),
                         reinterpret_cast<const FcChar8*>(family)) != 0) {
    FcPatternDestroy(match);
    return nullptr;
  }
  return match;
}

// Two families per face, tried in this order. Every face other than Courier gets the sans list.
const std::array<const char*, 2>& FamiliesOf(TextFace face) {
  static const std::array<const char*, 2> courier{"Nimbus Mono PS", "Liberation Mono"};
  static const std::array<const char*, 2> helvetica{"Nimbus Sans", "Liberation Sans"};
  return face == TextFace::Courier ? courier : helvetica;
}

}  // namespace

TextFace TextFaceOfFontFile(const std::string& fontFileName) {
  // Only the first four letters of the base name, uppercased, decide: "helvb.fon" gives "HELV" and
  // Helvetica. Any other name, including one shorter than four letters, is Courier.
  const std::string base = AsciiUpper(BaseName(fontFileName).substr(0, 4));
  return base == "HELV" ? TextFace::Helvetica : TextFace::Courier;
}

int TextPointSize(TextFace face, int size) {
  static constexpr std::array<int, 6> kPoints{8, 10, 12, 14, 18, 24};
  // Sizes wrap through six fonts: size 7 gives (7-1)%6+1 = 1, so 8 points, and a size below 1 is
  // font 1. Courier keeps only the first three, so Courier size 5 gives font 5, then 1, then 8
  // points.
  int font = size < 1 ? 1 : (size - 1) % 6 + 1;
  if (face == TextFace::Courier && font > 3) font = 1;
  return kPoints[size_t(font - 1)];
}

std::string CssFontFamilies(TextFace face) {
  std::string list;
  // The matched families come first, each quoted, then the generic fallbacks, ending on a generic
  // family.
  for (const char* family : FamiliesOf(face)) list += std::string("'") + family + "', ";
  return list + (face == TextFace::Courier ? "'Courier New', Courier, monospace" : "Helvetica, Arial, sans-serif");
}

RenderFont::RenderFont(TextFace face) {
  // If fontconfig cannot start, face_ stays null and font_ empty.
  if (!FcInit()) return;
  for (const char* family : FamiliesOf(face)) {
    if (FcPattern* match = MatchFamily(family)) {
      font_ = ScalableFont{FcText(match, FC_FAMILY), FcText(match, FC_FILE)};
      // Outlines without hinting: the texts keep the page's proportions at
      // every output size.
      FcPatternDel(match, FC_HINTING);
      FcPatternAddBool(match, FC_HINTING, FcFalse);
      face_ = cairo_ft_font_face_create_for_pattern(match);
      FcPatternDestroy(match);
      // A face Cairo could not make is dropped together with font_, and the next family is tried.
      // The return keeps the first family that works.
      if (cairo_font_face_status(face_) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(face_);
        face_ = nullptr;
        font_.reset();
        continue;
      }
      return;
    }
  }
}

RenderFont::~RenderFont() {
  if (face_) cairo_font_face_destroy(face_);
}

}  // namespace klux
