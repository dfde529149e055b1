// hj212crc --listen: the acceptors, the connections they take, the stop and the summary, all on
// one Asio event loop.
#include <asio.hpp>
#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include "exit_status.h"
#include "listen/connection.h"
#include "listen/listen_options.h"
#include "listen/station_report.h"
#include "modes.h"

namespace {

using asio::ip::tcp;

// After a failed accept (out of descriptors, say) the acceptor waits this long before it tries
// again, instead of failing in a busy loop.
constexpr std::chrono::milliseconds kAcceptPause{100};

std::string EndpointText(const tcp::endpoint& endpoint) {
  return HostPortText(endpoint.address().to_string(), endpoint.port());
}

class Receiver {
 public:
  Receiver(const Options& options, Console& console)
      : options_(options),
        console_(console),
        context_(options, console),
        hub_(io_, context_),
        signals_(io_, SIGINT, SIGTERM) {
    hub_.idle = std::chrono::seconds(options.listening.idle_timeout);
  }

  int Run() {
    if (!ResolvePlatform() || !Listen()) return kExitTrouble;
    signals_.async_wait([this](const asio::error_code& error, int) {
      if (!error) Stop();
    });
    for (auto& acceptor : acceptors_) Accept(*acceptor);
    io_.run();
    console_.err.text() += context_.totals.Summary() + "\n";
    if (!console_.WroteAll()) return kExitTrouble;
    console_.err.Flush(true);
    return context_.totals.all_good() ? kExitOk : kExitFailed;
  }

 private:
  bool ResolvePlatform() {
    if (!options_.listening.forward) return true;
    const HostPort& platform = *options_.listening.forward;
    hub_.platform_name =
        HostPortText(platform.host, static_cast<unsigned short>(std::stoi(platform.port)));
    asio::error_code error;
    tcp::resolver resolver(io_);
    hub_.platform = resolver.resolve(platform.host, platform.port, error);
    if (!error) return true;
    console_.Error("cannot find the platform " + hub_.platform_name + ": " + error.message());
    return false;
  }

  // A bare port listens on every interface of both protocols, as nc -l does; a host name on
  // each address it has.
  bool Listen() {
    const HostPort& where = *options_.listening.listen;
    std::vector<tcp::endpoint> endpoints;
    const auto port = static_cast<unsigned short>(std::stoi(where.port));
    if (where.host.empty()) {
      endpoints = {tcp::endpoint(tcp::v4(), port), tcp::endpoint(tcp::v6(), port)};
    } else {
      asio::error_code error;
      tcp::resolver resolver(io_);
      const auto found = resolver.resolve(where.host, where.port, tcp::resolver::passive, error);
      if (error) {
        console_.Error("cannot listen on " + HostPortText(where.host, port) + ": " +
                       error.message());
        return false;
      }
      for (const auto& entry : found) endpoints.push_back(entry.endpoint());
    }
    std::string listening;
    for (const tcp::endpoint& endpoint : endpoints) {
      asio::error_code error;
      auto acceptor = std::make_unique<tcp::acceptor>(io_);
      Open(*acceptor, endpoint, error);
      if (error) {
        // A system without IPv6 still listens on IPv4 for a bare port.
        if (where.host.empty() && endpoint.address().is_v6() && !acceptors_.empty()) continue;
        console_.Error("cannot listen on " + EndpointText(endpoint) + ": " + error.message());
        return false;
      }
      listening += (listening.empty() ? "" : " and ") + EndpointText(acceptor->local_endpoint());
      acceptors_.push_back(std::move(acceptor));
    }
    std::string what = "listening on " + listening;
    if (options_.listening.forward) what += ", forwarding to " + hub_.platform_name;
    if (options_.listening.reply) what += ", replying";
    console_.Error(what);
    return true;
  }

  static void Open(tcp::acceptor& acceptor, const tcp::endpoint& endpoint,
                   asio::error_code& error) {
    acceptor.open(endpoint.protocol(), error);
    if (error) return;
    if (endpoint.address().is_v6()) acceptor.set_option(asio::ip::v6_only(true), error);
    // A receiver restarted at once binds its port again although old connections linger.
    acceptor.set_option(tcp::acceptor::reuse_address(true), error);
    if (!error) acceptor.bind(endpoint, error);
    if (!error) acceptor.listen(asio::socket_base::max_listen_connections, error);
  }

  void Accept(tcp::acceptor& acceptor) {
    acceptor.async_accept([this, &acceptor](const asio::error_code& error, tcp::socket socket) {
      if (stopped_) return;
      if (error) {
        console_.Error("cannot accept a connection: " + error.message());
        auto pause = std::make_shared<asio::steady_timer>(io_, kAcceptPause);
        pause->async_wait([this, pause, &acceptor](const asio::error_code&) {
          if (!stopped_) Accept(acceptor);
        });
        return;
      }
      Take(std::move(socket));
      Accept(acceptor);
    });
  }

  void Take(tcp::socket socket) {
    asio::error_code error;
    const tcp::endpoint peer = socket.remote_endpoint(error);
    if (error) return;  // gone already
    const std::string name = EndpointText(peer);
    if (hub_.open.size() >= options_.listening.max_connections) {
      ++context_.totals.refused;
      console_.Error(name + ": refused: " + std::to_string(hub_.open.size()) +
                     " connections are open (--max-connections)");
      socket.close(error);
      return;
    }
    std::make_shared<Connection>(hub_, std::move(socket), name)->Start();
  }

  void Stop() {
    stopped_ = true;
    for (auto& acceptor : acceptors_) {
      asio::error_code ignored;
      acceptor->close(ignored);
    }
    const std::vector<Connection*> open(hub_.open.begin(), hub_.open.end());
    for (Connection* connection : open) connection->Stop();
  }

  const Options& options_;
  Console& console_;
  asio::io_context io_{1};
  ReportContext context_;
  ConnectionHub hub_;
  asio::signal_set signals_;
  std::vector<std::unique_ptr<tcp::acceptor>> acceptors_;
  bool stopped_ = false;
};

}  // namespace

int RunListen(const Options& options, Console& console) {
  try {
    return Receiver(options, console).Run();
  } catch (const std::exception& error) {
    console.Error(std::string("listening failed: ") + error.what());
    return kExitTrouble;
  }
}
