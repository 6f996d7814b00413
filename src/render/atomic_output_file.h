// A host file that appears only when complete, for every file a render writes.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace klux {

// A file that appears under its name only when it is complete: it is written
// under a temporary name in the same directory and renamed at Commit. Until
// then an existing file of the name stays as it was; a failure, an early
// return or a signal that ends the program (platform/signal_exit.h) removes
// the temporary file. A name that is a symbolic link is written through:
// the file it points to is replaced, beside itself, and the link stays.
class AtomicOutputFile {
 public:
  explicit AtomicOutputFile(std::string target);
  ~AtomicOutputFile();
  AtomicOutputFile(const AtomicOutputFile&) = delete;
  AtomicOutputFile& operator=(const AtomicOutputFile&) = delete;

  // A file another writer (GDAL) has already made under `temporaryPath`,
  // to be put in place as this one.
  static AtomicOutputFile Adopt(const std::string& temporaryPath, std::string target);
  AtomicOutputFile(AtomicOutputFile&& other) noexcept;

  // "" while all is well; the first failure otherwise, as the system says it.
  const std::string& Error() const { return error_; }
  // Keeps the first failure: a writer that learned of one elsewhere (a
  // library's own writes) fails the file with it.
  void Fail(const std::string& why);
  bool Write(const void* data, size_t length);
  // Flushes what is under the temporary name, whoever wrote it, to disk and
  // gives it its name; "" or the failure (the temporary file is then gone).
  std::string Commit();
  // Drops what was written.
  void Discard();

  const std::string& Target() const { return target_; }
  const std::string& TemporaryPath() const { return temporary_; }

 private:
  friend class OutputSet;
  AtomicOutputFile() = default;
  // Closes and syncs the temporary file; false (with Error set) on failure.
  bool Close();
  void Remember();

  std::string target_;   // as the caller named it, for messages
  std::string resolved_; // where the file goes: the target, or where its link points
  std::string temporary_;
  int fd_ = -1;
  int pendingSlot_ = -1;
  std::string error_;
};

// Files that take their names together, as one output: a picture and its
// sidecars. All are written first under temporary names; Commit then puts
// them in place under an advisory lock on the first one's name, with the
// ending signals held, so that renders of one name running at once never
// mix their files and a signal never parts them. Should any fail, every old
// file stays as it was.
class OutputSet {
 public:
  void Add(AtomicOutputFile& file) { files_.push_back(&file); }
  // An old file of this name goes when the set is put in place (a sidecar
  // the new picture does not have).
  void RemoveOld(std::string target) { removals_.push_back(std::move(target)); }
  // "" or "NAME: reason" for the file that failed; the temporary files are
  // gone either way.
  std::string Commit();

 private:
  std::vector<AtomicOutputFile*> files_;
  std::vector<std::string> removals_;
};

}  // namespace klux
