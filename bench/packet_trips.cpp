// The trip bench of bench/listen_speed.sh: CONNECTIONS loggers on loopback, each sending a
// packet every INTERVAL microseconds for SECONDS seconds to TARGET_PORT, and the platform they
// reach, listening on PLATFORM_PORT in the same process, so that one clock times each packet
// from its write by the logger to its arrival at the platform. With TARGET_PORT the platform's
// own port the loggers reach it directly; with a relay's port (hj212crc --listen --forward to
// PLATFORM_PORT) through the relay. Prints the median and the 90th and 99th percentiles of the
// trips, in microseconds, and the load.
//   packet_trips TARGET_PORT PLATFORM_PORT CONNECTIONS INTERVAL SECONDS
//
// The loggers and the platform run on a thread each, so that neither waits for the other's
// work; a logger's packets in flight, with their ends in its stream and the times they were
// written, are what the two share.
#include <asio.hpp>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "hj212/packet.h"

namespace {

using asio::ip::tcp;
using Clock = std::chrono::steady_clock;

struct Sent {
  std::size_t end;  // the offset of the packet's last byte in its logger's stream, plus one
  Clock::time_point time;
};

struct Logger {
  Logger(asio::io_context& io, int number) : socket(io), timer(io), index(number) {}

  void Tick(Clock::time_point first, std::chrono::microseconds interval, int ticks) {
    if (tick == ticks) {
      finished = true;
      if (!writing) Finish();
      return;
    }
    timer.expires_at(first + interval * tick++);
    timer.async_wait([this, first, interval, ticks](const asio::error_code&) {
      const std::string segment =
          "QN=20240501100000" + std::to_string(100 + tick % 900) +
          ";ST=22;CN=2011;PW=123456;MN=TRIP" + std::to_string(index) +
          ";Flag=4;CP=&&DataTime=20240501100000;a21026-Rtd=" + std::to_string(tick % 1000) + ".5&&";
      const std::size_t before = waiting.size();
      Hj212AppendPacket(reinterpret_cast<const std::uint8_t*>(segment.data()), segment.size(),
                        waiting);
      offset += waiting.size() - before;
      {
        std::lock_guard<std::mutex> lock(mutex);
        in_flight.push_back({offset, Clock::now()});
      }
      Write();
      Tick(first, interval, ticks);
    });
  }

  // A packet written while the last is still on its way waits behind it, as in a logger.
  void Write() {
    if (writing || waiting.empty()) return;
    writing = true;
    sending.swap(waiting);
    asio::async_write(socket, asio::buffer(sending),
                      [this](const asio::error_code& error, std::size_t) {
                        writing = false;
                        sending.clear();
                        if (error) {
                          std::fprintf(stderr, "packet_trips: %s\n", error.message().c_str());
                          return;
                        }
                        Write();
                        if (finished && !writing) Finish();
                      });
  }

  void Finish() {
    asio::error_code ignored;
    socket.shutdown(tcp::socket::shutdown_send, ignored);
  }

  tcp::socket socket;
  asio::steady_timer timer;
  const int index;
  int tick = 0;
  std::size_t offset = 0;
  std::string waiting, sending;
  bool writing = false, finished = false;
  std::mutex mutex;
  std::deque<Sent> in_flight;
};

// The platform's end of one logger's connection: it learns which logger from the MN of the
// first packet, and times each packet of that logger whose last byte it has read.
struct Station {
  Station(tcp::socket s, std::vector<std::unique_ptr<Logger>>& l, std::vector<double>& t)
      : socket(std::move(s)), loggers(l), trips(t) {}

  void Read() {
    socket.async_read_some(
        asio::buffer(buffer), [this](const asio::error_code& error, std::size_t got) {
          const Clock::time_point now = Clock::now();
          if (error) return;
          received += got;
          if (logger == nullptr) {
            head.append(buffer, got);
            const std::size_t mn = head.find("MN=TRIP");
            const std::size_t end = head.find(';', mn == std::string::npos ? 0 : mn);
            if (mn != std::string::npos && end != std::string::npos) {
              logger = loggers.at(std::stoul(head.substr(mn + 7, end - mn - 7))).get();
            }
          }
          if (logger != nullptr) {
            std::lock_guard<std::mutex> lock(logger->mutex);
            while (!logger->in_flight.empty() && logger->in_flight.front().end <= received) {
              trips.push_back(
                  std::chrono::duration<double, std::micro>(now - logger->in_flight.front().time)
                      .count());
              logger->in_flight.pop_front();
            }
          }
          Read();
        });
  }

  tcp::socket socket;
  std::vector<std::unique_ptr<Logger>>& loggers;
  std::vector<double>& trips;
  Logger* logger = nullptr;
  std::string head;
  std::size_t received = 0;
  char buffer[64 * 1024];
};

double Percentile(std::vector<double>& values, double share) {
  const auto at = values.begin() + static_cast<std::ptrdiff_t>(share * (values.size() - 1));
  std::nth_element(values.begin(), at, values.end());
  return *at;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr,
                 "usage: packet_trips TARGET_PORT PLATFORM_PORT CONNECTIONS INTERVAL SECONDS\n");
    return 2;
  }
  const auto target = static_cast<unsigned short>(std::stoi(argv[1]));
  const auto platform_port = static_cast<unsigned short>(std::stoi(argv[2]));
  const int connections = std::stoi(argv[3]);
  const std::chrono::microseconds interval(std::stoi(argv[4]));
  const int ticks = static_cast<int>(std::stod(argv[5]) * 1e6 / interval.count());
  const auto loopback = asio::ip::make_address("127.0.0.1");

  asio::io_context platform_io, logger_io;
  tcp::acceptor acceptor(platform_io, tcp::endpoint(loopback, platform_port));
  std::vector<std::unique_ptr<Logger>> loggers;
  std::vector<std::unique_ptr<Station>> stations;
  std::vector<double> trips;
  std::atomic<int> accepted{0};
  std::function<void()> accept = [&] {
    acceptor.async_accept([&](const asio::error_code& error, tcp::socket socket) {
      if (error) return;
      stations.push_back(std::make_unique<Station>(std::move(socket), loggers, trips));
      stations.back()->Read();
      if (++accepted < connections) accept();
    });
  };
  accept();
  for (int c = 0; c < connections; ++c) {
    loggers.push_back(std::make_unique<Logger>(logger_io, c));
    loggers.back()->socket.connect(tcp::endpoint(loopback, target));
    loggers.back()->socket.set_option(tcp::no_delay(true));
  }
  std::thread platform([&] { platform_io.run(); });
  while (accepted < connections) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // The loggers' moments are spread over the interval, as independent loggers' are.
  const Clock::time_point start = Clock::now() + std::chrono::milliseconds(100);
  for (auto& logger : loggers) {
    logger->Tick(start + interval * logger->index / connections, interval, ticks);
  }
  logger_io.run();
  platform.join();
  const std::size_t count = trips.size();
  if (count != static_cast<std::size_t>(connections) * static_cast<std::size_t>(ticks)) {
    std::fprintf(stderr, "packet_trips: %zu of %d packets arrived\n", count, connections * ticks);
    return 1;
  }
  std::printf("%zu trips, median %.0f us, 90%% %.0f us, 99%% %.0f us, %.0f packets/s\n", count,
              Percentile(trips, 0.5), Percentile(trips, 0.9), Percentile(trips, 0.99),
              connections * 1e6 / interval.count());
  return 0;
}
