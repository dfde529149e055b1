// The packet scanner as it was before it marked each chunk in one sweep, kept as the reference
// that the present one must equal report for report: the differential test and the fuzz target
// feed both the same bytes. It searches the bytes again for each packet (memchr for headers and
// line ends, a count for lines) and computes check values bit by bit.
#ifndef HJ212_TESTS_CHECK_REFERENCE_REFERENCE_PACKET_SCANNER_H_
#define HJ212_TESTS_CHECK_REFERENCE_REFERENCE_PACKET_SCANNER_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "hj212/packet.h"
#include "hj212/packet_scanner.h"

class ReferencePacketScanner : private Hj212LineSource {
 public:
  explicit ReferencePacketScanner(Hj212PacketSink& sink) : sink_(sink) {}

  void Feed(const std::uint8_t* bytes, std::size_t length);
  void Finish();

 private:
  std::size_t Scan(const std::uint8_t* bytes, std::size_t size, bool at_end);
  std::size_t ScanRegion(const std::uint8_t* bytes, std::size_t size, bool at_end);
  std::uint64_t LineAt(std::uint64_t offset) override;
  Hj212Place PlaceOf(const std::uint8_t* at);
  void Text(const std::uint8_t* bytes, std::size_t size);
  void Report(Hj212Packet& packet, const std::uint8_t* start);

  Hj212PacketSink& sink_;
  std::vector<std::uint8_t> carry_;
  std::uint64_t scanned_ = 0;
  const std::uint8_t* region_ = nullptr;
  std::uint64_t line_ = 1;
  const std::uint8_t* counted_ = nullptr;
  bool in_text_ = false;
};

#endif  // HJ212_TESTS_CHECK_REFERENCE_REFERENCE_PACKET_SCANNER_H_
