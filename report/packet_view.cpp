#include "hj212/report/packet_view.h"

#include <algorithm>
#include <cstdio>

#include "hj212/utf8.h"
#include "hj212/crc16_bulk.h"
#include "hj212/report/password_mask.h"
#include "hj212/report/shown_text.h"
#include "hj212/translation.h"

namespace hj212::report {

namespace {

std::optional<std::size_t> CharacterCount(std::string_view text, Encoding encoding,
                                          Hj212TextConverter& converter) {
  std::string utf8;
  if (encoding == Encoding::kGbk) {
    if (!converter.GbkToUtf8(text, utf8)) return std::nullopt;
    text = utf8;
  }
  const std::size_t count = hj212::Utf8CharacterCount(text);
  if (count == 0 && !text.empty()) return std::nullopt;
  return count;
}

std::string Edition(const Hj212Flag& flag) {
  const char* name = Hj212EditionName(flag.version());
  std::string text = name != nullptr ? name
                                     : Hj212Format("version {1}, unknown to this tool",
                                                   {std::to_string(flag.version())});
  if (flag.reply_wanted()) text += Hj212Text(", reply wanted");
  if (flag.split()) text += Hj212Text(", split into packets (PNUM, PNO)");
  return text;
}

std::string Time(const Hj212QnTime& t, char between) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d%c%02d:%02d:%02d.%03d", t.year, t.month, t.day,
                between, t.hour, t.minute, t.second, t.millisecond);
  return text;
}

class Viewer {
 public:
  Viewer(const Hj212Packet& packet, const ViewOptions& options, Hj212TextConverter& converter,
         bool starts_in_password)
      : options_(options),
        encoding_(options.encoding),
        converter_(converter),
        mask_(packet, starts_in_password) {}

  std::string Shown(std::string_view bytes) { return ShownText(bytes, encoding_, &converter_); }
  // A view into the packet's bytes, its passwords masked.
  std::string ShownPart(std::string_view part) {
    return options_.show_password ? Shown(part) : Shown(mask_(part));
  }
  std::string ShownValue(std::string_view key, std::string_view value) {
    if (!options_.show_password && IsPasswordKey(key)) return std::string(kMaskedPassword);
    return ShownPart(value);
  }

  // The codes are named by the tables of the edition the packet's Flag gives, and by none when
  // it gives none: a name is never guessed.
  void SetEdition(const Hj212Fields& fields) {
    for (const Hj212Field& field : fields.fields) {
      if (field.key == "CP") return;  // the first Flag before the CP area, as everywhere
      if (field.key != "Flag") continue;
      if (const auto flag = Hj212ReadFlag(field.value)) edition_ = flag->version();
      return;
    }
  }

  const Hj212CodeName* Name(Hj212CodeKind kind, std::string_view code) const {
    return edition_ ? Hj212FindCodeName(kind, *edition_, code) : nullptr;
  }

  // The entries of one code stand together (a21026-Rtd, a21026-Flag): one lookup serves them.
  const Hj212CodeName* PollutantName(std::string_view code) {
    if (code != last_code_) {
      last_code_ = code;
      last_name_ = Name(Hj212CodeKind::kPollutant, code);
    }
    return last_name_;
  }

  void AddField(const Hj212Field& field, PacketView& view) {
    // The key too: the first field of a packet that starts in a password is the rest of it.
    ShownField shown{ShownPart(field.key), ShownValue(field.key, field.value), field.has_value, ""};
    // Only a code shown as it stands is named: a name must not tell what a mask hides.
    const bool as_it_stands = shown.key == field.key && shown.value == field.value;
    if ((field.key == "ST" || field.key == "CN") && as_it_stands) {
      shown.name =
          Name(field.key == "ST" ? Hj212CodeKind::kSystem : Hj212CodeKind::kCommand, field.value);
    } else if (field.key == "QN") {
      const auto time = Hj212ReadQnTime(field.value);
      shown.meaning = time ? Time(*time, ' ') : Hj212Text("not a date and time");
      if (time && !view.qn_time) view.qn_time = Time(*time, 'T');
    } else if (field.key == "Flag") {
      const auto flag = Hj212ReadFlag(field.value);
      shown.meaning = flag ? Edition(*flag) : Hj212Text("not a number");
      if (flag && !view.flag) view.flag = flag;
    }
    view.fields.push_back(std::move(shown));
  }

  void AddCpEntry(const Hj212CpEntry& entry, PacketView& view) {
    const std::string_view key = entry.suffix.empty() ? entry.code : entry.suffix;
    view.cp.push_back({entry.group, Shown(entry.code), Shown(entry.suffix),
                       ShownValue(key, entry.value), entry.has_value, PollutantName(entry.code)});
    view.cp_groups = std::max(view.cp_groups, entry.group);
  }

 private:
  const ViewOptions& options_;
  const Encoding encoding_;
  Hj212TextConverter& converter_;
  PasswordMask mask_;
  std::optional<std::uint32_t> edition_;
  std::string_view last_code_;  // of the CP entry before, and its name
  const Hj212CodeName* last_name_ = nullptr;
};

}  // namespace

PacketView ViewPacket(const Hj212Packet& packet, const ViewOptions& options,
                      Hj212TextConverter& converter, bool starts_in_password) {
  PacketView view;
  Viewer viewer(packet, options, converter, starts_in_password);
  view.verdict =
      JudgePacket(packet, {false, true, options.show_password, starts_in_password}, converter);
  view.header = viewer.ShownPart(packet.bytes.substr(0, kHj212HeaderSize));
  const Hj212FaultFacts facts = Hj212FactsOf(packet.fault);
  if (!facts.declared_length) return view;
  view.declared = packet.declared_length;
  const std::string_view segment = Hj212DataSegment(packet);
  view.segment_bytes = segment.size();
  view.encoding = options.encoding == Encoding::kGbk ? "GBK" : "UTF-8";
  view.segment_characters = CharacterCount(segment, options.encoding, converter);
  const Hj212Fields fields = Hj212ReadFields(segment);
  viewer.SetEdition(fields);
  for (const Hj212Field& field : fields.fields) viewer.AddField(field, view);
  view.has_cp = fields.has_cp;
  for (const Hj212CpEntry& entry : fields.cp) viewer.AddCpEntry(entry, view);
  if (facts.check_value_follows) {
    view.check_value = viewer.ShownPart(packet.bytes.substr(kHj212HeaderSize + segment.size(), 4));
    view.computed =
        Hj212Crc16Bulk(reinterpret_cast<const std::uint8_t*>(segment.data()), segment.size());
  }
  return view;
}

}  // namespace hj212::report
