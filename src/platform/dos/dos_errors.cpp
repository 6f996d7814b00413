// Host errno values translated to the DOS error numbers the error windows show.
#include "platform/dos/dos_errors.h"

#include <cerrno>

namespace klux {

int DosErrorFromErrno(int hostErrno, bool missingIsPath) {
  switch (hostErrno) {
    case 0:
      return dos_error::None;
    case ENOENT:
      // A missing entry is ambiguous to the host, so the caller decides: DosErrorFromErrno(ENOENT,
      // true) gives 76, while the default gives 53.
      return missingIsPath ? dos_error::PathNotFound : dos_error::FileNotFound;
    case ENOTDIR:
      return dos_error::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    // A file busy as a running program is shown like any other refusal, as 70.
    case ETXTBSY:
      return dos_error::PermissionDenied;
    case ENOSPC:
    case EDQUOT:
    // A quota or file-size limit reads as 61, the same as a full disk.
    case EFBIG:
      return dos_error::DiskFull;
    case EMFILE:
    case ENFILE:
      return dos_error::TooManyFiles;
    case ENAMETOOLONG:
    // EINVAL joins an overlong name as 64, since a bad argument here comes from the name.
    case EINVAL:
      return dos_error::BadFileName;
    case EEXIST:
      return dos_error::FileAlreadyExists;
    case ENXIO:
    case ENODEV:
      return dos_error::DeviceUnavailable;
    case EIO:
    // EPIPE, a write to a pipe without a reader, is shown as 57, like EIO.
    case EPIPE:
      return dos_error::DeviceIoError;
    default:
      // Directories opened as files, symbolic link loops and the rest: DOS
      // calls them all an access error.
      return dos_error::PathFileAccessError;
  }
}

// Every text is a string literal, so it is never null and stays valid for the whole run.
const char* DosErrorText(int number) {
  switch (number) {
    case 24: return "Device timeout";
    case 25: return "Device fault";
    case 27: return "Out of paper";
    case 52: return "Bad file name or number";
    case 53: return "File not found";
    case 54: return "Bad file mode";
    case 55: return "File already open";
    case 57: return "Device I/O error";
    case 58: return "File already exists";
    case 7: return "Out of memory";
    case 61: return "Disk full";
    case 62: return "Input past end of file";
    case 63: return "Bad record number";
    case 64: return "Bad file name";
    case 67: return "Too many files";
    case 68: return "Device unavailable";
    case 70: return "Permission denied";
    case 71: return "Disk not ready";
    case 72: return "Disk-media error";
    case 75: return "Path/File access error";
    case 76: return "Path not found";
    default: return "";
  }
}

}  // namespace klux
