// The entry of klux-crs.so, found with dlsym by render/crs_module.cpp.
#include "render/crs_wkt.h"

extern "C" {

__attribute__((visibility("default"))) void KluxCrsSidecarWkt(const std::string* projString, std::string* wkt,
                                                              std::string* error) {
  *error = klux::CrsSidecarWkt(*projString, *wkt);
}
}
