#include "listen/connection.h"

#include <algorithm>

namespace {

// What a scanner is fed at a time: its marks never cover more (byte_marks sizes them by what
// it is fed), yet a piece is large enough that feeding it costs little more than one buffer.
constexpr std::size_t kFeedPiece = 8 * 1024;
// What one connection may read before the others have their turn.
constexpr std::size_t kReadTurn = 256 * 1024;
// Replies not yet taken by the logger beyond which it is not read.
constexpr std::size_t kMostOutgoing = 64 * 1024;
constexpr std::size_t kRelayBuffer = 16 * 1024;

using asio::ip::tcp;

}  // namespace

void ConnectionHub::Wrote() {
  if (flush_posted) return;
  flush_posted = true;
  asio::post(io, [this] {
    flush_posted = false;
    context.console.Flush(true);  // events and warnings on standard error too
  });
}

Connection::Connection(ConnectionHub& hub, tcp::socket socket, std::string peer)
    : hub_(hub),
      peer_(std::move(peer)),
      logger_(hub.context, peer_, Direction::kLogger, std::move(socket)),
      idle_timer_(hub.io) {
  hub_.open.insert(this);
  ++hub_.context.totals.connections;
}

Connection::~Connection() { hub_.open.erase(this); }

void Connection::Start() {
  asio::error_code ignored;
  logger_.socket.set_option(asio::socket_base::keep_alive(true), ignored);
  logger_.report.Event("connected", "");
  last_byte_ = std::chrono::steady_clock::now();
  WatchIdle();
  if (hub_.platform.empty()) {
    logger_.socket.non_blocking(true, ignored);
    WaitToRead();
    return;
  }
  platform_.emplace(hub_.context, peer_, Direction::kPlatform, tcp::socket(hub_.io));
  logger_.buffer.resize(kRelayBuffer);
  platform_->buffer.resize(kRelayBuffer);
  asio::async_connect(
      platform_->socket, hub_.platform,
      [self = shared_from_this()](const asio::error_code& error, const tcp::endpoint&) {
        if (self->closed_) return;
        if (error) {
          self->Close("platform " + self->hub_.platform_name + " cannot be reached",
                      error.message());
          return;
        }
        asio::error_code ignored;
        self->platform_->socket.set_option(asio::socket_base::keep_alive(true), ignored);
        // Each side's sender has gathered its bytes already: the relay passes on each read at
        // once instead of holding a small one back until the last is acknowledged (Nagle).
        for (Side* side : {&self->logger_, &*self->platform_}) {
          side->socket.set_option(tcp::no_delay(true), ignored);
        }
        self->Relay(self->logger_, *self->platform_);
        self->Relay(*self->platform_, self->logger_);
      });
}

void Connection::Stop() {
  logger_.report.Stopping();
  if (platform_) platform_->report.Stopping();
  Close("stopped");
}

// The socket is read when it has bytes, into the loop's one buffer: a connection that waits
// holds no buffer of its own.
void Connection::WaitToRead() {
  logger_.socket.async_wait(tcp::socket::wait_read,
                            [self = shared_from_this()](const asio::error_code& error) {
                              if (self->closed_) return;
                              if (error) {
                                self->Close(self->ErrorEvent(error));
                                return;
                              }
                              self->ReadReady();
                            });
}

void Connection::ReadReady() {
  std::size_t read = 0;
  while (read < kReadTurn) {
    asio::error_code error;
    const std::size_t got = logger_.socket.read_some(asio::buffer(hub_.read_buffer), error);
    if (error == asio::error::would_block) break;
    if (error == asio::error::eof && (writing_ || !outgoing_.empty())) {
      closing_ = ErrorEvent(error);  // the logger reads on: its last replies go out first
      SendReplies();
      return;
    }
    if (error) {
      Close(ErrorEvent(error));
      return;
    }
    read += got;
    Scan(logger_, hub_.read_buffer.data(), got);
    if (closed_) return;
  }
  SendReplies();
  if (outgoing_.size() > kMostOutgoing) {
    paused_ = true;
    return;
  }
  if (read >= kReadTurn) {  // more may be waiting: the others first
    asio::post(hub_.io, [self = shared_from_this()] {
      if (!self->closed_) self->ReadReady();
    });
    return;
  }
  WaitToRead();
}

