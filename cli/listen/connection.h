// One logger's connection to the receiver, on the receiver's one Asio event loop: its bytes
// scanned as they arrive, each direction by a scanner of its own, so that two stations' packets
// never mix; with --reply the data replies sent back; with --forward a connection to the
// platform opened for it and the bytes of both sides passed on unchanged, each as soon as it
// is read, and checked on the way.
//
// Memory stays bounded whatever a peer sends: a plain receiver reads every socket into the
// loop's one buffer and feeds its scanner in pieces of kFeedPiece, so that no scanner keeps
// the marks of more than a piece or of the packet it holds back (at most 10 KiB); a relay owns a
// buffer for each direction and reads again only once the other side has taken what it read.
// A peer that stops reading its replies stops being read.
#ifndef HJ212_CLI_LISTEN_CONNECTION_H_
#define HJ212_CLI_LISTEN_CONNECTION_H_

#include <asio.hpp>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "hj212/packet_scanner.h"
#include "listen/station_report.h"

class Connection;

// What the connections of one receiver share.
struct ConnectionHub {
  ConnectionHub(asio::io_context& loop, ReportContext& reports) : io(loop), context(reports) {}

  asio::io_context& io;
  ReportContext& context;
  std::vector<std::uint8_t> read_buffer = std::vector<std::uint8_t>(64 * 1024);
  asio::ip::tcp::resolver::results_type platform;  // empty unless forwarding
  std::string platform_name;
  std::chrono::seconds idle{600};
  std::unordered_set<Connection*> open;
  bool flush_posted = false;

  // Standard output goes out once the loop has run what is ready, so that the reports of many
  // connections take one write while a lone report is not kept waiting.
  void Wrote();
};

class Connection final : public std::enable_shared_from_this<Connection> {
 public:
  Connection(ConnectionHub& hub, asio::ip::tcp::socket socket, std::string peer);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  void Start();
  // The receiver stops: what each scanner holds back is reported as cut short by the stop.
  void Stop();

 private:
  // One direction's bytes: where they come from and go to, their scanner and report.
  struct Side {
    Side(ReportContext& context, const std::string& peer, Direction direction,
         asio::ip::tcp::socket from_socket)
        : socket(std::move(from_socket)), report(context, peer, direction), scanner(report) {}
    asio::ip::tcp::socket socket;
    StationReport report;
    Hj212PacketScanner scanner;
    std::uint64_t bytes = 0;
    std::vector<std::uint8_t> buffer;  // a relay's, for the bytes on their way
  };

  void WaitToRead();
  void ReadReady();
  void Scan(Side& side, const std::uint8_t* bytes, std::size_t size);
  void SendReplies();
  void Relay(Side& from, Side& to);
  void WatchIdle();
  void Close(const std::string& event, const std::string& detail = "");
  std::string ErrorEvent(const asio::error_code& error) const;

  ConnectionHub& hub_;
  const std::string peer_;
  Side logger_;
  std::optional<Side> platform_;
  asio::steady_timer idle_timer_;
  std::chrono::steady_clock::time_point last_byte_;
  std::string outgoing_;  // replies waiting for the one being sent
  std::string sending_;
  bool writing_ = false;
  bool paused_ = false;  // reading waits for the replies to go out
  std::string closing_;  // the event to close with once the replies are out
  bool closed_ = false;
};

#endif  // HJ212_CLI_LISTEN_CONNECTION_H_
