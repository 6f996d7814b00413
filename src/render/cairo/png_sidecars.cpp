// A PNG's world file, six numbers as GDAL writes them, and its sidecar
// written by libxml2.
#include "render/png_sidecars.h"

#include <libxml/xmlwriter.h>

#include <charconv>

namespace klux {

std::string WorldFileText(const GeoTransform& t) {
  const double terms[6] = {t[1], t[4], t[2], t[5], t[0] + 0.5 * t[1] + 0.5 * t[2], t[3] + 0.5 * t[4] + 0.5 * t[5]};
  std::string text;
  for (double term : terms) {
    char number[64];
    const auto end = std::to_chars(number, number + sizeof number, term, std::chars_format::fixed, 10);
    text.append(number, end.ptr);
    text += '\n';
  }
  return text;
}

std::string AuxXmlText(const std::string& crs) {
  xmlBufferPtr buffer = xmlBufferCreate();
  if (!buffer) return {};
  xmlTextWriterPtr writer = xmlNewTextWriterMemory(buffer, 0);
  if (!writer) {
    xmlBufferFree(buffer);
    return {};
  }
  xmlTextWriterSetIndent(writer, 1);
  xmlTextWriterSetIndentString(writer, BAD_CAST "  ");
  // GDAL's own sidecars have no XML declaration.
  const bool ok = xmlTextWriterStartElement(writer, BAD_CAST "PAMDataset") >= 0 &&
                  xmlTextWriterStartElement(writer, BAD_CAST "SRS") >= 0 &&
                  // Easting then northing, the order of the picture's columns and rows.
                  xmlTextWriterWriteAttribute(writer, BAD_CAST "dataAxisToSRSAxisMapping", BAD_CAST "1,2") >= 0 &&
                  xmlTextWriterWriteString(writer, BAD_CAST crs.c_str()) >= 0 &&
                  xmlTextWriterEndElement(writer) >= 0 && xmlTextWriterEndElement(writer) >= 0 &&
                  xmlTextWriterFlush(writer) >= 0;
  xmlFreeTextWriter(writer);
  std::string text;
  if (ok) text.assign(reinterpret_cast<const char*>(xmlBufferContent(buffer)), size_t(xmlBufferLength(buffer)));
  xmlBufferFree(buffer);
  if (!text.empty() && text.back() != '\n') text += '\n';
  return text;
}

}  // namespace klux
