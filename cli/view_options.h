// What the command line asks of the packet view (hj212/report/packet_view.h): the encoding
// --explain shows the text of packets in, and --show-password.
#ifndef HJ212_CLI_VIEW_OPTIONS_H_
#define HJ212_CLI_VIEW_OPTIONS_H_

#include "hj212/report/packet_view.h"
#include "options.h"

hj212::report::ViewOptions PacketViewOptions(const Options& options);

#endif  // HJ212_CLI_VIEW_OPTIONS_H_
