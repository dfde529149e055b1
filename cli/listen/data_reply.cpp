#include "listen/data_reply.h"

#include <cstdint>

#include "hj212/fields.h"
#include "hj212/packet.h"

std::optional<std::string> DataReply(std::string_view segment) {
  const auto flag_text = Hj212FieldValue(segment, "Flag");
  if (!flag_text) return std::nullopt;
  const auto flag = Hj212ReadFlag(*flag_text);
  if (!flag || !flag->reply_wanted()) return std::nullopt;
  const auto command = Hj212FieldValue(segment, "CN");
  if (command && !command->empty() && (*command)[0] == '9') return std::nullopt;
  const auto qn = Hj212FieldValue(segment, "QN");
  if (!qn) return std::nullopt;

  std::string reply = "QN=" + std::string(*qn) + ";ST=91;CN=9014;";
  for (const char* key : {"PW", "MN"}) {
    if (const auto value = Hj212FieldValue(segment, key)) {
      reply += std::string(key) + '=' + std::string(*value) + ';';
    }
  }
  const Hj212Flag answer{flag->version() << 2};  // the same edition; no reply, not split
  reply += "Flag=" + std::to_string(answer.value) + ";CP=&&&&";
  std::string packet;
  if (!Hj212AppendPacket(reinterpret_cast<const std::uint8_t*>(reply.data()), reply.size(),
                         packet)) {
    return std::nullopt;  // only a QN, PW or MN of thousands of bytes comes here
  }
  return packet;
}
