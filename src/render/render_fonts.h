// The faces and point sizes of the map texts in a render, and the fonts that stand in for them.
#pragma once
#include <optional>
#include <string>

typedef struct _cairo_font_face cairo_font_face_t;

namespace klux {

// The two faces of the map texts.
enum class TextFace { Courier, Helvetica };

// The face a design's font file holds: "HELV..." is Helvetica, anything else
// (also no file) Courier.
TextFace TextFaceOfFontFile(const std::string& fontFileName);

// The point size a text of `size` (1..6) is drawn in with the face loaded:
// six fonts are always loaded, and a Courier file's three sizes fill the
// last three with copies of its first.
int TextPointSize(TextFace face, int size);

// The scalable font that stands in for a face: the first of its
// metric-compatible families (Nimbus Mono PS or Liberation Mono for Courier,
// Nimbus Sans or Liberation Sans for Helvetica) that fontconfig has.
struct ScalableFont {
  std::string Family;
  std::string File;
};

// The same families as a CSS font-family list, with the common names of the
// face and the generic family last, for an SVG viewer's own fonts.
std::string CssFontFamilies(TextFace face);

// A Cairo font face for one of those fonts; Face() is null when none is
// installed (the texts are then left out with a warning).
class RenderFont {
 public:
  explicit RenderFont(TextFace face);
  ~RenderFont();
  RenderFont(const RenderFont&) = delete;
  RenderFont& operator=(const RenderFont&) = delete;

  cairo_font_face_t* Face() const { return face_; }
  const std::optional<ScalableFont>& Font() const { return font_; }

 private:
  std::optional<ScalableFont> font_;
  cairo_font_face_t* face_ = nullptr;
};

}  // namespace klux
