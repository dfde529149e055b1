// The reason printed for each way a packet can be wrong: precise enough to act on without
// opening the file, such as "declared length 100, found 98".
#ifndef HJ212_REPORT_PACKET_MESSAGES_H_
#define HJ212_REPORT_PACKET_MESSAGES_H_

#include <cstddef>
#include <string>

#include "hj212/fields.h"
#include "hj212/packet.h"

namespace hj212::report {

// The reason for a packet whose fault is not kNone, quoting its bytes as they are: a caller
// masks their passwords first (password_mask.h).
std::string FaultReason(const Hj212Packet& packet);

// What the reason of a length mismatch does not say of its line end, told after the
// explanation: "the line ends in LF without CR", or "".
std::string LineEndReason(const Hj212Packet& packet);

// "data segment of 1500 bytes is over the limit of 1024"
std::string OverLimitReason(std::size_t length);

// "line of 10000 bytes is too long to frame (the length field holds at most 9999)"
std::string TooLongToFrameReason(std::size_t length);

// "Flag 7 says the packet is split, but PNO is missing", or "" when Flag and the packet numbers
// agree.
std::string SplitReason(const Hj212SplitCheck& check);

}  // namespace hj212::report

#endif  // HJ212_REPORT_PACKET_MESSAGES_H_
