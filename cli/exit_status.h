// The exit statuses of hj212crc, one meaning each, as cmp and sha256sum use them.
#ifndef HJ212_CLI_EXIT_STATUS_H_
#define HJ212_CLI_EXIT_STATUS_H_

enum ExitStatus : int {
  kExitOk = 0,       // everything verified (or was computed)
  kExitFailed = 1,   // a packet failed, or a line could not be framed
  kExitTrouble = 2,  // a usage error, or a file that could not be read or written
};

#endif  // HJ212_CLI_EXIT_STATUS_H_
