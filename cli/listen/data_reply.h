// The data reply (CN 9014) that a platform sends for an upload whose Flag asks for one, in
// the fields and order of the standard's own examples:
//     QN=20160801085857223;ST=91;CN=9014;PW=123456;MN=010000A8900016F000169DC0;Flag=4;CP=&&&&
// QN, PW and MN are the upload's; Flag is its edition's, asking for nothing. A packet of the
// system-interaction codes (CN 9xxx: replies, notices) is itself an answer and gets none, and
// neither does an upload without QN, which a logger matches its reply by.
#ifndef HJ212_CLI_LISTEN_DATA_REPLY_H_
#define HJ212_CLI_LISTEN_DATA_REPLY_H_

#include <optional>
#include <string>
#include <string_view>

// The whole packet that answers the data segment of a packet that verifies: "##", length,
// segment, check value, CR LF. Nothing when it wants no reply.
std::optional<std::string> DataReply(std::string_view segment);

#endif  // HJ212_CLI_LISTEN_DATA_REPLY_H_
