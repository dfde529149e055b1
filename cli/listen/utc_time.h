// A moment as the receiver's JSON records give it: UTC to the millisecond, in ISO 8601
// ("2024-05-01T10:00:00.123Z"), so that records from stations in any time zone sort as text.
#ifndef HJ212_CLI_LISTEN_UTC_TIME_H_
#define HJ212_CLI_LISTEN_UTC_TIME_H_

#include <chrono>
#include <string>

std::string UtcTimeText(std::chrono::system_clock::time_point time);

#endif  // HJ212_CLI_LISTEN_UTC_TIME_H_
