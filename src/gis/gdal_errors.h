#pragma once
// GDAL's messages, kept for our error window or one-line report instead of
// going to standard error: the first failure is the one worth showing. Both
// GDAL modules (the reader in src/gis, the writers in src/geo) use it.
#include <gdal.h>
#include <cpl_error.h>

#include <mutex>
#include <string>

namespace klux {

class GdalErrorCapture {
 public:
  GdalErrorCapture() { CPLPushErrorHandlerEx(&GdalErrorCapture::Handle, this); }
  ~GdalErrorCapture() { CPLPopErrorHandler(); }
  GdalErrorCapture(const GdalErrorCapture&) = delete;
  GdalErrorCapture& operator=(const GdalErrorCapture&) = delete;

  bool Failed() const { return failed_; }
  // The first failure; "" for none.
  const std::string& Message() const { return message_; }
  // Message(), or `fallback` when GDAL gave no reason.
  std::string Reason(const std::string& fallback) const { return message_.empty() ? fallback : message_; }
  void Clear() {
    failed_ = false;
    message_.clear();
  }

 private:
  static void CPL_STDCALL Handle(CPLErr kind, CPLErrorNum, const char* text) {
    auto* self = static_cast<GdalErrorCapture*>(CPLGetErrorHandlerUserData());
    if (!self || kind < CE_Failure || self->failed_) return;
    self->failed_ = true;
    self->message_ = OneLine(text ? text : "");
  }
  // GDAL breaks some messages over lines (a damaged .shx); ours are one
  // line each, and the error window wraps them itself.
  static std::string OneLine(const char* text) {
    std::string line;
    for (const char* p = text; *p; ++p) {
      const char c = *p == '\n' || *p == '\r' ? ' ' : *p;
      if (c == ' ' && (line.empty() || line.back() == ' ')) continue;
      line += c;
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
  }
  bool failed_ = false;
  std::string message_;
};

// GDAL's drivers, registered once per module.
inline void RegisterGdalDrivers() {
  static std::once_flag once;
  std::call_once(once, [] { GDALAllRegister(); });
}

}  // namespace klux
