// The loggers of bench/listen_speed.sh's throughput run: one connection on loopback for each
// file, all at once, each sending its file as fast as the receiver takes it and then waiting
// for the receiver to close the connection, which it does once it has checked every byte.
// Prints the seconds from the first connection to the last close, the bytes and the files.
//   send_files PORT FILE...
#include <asio.hpp>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using asio::ip::tcp;

struct Logger : std::enable_shared_from_this<Logger> {
  Logger(asio::io_context& io, std::string data) : socket(io), bytes(std::move(data)) {}

  void Send() {
    asio::async_write(socket, asio::buffer(bytes),
                      [self = shared_from_this()](const asio::error_code& error, std::size_t) {
                        if (error) {
                          std::fprintf(stderr, "send_files: %s\n", error.message().c_str());
                          return;
                        }
                        asio::error_code ignored;
                        self->socket.shutdown(tcp::socket::shutdown_send, ignored);
                        self->WaitForClose();
                      });
  }

  // The receiver sends nothing without --reply: the first read ends with its close.
  void WaitForClose() {
    socket.async_read_some(asio::buffer(sink),
                           [self = shared_from_this()](const asio::error_code& error, std::size_t) {
                             if (!error) self->WaitForClose();
                           });
  }

  tcp::socket socket;
  std::string bytes;
  char sink[4096];
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: send_files PORT FILE...\n");
    return 2;
  }
  const auto port = static_cast<unsigned short>(std::stoi(argv[1]));
  asio::io_context io;
  std::vector<std::shared_ptr<Logger>> loggers;
  std::size_t total = 0;
  for (int i = 2; i < argc; ++i) {
    std::ifstream file(argv[i], std::ios::binary);
    std::ostringstream bytes;
    if (!(bytes << file.rdbuf())) {
      std::fprintf(stderr, "send_files: cannot read %s\n", argv[i]);
      return 2;
    }
    loggers.push_back(std::make_shared<Logger>(io, bytes.str()));
    total += loggers.back()->bytes.size();
  }
  const auto start = std::chrono::steady_clock::now();
  for (auto& logger : loggers) {
    logger->socket.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
    logger->Send();
  }
  loggers.clear();  // each lives as long as its connection
  // The loggers must not be what limits the receiver: they send on several threads.
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) threads.emplace_back([&io] { io.run(); });
  for (auto& thread : threads) thread.join();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%.3f %zu %d\n", seconds, total, argc - 2);
  return 0;
}
