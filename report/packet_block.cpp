#include "hj212/report/packet_block.h"

#include <algorithm>

#include "hj212/report/count_text.h"

#include "hj212/hex_digits.h"
#include "hj212/translation.h"

namespace hj212::report {

namespace {

constexpr std::size_t kKeyWidth = 14;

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

// A row of the block: `key` padded to the values' column by `columns`, what it takes.
void Row(std::string& out, const std::string& key, std::size_t columns, const std::string& value) {
  out += "  ";
  out += key;
  out.append(columns < kKeyWidth ? kKeyWidth - columns : 2, ' ');
  out += value;
  out += '\n';
}

// A field's key as the packet has it, padded by its bytes as it always was.
void FieldRow(std::string& out, const std::string& key, const std::string& value) {
  Row(out, key, key.size(), value);
}

// A label in the user's language, which may take two columns a character.
void LabelRow(std::string& out, const std::string& label, const std::string& value) {
  Row(out, label, Columns(label), value);
}

std::string Padded(const std::string& text, std::size_t width) {
  const std::size_t columns = Columns(text);
  return text + std::string(width > columns ? width - columns : 0, ' ');
}

std::string Length(const PacketView& view) {
  const std::string declared = view.verdict.declared_hidden ? std::string(kHj212HeaderSize - 2, '*')
                                                            : std::to_string(*view.declared);
  const std::string bytes = CountText(view.segment_bytes, Hj212Text("byte"), Hj212Text("bytes"));
  if (view.segment_characters) {
    return Hj212Format(
        "declared {1}, found {2}, {3}",
        {declared, bytes,
         CountText(*view.segment_characters, Hj212Text("character"), Hj212Text("characters"))});
  }
  return Hj212Format("declared {1}, found {2}, not valid {3}", {declared, bytes, view.encoding});
}

// A name from the standard's tables in the user's language; the catalog holds each.
std::string CodeName(const Hj212CodeName& name) { return Hj212Text(name.english); }

std::string CpValue(const ShownCpEntry& entry) {
  return entry.has_value ? entry.value : Hj212Text("(no '=')");
}

// The codes' names stand last, after the values, which stay beside their codes; a table without
// a known code has no such column.
void CpTable(const PacketView& view, std::string& out) {
  std::size_t code_width = 4, suffix_width = 6, value_width = 5;
  const bool named = std::any_of(view.cp.begin(), view.cp.end(),
                                 [](const ShownCpEntry& entry) { return entry.name != nullptr; });
  for (const ShownCpEntry& entry : view.cp) {
    code_width = std::max(code_width, Columns(entry.code));
    suffix_width = std::max(suffix_width, Columns(entry.suffix));
    if (named) value_width = std::max(value_width, Columns(CpValue(entry)));
  }
  const std::string value_label = Hj212Text("value");
  out += "    " + Padded(Hj212Text("group"), 7) + Padded(Hj212Text("code"), code_width + 2) +
         Padded(Hj212Text("suffix"), suffix_width + 2) +
         (named ? Padded(value_label, value_width + 2) + Hj212Text("name") : value_label) + "\n";
  for (const ShownCpEntry& entry : view.cp) {
    std::string line = "    " + Padded(std::to_string(entry.group), 7) +
                       Padded(entry.code, code_width + 2) + Padded(entry.suffix, suffix_width + 2);
    line += entry.name != nullptr ? Padded(CpValue(entry), value_width + 2) + CodeName(*entry.name)
                                  : CpValue(entry);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + '\n';
  }
}

void Fields(const PacketView& view, std::string& out) {
  for (const ShownField& field : view.fields) {
    if (field.key == "CP" && view.has_cp) {
      FieldRow(out, "CP",
               Hj212Format("{1} in {2}",
                           {CountText(view.cp.size(), Hj212Text("entry"), Hj212Text("entries")),
                            CountText(view.cp_groups, Hj212Text("group"), Hj212Text("groups"))}));
      if (!view.cp.empty()) CpTable(view, out);
      continue;
    }
    std::string value = field.has_value ? field.value : Hj212Text("(no '=')");
    if (!field.meaning.empty()) value += "  " + field.meaning;
    if (field.name != nullptr) value += "  " + CodeName(*field.name);
    FieldRow(out, field.key, value);
  }
}

}  // namespace

void AppendPacketBlock(const std::string& where, const PacketView& view, std::string& out) {
  out += where + ": ";
  if (view.verdict.status == Status::kWarning) out += Hj212Text("warning: ");
  out += view.verdict.reason + '\n';
  LabelRow(out, Hj212Text("header"), view.header);
  if (view.declared) {
    LabelRow(out, Hj212Text("length"), Length(view));
    Fields(view, out);
  }
  if (view.check_value) {
    LabelRow(out, Hj212Text("check value"),
             Hj212Format("received {1}, computed {2}",
                         {*view.check_value, hj212::CheckValueText(*view.computed)}));
  }
  out += '\n';
}

}  // namespace hj212::report
