#pragma once
// GDAL's messages while a file is written, kept for the one-line report
// instead of going to standard error.
#include <cpl_error.h>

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

 private:
  static void CPL_STDCALL Handle(CPLErr kind, CPLErrorNum, const char* text) {
    auto* self = static_cast<GdalErrorCapture*>(CPLGetErrorHandlerUserData());
    if (kind < CE_Failure || self->failed_) return;
    self->failed_ = true;
    self->message_ = text ? text : "";
  }
  bool failed_ = false;
  std::string message_;
};

// GDAL's drivers, registered once.
void RegisterGdalDrivers();

}  // namespace klux
