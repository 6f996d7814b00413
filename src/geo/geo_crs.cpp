// The WKT2 of a design's PROJ string, from PROJ itself.
#include "geo/geo_writers.h"

#include <proj.h>

#include <map>
#include <mutex>

namespace klux {

namespace {

std::string ProjWkt(const std::string& projString, std::string& wkt) {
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

}  // namespace

// PROJ opens its database for every new context: a design drawn again (the
// window's Ctrl+S, a benchmark) takes the text it got the first time.
std::string CrsWkt(const std::string& projString, std::string& wkt) {
  static std::mutex mutex;
  static std::map<std::string, std::string> known;
  std::lock_guard<std::mutex> lock(mutex);
  if (auto found = known.find(projString); found != known.end()) {
    wkt = found->second;
    return {};
  }
  std::string error = ProjWkt(projString, wkt);
  if (error.empty() && known.size() < 64) known[projString] = wkt;
  return error;
}

}  // namespace klux
