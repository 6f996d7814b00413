// One open DOS file as the program's file statements use it.
#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "platform/dos/file_faults.h"

namespace klux {

// How a file is opened, as the program's file statements do it.
enum class FileMode {
  Input,       // text, read from the start; the file must exist
  Output,      // text, written from the start; an old file is replaced once the new one is complete
  Append,      // text, written after the old end; created when missing
  Binary,      // bytes at 1-based positions, read and write; created when missing
  BinaryRead,  // bytes at 1-based positions, read only; the file must exist
};

// How a file opened for Output takes the place of the file of its name. The
// new text is written to a temporary file beside it (same directory, a name
// beginning with "." that DOS listings do not show), so a failure never
// destroys the old file.
enum class Replacing {
  OnClose,  // Close puts it in place once all of it is on the disk
  Held,     // Close leaves it beside the old file; its owner puts it in place
};

struct FileOpenOptions {
  std::shared_ptr<FaultBudget> faults;  // faults a test asks for; none when null
  Replacing replacing = Replacing::OnClose;
};

// An open host file. Every operation returns 0 or an error number of
// dos_errors.h; nothing is thrown.
class DosFile {
 public:
  // Opens a host path. Only regular files and character devices are opened;
  // anything else (a directory, a pipe that would wait for a writer) is an
  // access error (75). The last component is not followed when it is a
  // symbolic link, so a name cannot be turned into a way out of its drive.
  // Output to a regular file (or a new name) goes to a temporary file until
  // it is complete; a device is written directly.
  static std::unique_ptr<DosFile> Open(const std::string& hostPath, FileMode mode, int& error,
                                       const FileOpenOptions& options = {});

  ~DosFile();
  DosFile(const DosFile&) = delete;
  DosFile& operator=(const DosFile&) = delete;

  FileMode Mode() const { return mode_; }

  // Reads up to `count` bytes from the current position; `got` says how many
  // arrived (fewer only at the end of the file).
  int Read(void* buffer, size_t count, size_t& got);
  // Writes at the current position (at the end in Append mode).
  int Write(std::string_view bytes);

  // Binary access at 1-based byte positions.
  int Seek(int64_t position);
  int64_t Length();

  // Writes out what is buffered (a full disk shows here at the latest) and
  // closes; the file object can then only be destroyed. Output that replaces
  // a file is put in its place here, after it has been flushed to the disk;
  // when any write failed, or this last step fails, the temporary file is
  // removed instead and the old file stays as it was.
  int Close();
  // Closes without keeping what was written (Esc): a temporary file is
  // removed and the file it was to replace stays as it was. (Destroying an
  // open file closes it.)
  void Discard();

  // The temporary file that Output goes to; "" when it is written directly.
  const std::string& TemporaryPath() const { return temporary_; }

 private:
  DosFile(FILE* f, FileMode mode) : file_(f), mode_(mode) {}
  bool CanRead() const;
  bool CanWrite() const;
  int Failure();
  int WriteLimited(std::string_view bytes);
  void RemoveTemporary();

  FILE* file_;
  FileMode mode_;
  bool lastWasWrite_ = false;
  bool failed_ = false;          // a write failed: nothing of this file may replace another
  std::shared_ptr<FaultBudget> faults_;
  Replacing replacing_ = Replacing::OnClose;
  std::string temporary_;        // "" when written directly
  std::string target_;           // the file a temporary one replaces
  int pendingSlot_ = -1;
};

// A name for a temporary file beside `hostPath` (in its directory), unique in
// this process.
std::string TemporaryNameBeside(const std::string& hostPath);

}  // namespace klux
