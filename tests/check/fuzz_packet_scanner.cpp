// libFuzzer target: the packet scanner on any input must report what the reference scanner
// reports, field for field, and the same whether it is fed whole or in chunks, every packet it
// calls good must carry the value it computed, and lines must never go back; what it reports must
// hold what it found, and explaining and reading the fields of any packet must stay within those
// bytes. A sink that has it count good packets must see what the reference's reports come to.
// The first byte, when present, picks the chunk size.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "hj212/explanation.h"
#include "hj212/fields.h"
#include "counted_view.h"
#include "full_recorder.h"
#include "hj212/packet.h"
#include "hj212/packet_scanner.h"
#include "packet_recorder.h"
#include "reference/reference_packet_scanner.h"

namespace {

class CheckingRecorder : public PacketRecorder {
 public:
  void OnPacket(const Hj212Packet& p) override {
    if (p.fault == Hj212PacketFault::kNone && p.found_check != p.computed_check) std::abort();
    if (p.found.size() > 6) std::abort();
    if (!p.found.empty() && (p.found.data() < p.bytes.data() ||
                             p.found.data() + p.found.size() > p.bytes.data() + p.bytes.size())) {
      std::abort();
    }
    Hj212Explain(p, nullptr);
    Hj212ReadFields(Hj212DataSegment(p));
    Hj212CheckSplit(Hj212DataSegment(p));
    InOrder(p.start.line());
    PacketRecorder::OnPacket(p);
  }
  void OnTextOutside(const Hj212Place& start) override {
    InOrder(start.line());
    PacketRecorder::OnTextOutside(start);
  }

 private:
  void InOrder(std::uint64_t line) {
    if (line < last_line_) std::abort();
    last_line_ = line;
  }
  std::uint64_t last_line_ = 1;
};

// What `Scanner` reports to a `Recorder`, fed `chunk` bytes at a time.
template <typename Scanner, typename Recorder>
std::vector<std::string> Reports(const std::uint8_t* data, std::size_t size, std::size_t chunk) {
  Recorder recorder;
  Scanner scanner(recorder);
  for (std::size_t done = 0; done < size; done += chunk) {
    scanner.Feed(data + done, std::min(chunk, size - done));
  }
  scanner.Finish();
  return recorder.events;
}

// What a CountedView sees of `Scanner`'s reports, fed `chunk` bytes at a time.
template <typename Scanner>
std::vector<std::string> Counted(const std::uint8_t* data, std::size_t size, std::size_t chunk,
                                 bool asks) {
  CountedView view(asks);
  Scanner scanner(view);
  for (std::size_t done = 0; done < size; done += chunk) {
    scanner.Feed(data + done, std::min(chunk, size - done));
  }
  scanner.Finish();
  return view.Seen();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::size_t whole = std::max<std::size_t>(size, 1);
  const std::size_t chunk = size == 0 ? 1 : 1 + data[0] % 64;
  if (Reports<Hj212PacketScanner, CheckingRecorder>(data, size, chunk) !=
      Reports<Hj212PacketScanner, CheckingRecorder>(data, size, whole)) {
    std::abort();
  }
  if (Reports<Hj212PacketScanner, FullRecorder>(data, size, chunk) !=
      Reports<ReferencePacketScanner, FullRecorder>(data, size, whole)) {
    std::abort();
  }
  if (Counted<Hj212PacketScanner>(data, size, chunk, true) !=
      Counted<ReferencePacketScanner>(data, size, whole, false)) {
    std::abort();
  }
  return 0;
}
