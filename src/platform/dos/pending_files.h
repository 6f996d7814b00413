// The temporary output files a signal removes before the program ends.
#pragma once
#include <string>

namespace klux {

// Temporary files that hold output not yet complete: a file being written
// beside the one it is to replace. A signal that ends the program removes
// them, so nothing half-written is left behind.

// Keeps a path in the list; returns its slot, or -1 when the list is full
// (the file is then only removed by its owner).
int RememberPendingFile(const std::string& hostPath);
// Takes a slot off the list (its file was put in place or removed).
void ForgetPendingFile(int slot);
// Removes every file on the list. Safe inside a signal handler.
void RemovePendingFilesNow();

}  // namespace klux
