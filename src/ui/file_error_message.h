// The window that reports a file or device error, its texts apart so tests read them plainly.
#pragma once
#include <string>

#include "model/dialog_layout.h"

namespace klux {

// The texts of the window that reports a file or device error: a full disk
// names the drive of the output file, a drive that is not ready has its own
// words, any other number shows "ERROR", the number and where it happened.
MessageList FileErrorMessage(int errorNumber, const std::string& locationText,
                             const std::string& outputFileName);

// The same window for a file the library of its format cannot read: its DOS
// name and the library's reason on up to three lines. With a host name (the
// name the user knows the file by, in UTF-8), its last part has a line of
// its own below the DOS name, and the reason two lines.
MessageList UnreadableFileMessage(const std::string& dosName, const std::string& reason,
                                  const std::string& hostName = "");

}  // namespace klux

namespace klux {

struct Program;

// Shows the window of a file or device error that happened at `location`
// (" in Page90!"). A full disk also deletes the partly written current output
// file and forgets its name, so no torn file is left behind.
void ReportFileError(Program& p, int errorNumber, const std::string& location);

}  // namespace klux
