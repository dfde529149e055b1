// The packet scanner behind Hj212PacketScanner (packet_scanner.h), with what the parallel check
// (parallel_check.cpp) needs of it besides: starting again on another stretch of a file, the
// line count of what it was fed, and marks that the scanners of one thread share.
#ifndef HJ212_CHECK_DETAIL_PACKET_SCANNER_H_
#define HJ212_CHECK_DETAIL_PACKET_SCANNER_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "byte_marks.h"
#include "good_packets_ahead.h"
#include "hj212/packet_scanner.h"

namespace hj212::detail {

class PacketScanner : private Hj212LineSource {
 public:
  explicit PacketScanner(Hj212PacketSink& sink);

  void Feed(const std::uint8_t* bytes, std::size_t length);
  void Finish();
  // Starts on a new input as a new scanner would, keeping the storage of its marks: a scanner
  // for each stretch of a file need not allocate and clear them for each.
  void Restart();
  // How many LF bytes it has been fed since it started: what the lines of the input it has
  // been fed count, found in its marks. Between calls to Feed.
  std::uint64_t LineEndsFed() const;

  // The marks of the windows it scans are working storage, needed only during Feed and Finish.
  // Scanners that one thread uses in turn may share one set, which then stays in that core's
  // cache, by trading theirs for it around each call.
  using Marks = std::unique_ptr<ByteMarks>;
  static Marks NewMarks() { return std::make_unique<ByteMarks>(); }
  void TradeMarks(Marks& marks) { marks_.swap(marks); }

 private:
  std::size_t Scan(const std::uint8_t* bytes, std::size_t size, bool at_end);
  std::size_t ScanRegion(const std::uint8_t* bytes, std::size_t size);
  std::size_t DecideAt(std::size_t start);
  std::size_t WalkHashes(std::size_t pos, std::size_t& next_hash);
  std::size_t NextHash(std::size_t from);
  void MarkFrom(std::size_t from);
  void MarkWindow(std::size_t from);
  void CountLinesTo(std::size_t to);
  std::uint64_t LineAt(std::uint64_t offset) override;
  Hj212Place PlaceOf(const std::uint8_t* position) {
    return Hj212Place::At(*this, scanned_ + static_cast<std::uint64_t>(position - region_));
  }
  void Text(const std::uint8_t* bytes, std::size_t size);
  void Report(Hj212Packet& packet, const std::uint8_t* start);
  Hj212Packet& Undecided();

  Hj212PacketSink& sink_;
  // Asked once for each region: asking before each walk cost a tenth of the time on input of
  // nothing but damaged packets.
  Hj212CountedReports counted_reports_;
  std::vector<std::uint8_t> carry_;       // the undecided start of a packet that spans chunks
  std::uint64_t scanned_ = 0;             // bytes decided: the offset of the region Scan works on
  const std::uint8_t* region_ = nullptr;  // the bytes that Scan works on
  std::size_t region_size_ = 0;
  bool at_end_ = false;  // the region ends the input
  Marks marks_;          // of the region's window from window_ on
  std::size_t window_ = 0;
  GoodPacketsAhead ahead_;  // in that window
  std::uint64_t line_ = 1;  // the line that the region's byte counted_ stands on
  std::size_t counted_ = 0;
  bool in_text_ = false;
  Hj212Packet packet_;  // the one being decided
};

}  // namespace hj212::detail

#endif  // HJ212_CHECK_DETAIL_PACKET_SCANNER_H_
