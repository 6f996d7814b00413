// The WKT2 of a design's PROJ string, from PROJ itself.
#include "geo/geo_writers.h"

#include <proj.h>

namespace klux {

std::string CrsWkt(const std::string& projString, std::string& wkt) {
  PJ_CONTEXT* context = proj_context_create();
  proj_log_level(context, PJ_LOG_NONE);
  PJ* crs = proj_create(context, (projString + " +type=crs").c_str());
  std::string error;
  if (!crs) {
    error = "PROJ does not take " + projString + ": " + proj_context_errno_string(context, proj_context_errno(context));
  } else {
    const char* const options[] = {"MULTILINE=YES", nullptr};
    const char* text = proj_as_wkt(context, crs, PJ_WKT2_2019, options);
    if (text) wkt = text;
    else error = "PROJ cannot write " + projString + " as WKT2";
    proj_destroy(crs);
  }
  proj_context_destroy(context);
  return error;
}

}  // namespace klux
