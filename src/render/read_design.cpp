// Reading a design file from the host for a render, with one-line reasons for broken files.
#include "render/read_design.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "designfile/design_file.h"
#include "projection/proj_option.h"
#include "projection/projection_setup.h"

namespace klux {
namespace {

std::string DesignErrorText(int error) {
  switch (error) {
    case kDesignPastEnd: return "the file ends before the design does";
    case kDesignNotANumber: return "an item that should be a number is not";
    case kDesignNumberOverflow: return "a number too large for its item";
    case kDesignBadValue: return "a colour that is not #rrggbb";
    default: return "error " + std::to_string(error);
  }
}

}  // namespace

std::string ReadRenderDesign(const std::string& fileName, MapDesign& design) {
  std::error_code ec;
  if (std::filesystem::is_directory(fileName, ec)) return fileName + ": " + std::strerror(EISDIR);
  std::ifstream in(fileName, std::ios::binary);
  if (!in) return fileName + ": " + std::strerror(errno);
  // No design comes near this size; a larger file (or an endless device) is
  // no design and is not read into memory.
  constexpr size_t kLargestDesignFile = 1 << 20;
  std::string text(kLargestDesignFile + 1, '\0');
  in.read(text.data(), std::streamsize(text.size()));
  if (in.bad()) return fileName + ": " + std::strerror(errno);
  text.resize(size_t(in.gcount()));
  if (text.size() > kLargestDesignFile) return fileName + ": larger than any design file";
  MapDesign read;
  SetDefaults(read);
  const DesignReadResult r = ReadDesignText(text, read);
  if (!r.Ok()) return fileName + " line " + std::to_string(r.Line) + ": " + DesignErrorText(r.Error);
  design = read;
  return {};
}

std::string ApplyProjOption(const std::optional<std::string>& proj, MapDesign& design) {
  if (!proj) return {};
  const std::string said = "--proj " + *proj + ": ";
  CatalogueChoice choice;
  if (std::string e = ParseProjOption(*proj, choice); !e.empty()) return said + e;
  MapDesign d = design;
  d.Catalogue = choice;
  if (std::string e = SetUpCatalogueChoice(d); !e.empty()) return said + e;
  design = std::move(d);
  return {};
}

}  // namespace klux
