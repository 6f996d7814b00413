// One output file of a Run, replacing an old file only when complete.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/dos/dos_system.h"

namespace klux {

// One output file of a Run. The first error sticks: once a write has failed
// nothing more is written, and Close reports it.
class OutputChannel {
 public:
  explicit OutputChannel(const DosSystem& dos) : dos_(dos) {}
  ~OutputChannel();
  OutputChannel(const OutputChannel&) = delete;
  OutputChannel& operator=(const OutputChannel&) = delete;

  // Creates the file, replacing one of that name, and writes `opening`.
  // 0 or the error number. The old file is replaced only by a complete new
  // one: at Close, or for a held file when the DOS system commits it.
  int Create(const std::string& name, std::string_view opening = {}, Replacing replacing = Replacing::OnClose);
  // Opens an existing file to add to its end.
  int Reopen(const std::string& name);

  bool IsOpen() const { return file_ != nullptr; }
  void WriteBytes(std::string_view bytes);

  // The file's length in bytes as written so far.
  int64_t Length() const { return length_; }
  // The first error since the file was opened, 0 when none.
  int Error() const { return error_; }
  // Closes the file; the first error of its life, 0 when none.
  int Close();
  // Closes the file and drops what this opening wrote when it was to replace
  // a file (Esc): the old file stays as it was.
  void Discard();

 private:
  int Open(const std::string& name, FileMode mode, Replacing replacing = Replacing::OnClose);

  const DosSystem& dos_;
  std::unique_ptr<DosFile> file_;
  int64_t length_ = 0;
  int error_ = 0;
};

}  // namespace klux
