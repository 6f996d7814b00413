// The time of day in seconds, as the program times its drawings.
#include "ui/program.h"

#include <chrono>
#include <ctime>

namespace klux {

float ClockSeconds() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  const auto since = now.time_since_epoch();
  const double fraction =
      double(std::chrono::duration_cast<std::chrono::milliseconds>(since).count() % 1000) / 1000.0;
  return float(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec + fraction);
}

}  // namespace klux
