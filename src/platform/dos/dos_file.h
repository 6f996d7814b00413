#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace klux {

// How a file is opened, as the program's file statements do it.
enum class FileMode {
  Input,       // text, read from the start; the file must exist
  Output,      // text, written from the start; an old file is replaced
  Append,      // text, written after the old end; created when missing
  Binary,      // bytes at 1-based positions, read and write; created when missing
  BinaryRead,  // bytes at 1-based positions, read only; the file must exist
};

// An open host file. Every operation returns 0 or an error number of
// dos_errors.h; nothing is thrown.
class DosFile {
 public:
  // Opens a host path. Only regular files and character devices are opened;
  // anything else (a directory, a pipe that would wait for a writer) is an
  // access error (75). The last component is not followed when it is a
  // symbolic link, so a name cannot be turned into a way out of its drive.
  static std::unique_ptr<DosFile> Open(const std::string& hostPath, FileMode mode, int& error);

  ~DosFile();
  DosFile(const DosFile&) = delete;
  DosFile& operator=(const DosFile&) = delete;

  FileMode Mode() const { return mode_; }

  // Text input: the next line without its end (CR LF, LF or CR). A Ctrl-Z
  // ends the text as on DOS. Past the last line: 62.
  int ReadLine(std::string& line);
  // True when nothing more can be read (EOF).
  bool AtEnd();

  // Reads up to `count` bytes from the current position; `got` says how many
  // arrived (fewer only at the end of the file).
  int Read(void* buffer, size_t count, size_t& got);
  // Writes at the current position (at the end in Append mode).
  int Write(std::string_view bytes);

  // Binary access at 1-based byte positions.
  int Seek(int64_t position);
  int64_t Position();  // the position of the next byte, from 1
  int64_t Length();
  int ReadAt(int64_t position, void* buffer, size_t count, size_t& got);
  int WriteAt(int64_t position, std::string_view bytes);

  // Writes out what is buffered; a full disk shows here at the latest.
  int Flush();
  // Flushes and closes; the file object can then only be destroyed.
  int Close();

 private:
  DosFile(FILE* f, FileMode mode) : file_(f), mode_(mode) {}
  bool CanRead() const;
  bool CanWrite() const;
  int Failure();

  FILE* file_;
  FileMode mode_;
  bool lastWasWrite_ = false;
};

}  // namespace klux
