/*
 * Builds the six-line text of the file error window from an error number, then shows it; a
 * disk-full error also drops the output being written. Entry 0 is the title and entry 5 the
 * button, and entries 1 to 4 carry the message.
 */
#include "mapdata/file_error_message.h"

#include "core/dialogs.h"
#include "core/program.h"
#include "platform/dos/dos_errors.h"

namespace klux {

MessageList FileErrorMessage(int number, const std::string& location, const std::string& outputName) {
  MessageList m;
  m[0] = "ERROR MESSAGE";
  m[5] = " OK ";
  if (number == 61) {
    // The drive is the first character of the output name; an empty name leaves a blank where the
    // letter would be.
    m[1] = "DISK DRIVE " + outputName.substr(0, 1) + " IS FULL!";
    m[2] = " Insert a new formatted disk, or";
    m[3] = "exit the program and delete any";
    m[4] = "unneeded files from the disk.";
  } else if (number == 68 || number == 71) {
    m[1] = "DISK DRIVE IS NOT READY!";
    m[2] = " The drive door may be open. ";
    m[3] = "  The drive may be empty.";
  } else {
    // A non-negative number gets an extra blank so that it lines up with a minus sign: 53 reads
    // "ERROR  53", -1 reads "ERROR -1".
    m[1] = "ERROR " + std::string(number >= 0 ? " " : "") + std::to_string(number) + location;
  }
  return m;
}

}  // namespace klux

namespace klux {

void ReportFileError(Program& p, int number, const std::string& location) {
  p.Messages = FileErrorMessage(number, location, p.CurrentOutputName);
  if (number == dos_error::DiskFull && !p.CurrentOutputName.empty()) {
    // The output being written is dropped. It never replaced the file of its
    // name, which stays as it was.
    p.Dos.DiscardOutput(p.CurrentOutputName);
    p.CurrentOutputName.clear();
  }
  ShowMessage(p, 4);
}

}  // namespace klux
