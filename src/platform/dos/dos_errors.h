// The DOS error numbers of file and device failures, and their host translation.
#pragma once

namespace klux {

// The run-time error numbers the program's error windows show for file and
// device failures. 0 means success.
namespace dos_error {
inline constexpr int None = 0;
inline constexpr int OutOfMemory = 7;
inline constexpr int DeviceTimeout = 24;
inline constexpr int DeviceFault = 25;
inline constexpr int OutOfPaper = 27;
inline constexpr int BadFileNameOrNumber = 52;
inline constexpr int FileNotFound = 53;
inline constexpr int BadFileMode = 54;
inline constexpr int FileAlreadyOpen = 55;
inline constexpr int DeviceIoError = 57;
inline constexpr int FileAlreadyExists = 58;
inline constexpr int DiskFull = 61;
inline constexpr int InputPastEnd = 62;
inline constexpr int BadRecordNumber = 63;
inline constexpr int BadFileName = 64;
inline constexpr int TooManyFiles = 67;
inline constexpr int DeviceUnavailable = 68;
inline constexpr int PermissionDenied = 70;
inline constexpr int DiskNotReady = 71;
inline constexpr int DiskMediaError = 72;
inline constexpr int PathFileAccessError = 75;
inline constexpr int PathNotFound = 76;
}  // namespace dos_error

// The error number for a failed host call. `missingIsPath` says whether a
// missing entry means the directory on the way (76) rather than the file (53).
int DosErrorFromErrno(int hostErrno, bool missingIsPath = false);

// The message the program shows with an error number ("Disk full"), or "" for
// a number it does not know.
const char* DosErrorText(int number);

}  // namespace klux
