#include "hj212/report/packet_block.h"

#include <algorithm>

#include "hj212/report/count_text.h"

#include "hj212/hex_digits.h"

namespace hj212::report {

namespace {

constexpr std::size_t kKeyWidth = 14;

void Row(std::string& out, const std::string& key, const std::string& value) {
  out += "  ";
  out += key;
  out.append(key.size() < kKeyWidth ? kKeyWidth - key.size() : 2, ' ');
  out += value;
  out += '\n';
}

// The columns `text` takes on a terminal: Chinese characters and the other wide ones of East
// Asian scripts take two, so that a table with Chinese codes in it still lines up.
std::size_t Columns(const std::string& text) {
  std::size_t columns = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // Three-byte sequences from U+1100 (E1 84 80) to U+FFFF hold the wide ranges; those below
    // U+2E80 (E2 BA 80) and the half-width forms are narrow.
    const bool wide = length == 4 || (length == 3 && text.compare(i, 3, "\xE2\xBA\x80") >= 0 &&
                                      text.compare(i, 3, "\xEF\xBD\xA1") < 0);
    columns += wide ? 2 : 1;
    i += length;
  }
  return columns;
}

std::string Padded(const std::string& text, std::size_t width) {
  const std::size_t columns = Columns(text);
  return text + std::string(width > columns ? width - columns : 0, ' ');
}

std::string Length(const PacketView& view) {
  const std::string declared = view.verdict.declared_hidden ? std::string(kHj212HeaderSize - 2, '*')
                                                            : std::to_string(*view.declared);
  std::string text =
      "declared " + declared + ", found " + CountText(view.segment_bytes, "byte", "bytes");
  if (view.segment_characters) {
    text += ", " + CountText(*view.segment_characters, "character", "characters");
  } else {
    text += ", not valid " + std::string(view.encoding);
  }
  return text;
}

void CpTable(const PacketView& view, std::string& out) {
  std::size_t code_width = 4, suffix_width = 6;
  for (const ShownCpEntry& entry : view.cp) {
    code_width = std::max(code_width, Columns(entry.code));
    suffix_width = std::max(suffix_width, Columns(entry.suffix));
  }
  out += "    " + Padded("group", 7) + Padded("code", code_width + 2) +
         Padded("suffix", suffix_width + 2) + "value\n";
  for (const ShownCpEntry& entry : view.cp) {
    std::string line = "    " + Padded(std::to_string(entry.group), 7) +
                       Padded(entry.code, code_width + 2) + Padded(entry.suffix, suffix_width + 2) +
                       (entry.has_value ? entry.value : "(no '=')");
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + '\n';
  }
}

void Fields(const PacketView& view, std::string& out) {
  for (const ShownField& field : view.fields) {
    if (field.key == "CP" && view.has_cp) {
      Row(out, "CP",
          CountText(view.cp.size(), "entry", "entries") + " in " +
              CountText(view.cp_groups, "group", "groups"));
      if (!view.cp.empty()) CpTable(view, out);
      continue;
    }
    std::string value = field.has_value ? field.value : "(no '=')";
    if (!field.meaning.empty()) value += "  " + field.meaning;
    Row(out, field.key, value);
  }
}

}  // namespace

void AppendPacketBlock(const std::string& where, const PacketView& view, std::string& out) {
  out += where + ": ";
  if (view.verdict.status == Status::kWarning) out += "warning: ";
  out += view.verdict.reason + '\n';
  Row(out, "header", view.header);
  if (view.declared) {
    Row(out, "length", Length(view));
    Fields(view, out);
  }
  if (view.check_value) {
    Row(out, "check value",
        "received " + *view.check_value + ", computed " + hj212::CheckValueText(*view.computed));
  }
  out += '\n';
}

}  // namespace hj212::report
