#include "output/output_channel.h"

#include "platform/dos/dos_errors.h"

namespace klux {

OutputChannel::~OutputChannel() {
  if (file_) file_->Close();
}

int OutputChannel::Open(const std::string& name, FileMode mode, OutputForm form, Replacing replacing) {
  if (file_) Close();
  error_ = 0;
  encoder_ = PointOutputEncoder(form);
  encoder_.Restart();
  file_ = dos_.OpenFile(name, mode, error_, replacing);
  if (!file_) {
    if (!error_) error_ = dos_error::PathFileAccessError;
    return error_;
  }
  length_ = file_->Length();
  return 0;
}

int OutputChannel::Create(const std::string& name, OutputForm form, std::string_view opening, Replacing replacing) {
  if (int e = Open(name, FileMode::Output, form, replacing)) return e;
  WriteBytes(opening);
  return error_;
}

int OutputChannel::Reopen(const std::string& name, OutputForm form) {
  return Open(name, FileMode::Append, form);
}

void OutputChannel::WriteBytes(std::string_view bytes) {
  if (!file_ || error_ || bytes.empty()) return;
  error_ = file_->Write(bytes);
  if (!error_) length_ += int64_t(bytes.size());
}

void OutputChannel::WritePoint(const MapDesign& d, double projX, double projY, int plotStyle,
                               int16_t outputSymbolSize) {
  if (!file_ || error_) return;
  WriteBytes(encoder_.Point(d, projX, projY, plotStyle, outputSymbolSize));
}

void OutputChannel::EndLine() {
  if (!file_ || error_) return;
  WriteBytes(encoder_.EndLine());
}

void OutputChannel::WriteText(const MapText& text, const TextPagePosition& pos) {
  if (!file_ || error_) return;
  WriteBytes(encoder_.Text(text, pos));
}

int OutputChannel::Close() {
  if (!file_) return error_;
  const int closeError = file_->Close();
  file_.reset();
  if (!error_) error_ = closeError;
  return error_;
}

void OutputChannel::Discard() {
  if (!file_) return;
  file_->Discard();
  file_.reset();
}

}  // namespace klux
