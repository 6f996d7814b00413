// SVG <text> elements written through libxml2, and spliced in before the closing tag.
#include "render/svg_text.h"

#include <libxml/xmlwriter.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace klux {
namespace {

// A number as SVG takes it: at most three decimals, no trailing zeros, a
// point whatever the locale.
std::string Number(double value) {
  // NaN or infinity becomes 0, so the attribute always holds a number.
  if (!std::isfinite(value)) value = 0;
  value = std::round(value * 1000) / 1000;
  // A value such as -0.0004 rounds to -0.0, which compares equal to 0; assigning 0 drops its sign.
  if (value == 0) value = 0;  // no "-0"
  std::array<char, 32> buffer{};
  // to_chars ignores the locale. Fixed format with three decimals prints 2.5 as "2.500".
  const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                          std::chars_format::fixed, 3);
  if (error != std::errc()) return "0";
  std::string s(buffer.data(), end);
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

std::string HexColor(Rgb c) {
  std::array<char, 8> buffer{};
  // Two lowercase hex digits per channel. The eight bytes hold "#", six digits and the terminator.
  std::snprintf(buffer.data(), buffer.size(), "#%02x%02x%02x", c.r, c.g, c.b);
  return buffer.data();
}

// Frees the writer and its buffer however the element ends.
struct TextWriter {
  // Members are initialised in order, so the writer is made only once the buffer exists.
  xmlBufferPtr buffer = xmlBufferCreate();
  xmlTextWriterPtr writer = buffer ? xmlNewTextWriterMemory(buffer, 0) : nullptr;
  ~TextWriter() {
    if (writer) xmlFreeTextWriter(writer);
    if (buffer) xmlBufferFree(buffer);
  }
  bool Attribute(const char* name, const std::string& value) const {
    return xmlTextWriterWriteAttribute(writer, BAD_CAST name, BAD_CAST value.c_str()) >= 0;
  }
};

}  // namespace

// Gives "" when the writer cannot be made or any step of the element fails, so a caller never gets
// half an element.
std::string SvgTextElement(const SvgText& text) {
  TextWriter w;
  if (!w.writer) return {};
  std::string transform = "translate(" + Number(text.CenterX) + " " + Number(text.CenterY) + ")";
  // The formatted rotation is compared, so a rotation that rounds to zero at three decimals adds
  // no rotate().
  if (Number(text.Rotation) != "0") transform += " rotate(" + Number(text.Rotation) + ")";
  // The && chain stops at the first failing call. textLength with spacingAndGlyphs is written only
  // for a positive Advance, stretching the glyphs to that width.
  const bool ok = xmlTextWriterStartElement(w.writer, BAD_CAST "text") >= 0 &&
                  w.Attribute("xml:space", "preserve") && w.Attribute("transform", transform) &&
                  w.Attribute("x", Number(text.StartX)) && w.Attribute("y", Number(text.BaselineY)) &&
                  w.Attribute("font-family", text.FontFamilies) && w.Attribute("font-size", Number(text.FontSize)) &&
                  w.Attribute("fill", HexColor(text.Color)) &&
                  (text.Advance <= 0 || (w.Attribute("textLength", Number(text.Advance)) &&
                                         w.Attribute("lengthAdjust", "spacingAndGlyphs"))) &&
                  xmlTextWriterWriteString(w.writer, BAD_CAST text.Utf8.c_str()) >= 0 &&
                  xmlTextWriterEndElement(w.writer) >= 0 && xmlTextWriterFlush(w.writer) >= 0;
  if (!ok) return {};
  // A trailing newline puts each spliced element on its own line.
  return std::string(reinterpret_cast<const char*>(xmlBufferContent(w.buffer)), size_t(xmlBufferLength(w.buffer))) +
         "\n";
}

// Holds back the last kHeld bytes so that Finish can still find the closing tag. Only the bytes
// beyond kHeld are passed on, oldest first.
bool SvgTextSplice::Write(const char* data, size_t length) {
  held_.append(data, length);
  if (held_.size() <= kHeld) return true;
  const size_t pass = held_.size() - kHeld;
  if (!write_(closure_, held_.data(), pass)) return false;
  held_.erase(0, pass);
  return true;
}

// Searches the held tail backwards for the last "</svg>" and puts the elements before it. With no
// elements, the tail goes out unchanged and no tag is needed. Returns "" or why not.
std::string SvgTextSplice::Finish() {
  size_t at = held_.size();
  if (!elements_.empty()) {
    at = held_.rfind("</svg>");
    if (at == std::string::npos) return "the SVG document has no end for its texts";
  }
  std::string out = held_.substr(0, at);
  for (const std::string& e : elements_) out += e;
  out += held_.substr(at);
  // The tail is cleared before writing, so a later call finds nothing held.
  held_.clear();
  if (!write_(closure_, out.data(), out.size())) return "write failed";
  return {};
}

}  // namespace klux
