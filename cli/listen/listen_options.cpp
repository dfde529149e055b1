#include "listen/listen_options.h"

namespace {

// A decimal number from 1 to `most`, or 0.
unsigned long Number(const std::string& text, unsigned long most) {
  if (text.empty() || text.size() > 10) return 0;
  unsigned long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + static_cast<unsigned long>(c - '0');
  }
  return value <= most ? value : 0;
}

}  // namespace

std::optional<HostPort> ReadHostPort(const std::string& text, bool host_required) {
  HostPort result;
  std::string port = text;
  if (!text.empty() && text[0] == '[') {  // an IPv6 address has colons of its own
    const std::size_t close = text.find(']');
    if (close == std::string::npos || close + 1 >= text.size() || text[close + 1] != ':') {
      return std::nullopt;
    }
    result.host = text.substr(1, close - 1);
    port = text.substr(close + 2);
    if (result.host.empty()) return std::nullopt;
  } else if (const std::size_t colon = text.rfind(':'); colon != std::string::npos) {
    result.host = text.substr(0, colon);
    port = text.substr(colon + 1);
    if (result.host.empty() || result.host.find(':') != std::string::npos) return std::nullopt;
  }
  if (host_required && result.host.empty()) return std::nullopt;
  if (Number(port, 65535) == 0) return std::nullopt;
  result.port = port;
  return result;
}

std::string HostPortText(const std::string& host, unsigned short port) {
  const std::string shown = host.find(':') != std::string::npos ? '[' + host + ']' : host;
  return shown + ':' + std::to_string(port);
}

std::string CombineListening(const ListeningGiven& given, bool other_input, Listening& listening) {
  if (!given.listen) {
    for (const auto& [set, name] : {std::pair{given.forward.has_value(), "--forward"},
                                    {given.reply, "--reply"},
                                    {given.max_connections.has_value(), "--max-connections"},
                                    {given.idle_timeout.has_value(), "--idle-timeout"}}) {
      if (set) return std::string(name) + " applies to --listen only";
    }
    return "";
  }
  if (other_input) {
    return "--listen reads its connections only: no files, -s, -x, --frame, --status or -j";
  }
  listening.listen = ReadHostPort(*given.listen, false);
  if (!listening.listen) {
    return "--listen takes [ADDRESS:]PORT, a port from 1 to 65535 (an IPv6 address in "
           "brackets: [::1]:4000), not '" +
           *given.listen + "'";
  }
  if (given.forward) {
    listening.forward = ReadHostPort(*given.forward, true);
    if (!listening.forward) {
      return "--forward takes HOST:PORT, a port from 1 to 65535, not '" + *given.forward + "'";
    }
    if (given.reply) return "--reply and --forward cannot be combined: the platform replies";
  }
  listening.reply = given.reply;
  if (given.max_connections) {
    listening.max_connections = static_cast<unsigned>(Number(*given.max_connections, 1000000));
    if (listening.max_connections == 0) {
      return "--max-connections takes a number from 1 to 1000000";
    }
  }
  if (given.idle_timeout) {
    listening.idle_timeout = static_cast<unsigned>(Number(*given.idle_timeout, 86400));
    if (listening.idle_timeout == 0) {
      return "--idle-timeout takes a number of seconds from 1 to 86400";
    }
  }
  return "";
}
