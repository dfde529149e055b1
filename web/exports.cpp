// What the page's script calls: plain C functions over one input buffer and one result. The
// script writes its bytes where hj212_input says, calls a function, and reads the result as
// UTF-8 (JSON where it is more than one value). The state is one page's: the text converted
// last, and the checks under way.
#include <emscripten.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "browser_gbk.h"
#include "hj212/code_names.h"
#include "hj212/crc16_bulk.h"
#include "hj212/line_framer.h"
#include "hj212/packet.h"
#include "hj212/report/packet_messages.h"
#include "page_check.h"
#include "page_text.h"
#include "slice_lane.h"
#include "sliced_check.h"

namespace {

std::vector<std::uint8_t> input;
std::string text_bytes;  // the last text converted, as a data logger would send it
std::string result;
BrowserGbkConverter gbk;
// Two checks may run at once: the pasted text's (0) while a log file's (1) is being read. Each
// is a tally, fed by the records of the slices that the page's workers scanned, or of the
// pasted text as one slice.
PageCheckOptions check_options[2];
std::optional<PageCheck> checks[2];
std::optional<SlicedCheck> sliced[2];
// In a worker, the slices being read, each scanned as its bytes come, by number.
std::map<int, std::unique_ptr<SliceScan>> scans;
int last_scan = 0;

PageCheckOptions OptionsOf(int flags, double list_limit) {
  PageCheckOptions options;
  options.every_packet = (flags & 1) != 0;
  options.view.show_password = (flags & 2) != 0;
  options.view.encoding =
      (flags & 4) != 0 ? hj212::report::Encoding::kGbk : hj212::report::Encoding::kUtf8;
  options.list_limit = static_cast<std::uint64_t>(list_limit);
  return options;
}

PageEncoding EncodingOf(int code) { return code == 0 ? PageEncoding::kGbk : PageEncoding::kUtf8; }

// Text bytes as the page shows them again: GBK back through the browser's table.
std::string Shown(const std::string& bytes, PageEncoding encoding) {
  std::string utf8;
  if (encoding == PageEncoding::kUtf8 || !gbk.GbkToUtf8(bytes, utf8)) return bytes;
  return utf8;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE std::uint8_t* hj212_input(std::size_t size) {
  input.resize(size);
  return input.data();
}

EMSCRIPTEN_KEEPALIVE const char* hj212_result() { return result.data(); }
EMSCRIPTEN_KEEPALIVE std::size_t hj212_result_size() { return result.size(); }

// The input holds `count` UTF-16 units, BrowserGbkConverter::Load's table.
EMSCRIPTEN_KEEPALIVE void hj212_load_gbk(std::size_t count) {
  gbk.Load(reinterpret_cast<const std::uint16_t*>(input.data()), count);
  input.clear();
  input.shrink_to_fit();
}

// The names of the standard's codes, each English name, as the check's records give it, to its
// Chinese one: the result {"surface water pollution source": "地表水体环境污染源", ...}.
EMSCRIPTEN_KEEPALIVE void hj212_code_names() {
  nlohmann::json names = nlohmann::json::object();
  for (const Hj212CodeKind kind :
       {Hj212CodeKind::kSystem, Hj212CodeKind::kCommand, Hj212CodeKind::kPollutant}) {
    const Hj212CodeNames all = Hj212AllCodeNames(kind);
    for (std::size_t i = 0; i < all.count; ++i) names[all.names[i].english] = all.names[i].chinese;
  }
  result = names.dump();
}

// The first `length` UTF-16 units of the input, a field's text, as the bytes of `encoding`
// (0 GBK, 1 UTF-8) with CR LF line breaks. 1 when every character converts; otherwise 0 and the
// result says which did not: {"code_point", "position", "line", "column"}.
EMSCRIPTEN_KEEPALIVE int hj212_text(std::size_t length, int encoding) {
  Unrepresentable bad;
  const std::u16string_view text(reinterpret_cast<const char16_t*>(input.data()), length);
  if (PageTextBytes(text, EncodingOf(encoding), gbk, text_bytes, bad)) return 1;
  result = nlohmann::json{{"code_point", bad.code_point},
                          {"position", bad.position},
                          {"line", bad.line},
                          {"column", bad.column}}
               .dump();
  return 0;
}

EMSCRIPTEN_KEEPALIVE std::size_t hj212_text_size() { return text_bytes.size(); }

EMSCRIPTEN_KEEPALIVE int hj212_text_check_value() {
  return Hj212Crc16Bulk(reinterpret_cast<const std::uint8_t*>(text_bytes.data()),
                        text_bytes.size());
}

// Each line of the text a data segment, framed as hj212crc --frame frames it. The result:
// {"packets": the packets as text, "notes": [{"line", "length", "framed", "reason"}]}.
EMSCRIPTEN_KEEPALIVE void hj212_frame_text(int encoding) {
  std::string packets;
  Hj212LineFramer framer(packets);
  framer.Feed(reinterpret_cast<const std::uint8_t*>(text_bytes.data()), text_bytes.size());
  framer.Finish();
  nlohmann::json notes = nlohmann::json::array();
  for (const Hj212LineFramer::Note& note : framer.TakeNotes()) {
    notes.push_back({{"line", note.line},
                     {"length", note.length},
                     {"framed", note.framed},
                     {"reason", note.framed ? hj212::report::OverLimitReason(note.length)
                                            : hj212::report::TooLongToFrameReason(note.length)}});
  }
  result =
      nlohmann::json{{"packets", Shown(packets, EncodingOf(encoding))}, {"notes", notes}}.dump();
}

// Check `slot` begins: flags bit 0 lists every packet, bit 1 shows passwords, bit 2 shows text
// as GBK. At most `list_limit` packets are listed.
EMSCRIPTEN_KEEPALIVE void hj212_check_begin(int slot, int flags, double list_limit) {
  check_options[slot] = OptionsOf(flags, list_limit);
  result.clear();
  checks[slot].emplace(check_options[slot], result);
  sliced[slot].emplace(*checks[slot], check_options[slot], gbk);
}

// In a worker: a slice of a log scanned as it is read, `own` bytes of its own and then the next
// slice's first bytes (none where the file ends within it); flags and list_limit as
// hj212_check_begin's. Returns the scan's number for the calls below.
EMSCRIPTEN_KEEPALIVE int hj212_scan_begin(std::size_t own, int flags, double list_limit) {
  scans.emplace(++last_scan, std::make_unique<SliceScan>(own, SlicedCheck::kLookAhead,
                                                         OptionsOf(flags, list_limit), gbk));
  return last_scan;
}

// The input holds the slice's next `size` bytes.
EMSCRIPTEN_KEEPALIVE void hj212_scan_feed(int scan, std::size_t size) {
  scans.at(scan)->Feed(input.data(), size);
}

// The result: the slice's record, for hj212_check_slice in the page. `last`: the file ended
// with the slice's own bytes.
EMSCRIPTEN_KEEPALIVE void hj212_scan_finish(int scan, int last) {
  result.clear();
  WriteSliceRecord(scans.at(scan)->Finish(last != 0), result);
  scans.erase(scan);
}

// A scan whose slice could not be read to its end.
EMSCRIPTEN_KEEPALIVE void hj212_scan_drop(int scan) { scans.erase(scan); }

// In a worker, once it has started: the check of 2 MiB of packets made here, so that the engine
// has compiled the scanner's code at its best before the first slice comes. The workers scanned
// a log's first slices at a third of the speed of the later ones, and a page's first check of
// 64 MiB took a tenth longer without it (8 MiB of it gained nothing more).
EMSCRIPTEN_KEEPALIVE void hj212_warm_up() {
  static constexpr char kSegment[] =
      "QN=20240501100000000;ST=22;CN=2011;MN=88888880000001;Flag=5;CP=&&a21026-Rtd=12.3&&";
  std::string packet;
  Hj212AppendPacket(reinterpret_cast<const std::uint8_t*>(kSegment), sizeof kSegment - 1, packet);
  std::string log;
  while (log.size() < (2 << 20)) log += packet;
  ScanSlice(reinterpret_cast<const std::uint8_t*>(log.data()), log.size(), 0, true,
            SlicedCheck::kLookAhead, OptionsOf(0, 0), gbk);
}

// The input holds the record of the next slice of the log, `size` bytes of its own. Returns the
// number of a slice whose bytes the check needs (hj212_check_slice_bytes), -1 when none is
// needed now, or -2 where the record is none. The result: the packets listed since the last call,
// one JSON object a line.
EMSCRIPTEN_KEEPALIVE long hj212_check_slice(int slot, double size, std::size_t length) {
  result.clear();
  SliceRecord record;
  const std::string_view bytes(reinterpret_cast<const char*>(input.data()), length);
  if (!ReadSliceRecord(bytes, record)) return -2;
  return sliced[slot]->TakeSlice(static_cast<std::uint64_t>(size), std::move(record));
}

// The first `length` bytes of the input, those of the slice asked for. Returns as
// hj212_check_slice does.
EMSCRIPTEN_KEEPALIVE long hj212_check_slice_bytes(int slot, std::size_t length) {
  result.clear();
  return sliced[slot]->TakeBytes(input.data(), length);
}

// The first slice whose bytes the check may still ask for.
EMSCRIPTEN_KEEPALIVE double hj212_check_slices_kept_from(int slot) {
  return static_cast<double>(sliced[slot]->BytesKeptFrom());
}

// The text converted last, whole, as the one slice of its input.
EMSCRIPTEN_KEEPALIVE void hj212_check_text_bytes(int slot) {
  result.clear();
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text_bytes.data());
  sliced[slot]->TakeSlice(text_bytes.size(),
                          ScanSlice(bytes, text_bytes.size(), 0, true, SlicedCheck::kLookAhead,
                                    check_options[slot], gbk));
}

// The packets left and, last, {"summary": {...}}.
EMSCRIPTEN_KEEPALIVE void hj212_check_finish(int slot) {
  result.clear();
  checks[slot]->Finish();
  sliced[slot].reset();
  checks[slot].reset();
}

}  // extern "C"
