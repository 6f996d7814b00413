// Map texts as SVG <text> elements added to Cairo's SVG document, so the texts stay text.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/video_mode.h"

namespace klux {

// A map text as an SVG <text> element, in the picture's units (points, y
// down). The text is laid out as the PNG and PDF lay it out: its box turned
// about its centre, the baseline started half the advance before it. The
// advance is also given as the text's length, so a viewer that has only a
// substitute font still fills the same box.
struct SvgText {
  std::string Utf8;
  std::string FontFamilies;  // a CSS font-family list
  double FontSize = 0;
  double CenterX = 0, CenterY = 0;
  double Rotation = 0;  // degrees, as SVG turns (clockwise as seen)
  double StartX = 0, BaselineY = 0;  // from the centre, before the turn
  double Advance = 0;
  Rgb Color{255, 255, 255};
};

// The element, written by libxml2's writer (so the text is escaped); empty
// when it could not be written.
std::string SvgTextElement(const SvgText& text);

// Cairo writes the SVG document; the texts go in as elements of their own
// just before its closing tag, so they are drawn over the map as the other
// outputs draw them. The stream is passed on as it comes, but for its last
// few bytes, where the closing tag will be.
class SvgTextSplice {
 public:
  // `write` passes bytes on; false stops with a write error.
  using Writer = bool (*)(void* closure, const char* data, size_t length);
  SvgTextSplice(Writer write, void* closure) : write_(write), closure_(closure) {}

  bool Write(const char* data, size_t length);
  void AddElement(std::string element) { elements_.push_back(std::move(element)); }
  // Writes what is held with the elements before the closing tag. "" or what
  // went wrong.
  std::string Finish();

 private:
  static constexpr size_t kHeld = 64;
  Writer write_;
  void* closure_;
  std::string held_;
  std::vector<std::string> elements_;
};

}  // namespace klux
