// A host file that appears only when complete, for every file a render or a
// key script writes, and the files a render puts in place together.
#pragma once
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

namespace klux {

// A file that appears under its name only when it is complete, and never at
// the cost of what the name already is.
// - A new name, or a regular file, is written under a short temporary name
//   (".klux.XXXXXX") in the same directory and renamed at Commit; until then
//   the old file stays as it was. The new file keeps the old one's mode, and
//   its owner and group where the process may set them. A file the process
//   may not write (as the system answers for it, so that the superuser may
//   write a read-only file, as with the DOS files and cp) is refused.
// - A character device or a pipe is written through, as cp writes it: the
//   output is made in a temporary file in the system's temporary folder and
//   copied to it at Commit. A pipe must have a reader by then; nothing waits
//   for one. Any other kind of file is refused.
// - A symbolic link is followed: the file it points to is replaced beside
//   itself (or made, for a link to nothing yet), and the link stays. A loop
//   of links is refused.
// The temporary file is made by the first Write (or Begin), so that nothing
// is on the disk while the inputs are read. A failure, an early return or a
// signal that ends the program (platform/signal_exit.h) removes it.
class AtomicOutputFile {
 public:
  // Looks at what the name is now; a name that cannot take the output gives
  // Error at once.
  explicit AtomicOutputFile(std::string target);
  ~AtomicOutputFile();
  AtomicOutputFile(const AtomicOutputFile&) = delete;
  AtomicOutputFile& operator=(const AtomicOutputFile&) = delete;
  AtomicOutputFile(AtomicOutputFile&& other) noexcept;

  // The file another writer (GDAL) has made at `path`, to be put in place as
  // `target`: its bytes are taken over and `path` is removed.
  static AtomicOutputFile Adopt(const std::string& path, std::string target);

  // "" while all is well; the first failure otherwise, as the system says it.
  const std::string& Error() const { return error_; }
  // Keeps the first failure: a writer that learned of one elsewhere (a
  // library's own writes) fails the file with it.
  void Fail(const std::string& why);
  // Makes the temporary file now, for a writer that needs its name; false
  // (with Error set) when it cannot be made.
  bool Begin();
  bool Write(const void* data, size_t length);
  // Flushes what is under the temporary name, whoever wrote it, to disk and
  // gives it its name; "" or "NAME: reason" (the temporary file is then gone).
  std::string Commit();
  // Drops what was written.
  void Discard();

  const std::string& Target() const { return target_; }
  // "" until Begin or the first Write.
  const std::string& TemporaryPath() const { return temporary_; }

 private:
  friend class OutputSet;
  AtomicOutputFile() = default;
  void Prepare();
  // Closes and syncs the temporary file, with the old file's mode and owner;
  // false (with Error set) on failure.
  bool Close();
  // Copies the finished output to the device or pipe it is written through.
  bool WriteThrough();
  void Remember();

  std::string target_;      // as the caller named it, for messages and to open what it is written through
  std::string resolved_;    // the file a replacement takes the place of: the target, or where its links end
  bool through_ = false;    // a device or a pipe, written through
  bool replacing_ = false;  // an old regular file is there
  mode_t oldMode_ = 0;
  uid_t oldOwner_ = 0;
  gid_t oldGroup_ = 0;
  std::string temporary_;
  int fd_ = -1;
  int pendingSlot_ = -1;
  std::string error_;
};

// The lock file an OutputSet takes beside a file of this name while it puts
// the set in place: short, whatever the name's length.
std::string OutputLockPath(const std::string& path);

// Files that take their names together, as one output: a picture and its
// sidecars. All are written first under temporary names; Commit then puts
// them in place under an advisory lock on the first replaced one's name,
// with the ending signals held, so that renders of one name running at once
// never mix their files and a signal never parts them. Should any fail,
// every old file stays as it was. A file written through to a device or a
// pipe goes first, before any name changes: what it wrote cannot be taken
// back.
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
