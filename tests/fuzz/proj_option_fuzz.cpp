// --proj's words: whatever the command line gives, the parser answers in one line or with a
// choice whose name and further parameters hold only what PROJ's parameters hold, and whose
// centre is a place on the globe; the choice reads back as itself.
#include <cmath>
#include <string>

#include "fuzz_input.h"
#include "projection/proj_option.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  klux::fuzz::FuzzInput in(data, size);
  const std::string_view text = in.RestText();
  klux::CatalogueChoice choice;
  const std::string error = klux::ParseProjOption(text, choice);
  if (!error.empty()) {
    KLUX_FUZZ_CHECK(error.find('\n') == std::string::npos);
    return 0;
  }
  KLUX_FUZZ_CHECK(!choice.Name.empty());
  for (char c : choice.Name)
    KLUX_FUZZ_CHECK((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_');
  for (char c : choice.Parameters) KLUX_FUZZ_CHECK(c != '\n' && c != '"' && c != '\'' && c != '/' && c != '@');
  KLUX_FUZZ_CHECK(std::isfinite(choice.CentralMeridian) && std::fabs(choice.CentralMeridian) <= 180);
  KLUX_FUZZ_CHECK(std::isfinite(choice.CentreLatitude) && std::fabs(choice.CentreLatitude) <= 90);
  klux::CatalogueChoice again;
  KLUX_FUZZ_CHECK(klux::ParseProjOption(klux::ProjOptionText(choice), again).empty());
  KLUX_FUZZ_CHECK(again.Name == choice.Name && again.Parameters == choice.Parameters);
  return 0;
}
