#include "listen/utc_time.h"

#include <cstdio>
#include <ctime>

// std::gmtime's result is shared, which the receiver's one thread can afford.
std::string UtcTimeText(std::chrono::system_clock::time_point time) {
  using std::chrono::duration_cast;
  using std::chrono::milliseconds;
  const auto since_epoch = duration_cast<milliseconds>(time.time_since_epoch()).count();
  const std::time_t seconds = static_cast<std::time_t>(since_epoch / 1000);
  const std::tm* utc = std::gmtime(&seconds);
  if (utc == nullptr) return "";
  char text[64];  // room for any year an int holds, as the compiler asks
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc->tm_year + 1900,
                utc->tm_mon + 1, utc->tm_mday, utc->tm_hour, utc->tm_min, utc->tm_sec,
                static_cast<int>(since_epoch % 1000));
  return text;
}
