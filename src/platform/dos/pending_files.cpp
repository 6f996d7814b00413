// A fixed table of pending files a signal handler can walk without allocating.
#include "platform/dos/pending_files.h"

#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstring>

namespace klux {
namespace {

// A fixed table, so that a signal handler can walk it without allocating or
// locking: a slot is claimed, filled, and only then marked ready.
constexpr int kSlots = 32;
struct Slot {
  std::atomic<int> state{0};  // 0 free, 1 being filled or emptied, 2 ready
  char path[PATH_MAX];
};
Slot slots[kSlots];

}  // namespace

int RememberPendingFile(const std::string& hostPath) {
  if (hostPath.size() >= PATH_MAX) return -1;
  for (int i = 0; i < kSlots; ++i) {
    int expected = 0;
    if (!slots[i].state.compare_exchange_strong(expected, 1)) continue;
    std::memcpy(slots[i].path, hostPath.c_str(), hostPath.size() + 1);
    slots[i].state.store(2);
    return i;
  }
  return -1;
}

void ForgetPendingFile(int slot) {
  if (slot < 0 || slot >= kSlots) return;
  slots[slot].state.store(0);
}

void RemovePendingFilesNow() {
  for (Slot& s : slots)
    if (s.state.load() == 2) unlink(s.path);
}

}  // namespace klux
