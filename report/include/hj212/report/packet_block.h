// A packet as --explain writes it for people: the line --check would print for it, then one
// line for each part and field, the CP area as a table, and a blank line.
//
//   platform.log:3: OK
//     header        ##0105
//     length        declared 105, found 105 bytes, 99 characters
//     QN            20240501100000123  2024-05-01 10:00:00.123
//     PW            ******
//     Flag          5  HJ 212-2017, reply wanted
//     CP            3 entries in 2 groups
//       group  code      suffix  value
//       1      DataTime          20240501100000
//       2      a21026    Rtd     12.3
//     check value   received 2F80, computed 2F80
#ifndef HJ212_REPORT_PACKET_BLOCK_H_
#define HJ212_REPORT_PACKET_BLOCK_H_

#include <cstdint>
#include <string>

#include "hj212/report/packet_view.h"

namespace hj212::report {

// `where` is "FILE:LINE".
void AppendPacketBlock(const std::string& where, const PacketView& view, std::string& out);

}  // namespace hj212::report

#endif  // HJ212_REPORT_PACKET_BLOCK_H_
