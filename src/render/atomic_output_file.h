// A host file that appears only when complete, for every file a render writes.
#pragma once
#include <cstddef>
#include <string>

namespace klux {

// A file that appears under its name only when it is complete: it is written
// under a temporary name in the same directory and renamed at Commit. Until
// then an existing file of the name stays as it was; a failure, an early
// return or an interrupt (see InstallInterruptCleanup) removes the temporary
// file.
class AtomicOutputFile {
 public:
  explicit AtomicOutputFile(std::string target);
  ~AtomicOutputFile();
  AtomicOutputFile(const AtomicOutputFile&) = delete;
  AtomicOutputFile& operator=(const AtomicOutputFile&) = delete;

  // "" while all is well; the first failure otherwise, as a sentence.
  const std::string& Error() const { return error_; }
  bool Write(const void* data, size_t length);
  // Flushes the file to disk and gives it its name; "" or the failure (the
  // temporary file is then gone).
  std::string Commit();
  // Drops what was written.
  void Discard();

  const std::string& TemporaryPath() const { return temporary_; }

 private:
  void Fail(const std::string& what);

  std::string target_;
  std::string temporary_;
  int fd_ = -1;
  std::string error_;
};

// SIGINT and SIGTERM then remove the temporary file being written and end
// the process with status 128 + the signal number.
void InstallInterruptCleanup();

}  // namespace klux
