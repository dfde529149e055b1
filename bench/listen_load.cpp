// The client side of bench/listen_load: CONNECTIONS loggers on loopback at once, each sending
// PACKETS packets at random moments in random pieces, one in DAMAGED with a data byte changed.
// Writes "PORT LINE ok|failed" for every packet sent, for the script to compare with the
// receiver's reports, and the time from the first connection to the last byte sent.
//   listen_load PORT CONNECTIONS PACKETS DAMAGED EXPECTED_FILE
#include <asio.hpp>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "hj212/packet.h"

namespace {

using asio::ip::tcp;

struct Logger : std::enable_shared_from_this<Logger> {
  Logger(asio::io_context& io, std::uint32_t seed) : socket(io), timer(io), random(seed) {}

  void Send() {
    if (sent == bytes.size()) {
      asio::error_code ignored;
      socket.shutdown(tcp::socket::shutdown_send, ignored);
      return;
    }
    const std::size_t piece = std::min<std::size_t>(1 + random() % 400, bytes.size() - sent);
    asio::async_write(
        socket, asio::buffer(bytes.data() + sent, piece),
        [self = shared_from_this(), piece](const asio::error_code& error, std::size_t) {
          if (error) {
            std::fprintf(stderr, "listen_load: %s\n", error.message().c_str());
            return;
          }
          self->sent += piece;
          self->timer.expires_after(std::chrono::milliseconds(self->random() % 20));
          self->timer.async_wait([self](const asio::error_code&) { self->Send(); });
        });
  }

  tcp::socket socket;
  asio::steady_timer timer;
  std::minstd_rand random;
  std::string bytes;
  std::size_t sent = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: listen_load PORT CONNECTIONS PACKETS DAMAGED EXPECTED_FILE\n");
    return 2;
  }
  const auto port = static_cast<unsigned short>(std::stoi(argv[1]));
  const int connections = std::stoi(argv[2]);
  const int packets = std::stoi(argv[3]);
  const int damaged = std::stoi(argv[4]);
  std::FILE* expected = std::fopen(argv[5], "w");
  if (expected == nullptr) return 2;
  asio::io_context io(1);
  std::minstd_rand random(212);
  std::vector<std::shared_ptr<Logger>> loggers;
  const auto start = std::chrono::steady_clock::now();
  for (int c = 0; c < connections; ++c) {
    auto logger = std::make_shared<Logger>(io, static_cast<std::uint32_t>(random()));
    logger->socket.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
    const unsigned short local = logger->socket.local_endpoint().port();
    for (int p = 0; p < packets; ++p) {
      const std::string segment =
          "QN=20240501100000" + std::to_string(100 + p % 900) + ";ST=22;CN=2011;PW=123456;MN=LOAD" +
          std::to_string(c) +
          ";Flag=4;CP=&&DataTime=20240501100000;a21026-Rtd=" + std::to_string(random() % 1000) +
          ".5&&";
      std::string packet;
      Hj212AppendPacket(reinterpret_cast<const std::uint8_t*>(segment.data()), segment.size(),
                        packet);
      const bool bad = random() % damaged == 0;
      if (bad) packet[20] ^= 1;
      logger->bytes += packet;
      std::fprintf(expected, "%u %d %s\n", local, p + 1, bad ? "failed" : "ok");
    }
    loggers.push_back(logger);
  }
  std::fclose(expected);
  for (auto& logger : loggers) {
    logger->timer.expires_after(std::chrono::milliseconds(logger->random() % 1000));
    logger->timer.async_wait([logger](const asio::error_code&) { logger->Send(); });
  }
  io.run();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%d connections, %d packets sent in %.1f s\n", connections, connections * packets,
              seconds);
  return 0;
}
