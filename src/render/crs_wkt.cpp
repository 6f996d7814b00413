// The WKT of a design's PROJ string, from PROJ itself.
#include "render/crs_wkt.h"

#include <proj.h>

#include <map>
#include <mutex>

namespace klux {

namespace {

// `formats` in order of preference: the first PROJ can write.
std::string ProjWkt(const std::string& projString, std::initializer_list<PJ_WKT_TYPE> formats, bool multiline,
                    std::string& wkt) {
  PJ_CONTEXT* context = proj_context_create();
  proj_log_level(context, PJ_LOG_NONE);
  PJ* crs = proj_create(context, (projString + " +type=crs").c_str());
  std::string error;
  if (!crs) {
    error = "PROJ does not take " + projString + ": " + proj_context_errno_string(context, proj_context_errno(context));
  } else {
    const char* const options[] = {multiline ? "MULTILINE=YES" : "MULTILINE=NO", nullptr};
    const char* text = nullptr;
    for (PJ_WKT_TYPE format : formats)
      if ((text = proj_as_wkt(context, crs, format, options))) break;
    if (text) wkt = text;
    else error = "PROJ cannot write " + projString + " as WKT";
    proj_destroy(crs);
  }
  proj_context_destroy(context);
  return error;
}

// PROJ opens its database for every new context: a design drawn again (the
// window's Ctrl+S, a benchmark) takes the text it got the first time.
std::string Remembered(const std::string& key, std::string& wkt, std::string (*make)(const std::string&, std::string&)) {
  static std::mutex mutex;
  static std::map<std::string, std::string> known;
  std::lock_guard<std::mutex> lock(mutex);
  if (auto found = known.find(key); found != known.end()) {
    wkt = found->second;
    return {};
  }
  std::string error = make(key.substr(1), wkt);
  if (error.empty() && known.size() < 64) known[key] = wkt;
  return error;
}

}  // namespace

std::string CrsWkt(const std::string& projString, std::string& wkt) {
  return Remembered("2" + projString, wkt, [](const std::string& proj, std::string& text) {
    return ProjWkt(proj, {PJ_WKT2_2019}, true, text);
  });
}

std::string CrsSidecarWkt(const std::string& projString, std::string& wkt) {
  return Remembered("1" + projString, wkt, [](const std::string& proj, std::string& text) {
    return ProjWkt(proj, {PJ_WKT1_GDAL, PJ_WKT2_2019}, false, text);
  });
}

}  // namespace klux