void Connection::Scan(Side& side, const std::uint8_t* bytes, std::size_t size) {
  last_byte_ = std::chrono::steady_clock::now();
  side.report.Arrived(std::chrono::system_clock::now());
  side.bytes += size;
  for (std::size_t at = 0; at < size; at += kFeedPiece) {
    side.scanner.Feed(bytes + at, std::min(kFeedPiece, size - at));
  }
  outgoing_ += side.report.TakeReplies();
  hub_.Wrote();
}

void Connection::SendReplies() {
  if (writing_ || outgoing_.empty()) return;
  writing_ = true;
  sending_.swap(outgoing_);
  asio::async_write(logger_.socket, asio::buffer(sending_),
                    [self = shared_from_this()](const asio::error_code& error, std::size_t) {
                      self->writing_ = false;
                      self->sending_.clear();
                      if (self->closed_) return;
                      if (error) {
                        self->Close(self->ErrorEvent(error));
                        return;
                      }
                      self->SendReplies();
                      if (!self->writing_ && !self->closing_.empty()) {
                        self->Close(self->closing_);
                        return;
                      }
                      if (self->paused_ && self->outgoing_.size() <= kMostOutgoing) {
                        self->paused_ = false;
                        self->WaitToRead();
                      }
                    });
}

// A relay reads the next bytes of a direction only once the other side has taken the last
// ones: nothing is held back for a verdict, and nothing piles up. The bytes are checked after
// they are on their way.
void Connection::Relay(Side& from, Side& to) {
  from.socket.async_read_some(
      asio::buffer(from.buffer),
      [self = shared_from_this(), &from, &to](const asio::error_code& error, std::size_t got) {
        if (self->closed_) return;
        if (error) {
          const std::string event = self->ErrorEvent(error);
          self->Close(&from == &self->logger_ ? event : "platform: " + event);
          return;
        }
        asio::async_write(to.socket, asio::buffer(from.buffer.data(), got),
                          [self, &from, &to](const asio::error_code& write_error, std::size_t) {
                            if (self->closed_) return;
                            if (write_error) {
                              self->Close(self->ErrorEvent(write_error));
                              return;
                            }
                            self->Relay(from, to);
                          });
        self->Scan(from, from.buffer.data(), got);
      });
}

// The timer wakes at the idle limit after the last byte it knows of, and sleeps on if a byte
// has come since: reading never has to touch it. Bytes that wait in the socket, unread while
// standard output stalled the loop, came since too: the peer is not idle.
void Connection::WatchIdle() {
  idle_timer_.expires_at(last_byte_ + hub_.idle);
  idle_timer_.async_wait([self = shared_from_this()](const asio::error_code& error) {
    if (error || self->closed_) return;
    asio::error_code unknown;
    if (self->logger_.socket.available(unknown) > 0) {
      self->last_byte_ = std::chrono::steady_clock::now();
    }
    if (std::chrono::steady_clock::now() - self->last_byte_ >= self->hub_.idle) {
      self->Close("timed out", "no byte for " + std::to_string(self->hub_.idle.count()) + " s");
      return;
    }
    self->WatchIdle();
  });
}

std::string Connection::ErrorEvent(const asio::error_code& error) const {
  if (error == asio::error::eof) return "closed by the peer";
  if (error == asio::error::connection_reset) return "reset by the peer";
  return "connection failed: " + error.message();
}

// Both sides close together: once one has closed, the bytes it sent last have been delivered
// (a relay reads on only after delivering), and the other's would have nowhere to go.
void Connection::Close(const std::string& event, const std::string& detail) {
  if (closed_) return;
  closed_ = true;
  for (Side* side : {&logger_, platform_ ? &*platform_ : nullptr}) {
    if (side == nullptr) continue;
    side->scanner.Finish();
    side->report.Ended(side->bytes);
    asio::error_code ignored;
    side->socket.shutdown(tcp::socket::shutdown_both, ignored);
    side->socket.close(ignored);
  }
  logger_.report.Event(event, detail);
  idle_timer_.cancel();
  hub_.Wrote();
}
