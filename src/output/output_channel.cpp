// Opening, writing and closing one DOS output file with its first error kept.
#include "output/output_channel.h"

#include "platform/dos/dos_errors.h"

namespace klux {

// Any error of this close is lost, so call Close first to learn it.
OutputChannel::~OutputChannel() {
  if (file_) file_->Close();
}

// A file still open is closed, and then its error is cleared: each opening starts with no error.
int OutputChannel::Open(const std::string& name, FileMode mode, Replacing replacing) {
  if (file_) Close();
  error_ = 0;
  file_ = dos_.OpenFile(name, mode, error_, replacing);
  if (!file_) {
    // When DOS fails without an error number, a path or file access error is reported, so a
    // failure never returns 0.
    if (!error_) error_ = dos_error::PathFileAccessError;
    return error_;
  }
  // For Reopen this counts the bytes already in the file.
  length_ = file_->Length();
  return 0;
}

int OutputChannel::Create(const std::string& name, std::string_view opening, Replacing replacing) {
  if (int e = Open(name, FileMode::Output, replacing)) return e;
  WriteBytes(opening);
  return error_;
}

int OutputChannel::Reopen(const std::string& name) { return Open(name, FileMode::Append); }

void OutputChannel::WriteBytes(std::string_view bytes) {
  if (!file_ || error_ || bytes.empty()) return;
  error_ = file_->Write(bytes);
  if (!error_) length_ += int64_t(bytes.size());
}

int OutputChannel::Close() {
  if (!file_) return error_;
  const int closeError = file_->Close();
  file_.reset();
  // The first error wins: a write error is kept over a later close error.
  if (!error_) error_ = closeError;
  return error_;
}

void OutputChannel::Discard() {
  if (!file_) return;
  file_->Discard();
  file_.reset();
}

}  // namespace klux
