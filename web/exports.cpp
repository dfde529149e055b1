// What the page's script calls: plain C functions over one input buffer and one result. The
// script writes its bytes where hj212_input says, calls a function, and reads the result as
// UTF-8 (JSON where it is more than one value). The state is one page's: the text converted
// last, and the checks under way.
#include <emscripten.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "browser_gbk.h"
#include "hj212/code_names.h"
#include "hj212/crc16_bulk.h"
#include "hj212/line_framer.h"
#include "hj212/report/packet_messages.h"
#include "page_check.h"
#include "page_text.h"

namespace {

std::vector<std::uint8_t> input;
std::string text_bytes;  // the last text converted, as a data logger would send it
std::string result;
BrowserGbkConverter gbk;
// Two checks may run at once: the pasted text's (0) while a log file's (1) is being read.
std::optional<PageCheck> checks[2];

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

// The first `length` bytes of the input, UTF-8 text, as the bytes of `encoding` (0 GBK, 1 UTF-8)
// with CR LF line breaks. 1 when every character converts; otherwise 0 and the result says
// which did not: {"code_point", "position", "line", "column"}.
EMSCRIPTEN_KEEPALIVE int hj212_text(std::size_t length, int encoding) {
  Unrepresentable bad;
  const std::string_view text(reinterpret_cast<const char*>(input.data()), length);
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
  PageCheckOptions options;
  options.every_packet = (flags & 1) != 0;
  options.view.show_password = (flags & 2) != 0;
  options.view.encoding =
      (flags & 4) != 0 ? hj212::report::Encoding::kGbk : hj212::report::Encoding::kUtf8;
  options.list_limit = static_cast<std::uint64_t>(list_limit);
  result.clear();
  checks[slot].emplace(options, gbk, result);
}

// The first `length` bytes of the input, the next piece of the log. The result: the packets
// listed since the last call, one JSON object a line.
EMSCRIPTEN_KEEPALIVE void hj212_check_feed(int slot, std::size_t length) {
  result.clear();
  checks[slot]->Feed(input.data(), length);
}

// The text converted last, whole.
EMSCRIPTEN_KEEPALIVE void hj212_check_text_bytes(int slot) {
  result.clear();
  checks[slot]->Feed(reinterpret_cast<const std::uint8_t*>(text_bytes.data()), text_bytes.size());
}

// The packets left and, last, {"summary": {...}}.
EMSCRIPTEN_KEEPALIVE void hj212_check_finish(int slot) {
  result.clear();
  checks[slot]->Finish();
  checks[slot].reset();
}

}  // extern "C"
