// The calling thread's processor time, or in the browser the time passed.
#include "platform/work_clock.h"

#include <chrono>
#include <ctime>

namespace klux {

double WorkMillis() {
#ifdef __EMSCRIPTEN__
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
#else
  timespec t{};
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0)
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
  return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1.0e6;
#endif
}

}  // namespace klux
