#include "slice_lane.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>

using hj212::report::Status;

void SliceLane::Feed(const std::uint8_t* bytes, std::size_t size, bool keep_goods) {
  keep_goods_ = keep_goods;
  scanner_.Feed(bytes, size);
}

// Good packets kept by themselves are reported one by one: asked before each Feed.
Hj212CountedReports SliceLane::CountedReports() const {
  Hj212CountedReports counted = counted_;
  if (keep_goods_) counted.good_packets_up_to = 0;
  return counted;
}

LaneReport& SliceLane::Counted() {
  if (found_.reports.empty() || found_.reports.back().kind != LaneReport::kCounted ||
      (!found_.goods.empty() && found_.goods.back().report + 1 == found_.reports.size())) {
    found_.reports.emplace_back();
  }
  return found_.reports.back();
}

void SliceLane::OnPacket(const Hj212Packet& packet) {
  if (counted_.Counts(packet)) {
    judge_.Between();
    ++Counted().counted;
  } else {
    const bool ahead = packet.start.offset() < look_ahead_;
    const auto record_at = static_cast<std::uint32_t>(found_.records.size());
    const Status status = judge_.Judge(packet, ahead || listed_ < list_limit_, found_.records);
    if (found_.records.size() == record_at) {
      LaneReport& run = Counted();
      ++run.counted;
      if (status == Status::kFailed) ++run.failed;
      if (status == Status::kWarning) ++run.warnings;
    } else {
      if (!ahead) ++listed_;
      LaneReport& report = found_.reports.emplace_back();
      report.kind = LaneReport::kJudged;
      report.line = packet.start.line();
      report.record_at = record_at;
      report.record_size = static_cast<std::uint32_t>(found_.records.size() - record_at);
      report.status = status;
    }
  }
  if (keep_goods_ && packet.fault == Hj212PacketFault::kNone) {
    found_.goods.push_back({packet.start.offset(), packet.start.line(), packet.declared_length,
                            static_cast<std::uint32_t>(found_.reports.size() - 1)});
  }
}

// Nothing of text is passed on: it only closes a password left open.
void SliceLane::OnTextOutside(const Hj212Place&) { judge_.Between(); }

void SliceLane::OnCounted(std::uint64_t packets) {
  judge_.Between();
  Counted().counted += packets;
}

namespace {

// The page's workers and the page run the same module: a record is its structures' bytes.
template <typename T>
void Put(const T* items, std::size_t count, std::string& out) {
  static_assert(std::is_trivially_copyable_v<T>);
  out.append(reinterpret_cast<const char*>(items), count * sizeof(T));
}

template <typename T>
bool Take(std::string_view& bytes, std::size_t count, T* items) {
  if (bytes.size() / sizeof(T) < count) return false;
  std::memcpy(static_cast<void*>(items), bytes.data(), count * sizeof(T));
  bytes.remove_prefix(count * sizeof(T));
  return true;
}

struct RecordHead {
  std::uint64_t line_ends = 0;
  std::uint64_t reports = 0;
  std::uint64_t goods = 0;
  std::uint64_t records = 0;
  std::uint64_t last = 0;
};

}  // namespace

void WriteSliceRecord(const SliceRecord& record, std::string& out) {
  const LaneFindings& found = record.findings;
  const RecordHead head{record.line_ends, found.reports.size(), found.goods.size(),
                        found.records.size(), record.last ? 1u : 0u};
  Put(&head, 1, out);
  Put(found.reports.data(), found.reports.size(), out);
  Put(found.goods.data(), found.goods.size(), out);
  out += found.records;
}

bool ReadSliceRecord(std::string_view bytes, SliceRecord& record) {
  RecordHead head;
  if (!Take(bytes, 1, &head) || bytes.size() / sizeof(LaneReport) < head.reports) return false;
  LaneFindings& found = record.findings;
  found.reports.resize(head.reports);
  if (!Take(bytes, head.reports, found.reports.data()) ||
      bytes.size() / sizeof(LaneGood) < head.goods) {
    return false;
  }
  found.goods.resize(head.goods);
  if (!Take(bytes, head.goods, found.goods.data()) || bytes.size() != head.records) return false;
  found.records.assign(bytes);
  record.line_ends = head.line_ends;
  record.last = head.last != 0;
  return true;
}

void SliceScan::Feed(const std::uint8_t* bytes, std::size_t size) {
  // The slice's three stretches, where they end and whether their good packets are kept: its
  // first bytes, the rest of its own, and the next slice's.
  const std::size_t ends[] = {first_, own_, SIZE_MAX};
  for (std::size_t k = 0; k < 3 && size > 0; ++k) {
    if (fed_ >= ends[k]) continue;
    const std::size_t part = std::min(size, ends[k] - fed_);
    if (k < 2) line_ends_ += Hj212CountLineEnds(bytes, part);
    lane_.Feed(bytes, part, k != 1);
    bytes += part;
    size -= part;
    fed_ += part;
  }
}

SliceRecord SliceScan::Finish(bool last) {
  if (last) lane_.Finish();
  SliceRecord record;
  record.last = last;
  record.line_ends = line_ends_;
  record.findings = std::move(lane_.findings());
  return record;
}

SliceRecord ScanSlice(const std::uint8_t* bytes, std::size_t own, std::size_t after, bool last,
                      std::size_t look_ahead, const PageCheckOptions& options,
                      Hj212TextConverter& converter) {
  SliceScan scan(own, look_ahead, options, converter);
  scan.Feed(bytes, own + (last ? 0 : after));
  return scan.Finish(last);
}
