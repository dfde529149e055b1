// What --listen and the options that go with it ask for, as the command line gives them and
// once checked: where to listen, where to forward, whether to reply, and the limits that keep
// a receiver up whatever its peers do.
#ifndef HJ212_CLI_LISTEN_LISTEN_OPTIONS_H_
#define HJ212_CLI_LISTEN_LISTEN_OPTIONS_H_

#include <optional>
#include <string>

// A loop that serves a thousand loggers at once is far from its limits; the bench serves ten
// times as many with the option raised.
constexpr unsigned kDefaultMaxConnections = 1000;
// Loggers send at least a packet a minute or a heartbeat; ten silent minutes mean a peer that
// is gone without a word (a half-open connection).
constexpr unsigned kDefaultIdleTimeout = 600;

// An address and a port as written: "4000", "127.0.0.1:4000", "[::1]:4000", "host:4000".
struct HostPort {
  std::string host;  // empty: every interface; an IPv6 address without its brackets
  std::string port;  // 1 to 65535, in digits
};

// The HostPort that `text` names, or nothing; a host is needed when `host_required`.
std::optional<HostPort> ReadHostPort(const std::string& text, bool host_required);

// "127.0.0.1:4000", "[::1]:4000": how a connection's peer is named in every report.
std::string HostPortText(const std::string& host, unsigned short port);

struct Listening {
  std::optional<HostPort> listen;   // none: not listening
  std::optional<HostPort> forward;  // the platform the loggers' bytes go on to
  bool reply = false;               // answer good uploads as a platform does
  unsigned max_connections = kDefaultMaxConnections;
  unsigned idle_timeout = kDefaultIdleTimeout;  // seconds without a byte from either side
};

struct ListeningGiven {
  std::optional<std::string> listen, forward, max_connections, idle_timeout;
  bool reply = false;
};

// Checks what was given into `listening`; gives the error, if any. `other_input` is true when
// the command line also names files, values or options that a receiver has no use for.
std::string CombineListening(const ListeningGiven& given, bool other_input, Listening& listening);

#endif  // HJ212_CLI_LISTEN_LISTEN_OPTIONS_H_
