// The four things hj212crc does, each given the parsed options and returning the exit status.
#ifndef HJ212_CLI_MODES_H_
#define HJ212_CLI_MODES_H_

#include "options.h"
#include "output.h"

// "XXXX  FILE" for each file's bytes, or "XXXX" for each -s / -x value.
int RunCompute(const Options& options, Console& console);
// --check: every packet in each input verified, bad ones reported, a summary on stderr.
int RunCheck(const Options& options, Console& console);
// --explain: every packet in each input shown part by part and field by field.
int RunExplain(const Options& options, Console& console);
// --frame: each input line framed as a packet.
int RunFrame(const Options& options, Console& console);
// --listen: the packets of every connection checked (or explained) as they arrive, until
// Ctrl+C or SIGTERM; a summary on stderr.
int RunListen(const Options& options, Console& console);

#endif  // HJ212_CLI_MODES_H_
