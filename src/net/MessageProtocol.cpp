#include "net/MessageProtocol.h"

#include <stdexcept>

#include "net/protobuf/Decoder.h"
#include "net/protobuf/Encoder.h"

namespace Quivel::DotNetClient {
namespace {

[[noreturn]] void Damaged(const std::string& what) {
  throw std::runtime_error("message decode: " + what);
}

}  // namespace

MessageProtocol::MessageProtocol(const Json& dict_, const Json& serverProtos, const Json& clientProtos)
    : protobuf(clientProtos, serverProtos) {
  if (!dict_.is_object()) throw std::invalid_argument("route dictionary is not an object");
  for (auto it = dict_.begin(); it != dict_.end(); ++it) {
    const Json& v = it.value();
    bool ok = v.is_number_integer() && v.get<std::int64_t>() >= 0 && v.get<std::int64_t>() <= 65535;
    if (!ok && v.is_number_float()) {
      const double d = v.get<double>();
      ok = d >= 0 && d <= 65535 && d == static_cast<double>(static_cast<std::int64_t>(d));
    }
    if (!ok) throw std::invalid_argument("route code of \"" + it.key() + "\" is not 0 to 65535");
    const auto code = static_cast<std::uint16_t>(v.get<double>());
    dict[it.key()] = code;
    abbrs[code] = it.key();
  }
}

void MessageProtocol::writeShort(std::size_t offset, std::uint16_t value,
                                 std::vector<std::uint8_t>& bytes) {
  if (bytes.size() < offset + 2) bytes.resize(offset + 2);
  bytes[offset] = static_cast<std::uint8_t>(value >> 8);
  bytes[offset + 1] = static_cast<std::uint8_t>(value);
}

std::uint16_t MessageProtocol::readShort(std::size_t offset, std::span<const std::uint8_t> bytes) {
  return static_cast<std::uint16_t>(bytes[offset] * 256 + bytes[offset + 1]);
}

std::vector<std::uint8_t> MessageProtocol::encode(const std::string& route, std::uint32_t id,
                                                  const Json& msg) {
  const std::size_t n = byteLength(route);
  if (n >= 256) throw std::length_error("Route is too long!");
  const auto type = id != 0 ? MessageType::MSG_REQUEST : MessageType::MSG_NOTIFY;

  std::vector<std::uint8_t> out;
  out.reserve(8 + n);
  out.push_back(0);
  if (id != 0) Quivel::Protobuf::Encoder::appendUInt32(out, id);
  std::uint8_t compressed = 0;
  if (auto code = dict.find(route); code != dict.end()) {
    writeShort(out.size(), code->second, out);
    compressed = 1;
  } else {
    out.push_back(static_cast<std::uint8_t>(n));
    out.insert(out.end(), route.begin(), route.end());
  }
  out[0] = static_cast<std::uint8_t>(static_cast<int>(type) * 2 + compressed);

  if (protobuf.encodes(route)) {
    auto body = protobuf.encode(route, msg);
    if (!body) throw std::runtime_error("message on \"" + route + "\" lacks a required field");
    out.insert(out.end(), body->begin(), body->end());
  } else {
    const std::string text = JsonText::Dump(msg);
    out.insert(out.end(), text.begin(), text.end());
  }
  if (id != 0) {
    std::lock_guard lock(reqLock);
    reqMap[id] = route;
  }
  return out;
}

std::optional<Message> MessageProtocol::decode(std::span<const std::uint8_t> buffer) {
  if (buffer.empty()) Damaged("empty message");
  const auto type = static_cast<MessageType>((buffer[0] >> 1) & 7);
  const bool compressed = (buffer[0] & 1) != 0;
  std::string route;
  std::uint32_t id = 0;
  std::size_t bodyStart = 0;

  if (type == MessageType::MSG_PUSH) {
    if (compressed) {
      if (buffer.size() < 3) Damaged("truncated route code");
      const std::uint16_t code = readShort(1, buffer);
      auto it = abbrs.find(code);
      if (it == abbrs.end()) Damaged("unknown route code " + std::to_string(code));
      route = it->second;
      bodyStart = 3;
    } else {
      if (buffer.size() < 2) Damaged("truncated route");
      const std::size_t n = buffer[1];
      if (buffer.size() < 2 + n) Damaged("truncated route");
      route.assign(reinterpret_cast<const char*>(buffer.data() + 2), n);
      bodyStart = 2 + n;
    }
  } else if (type == MessageType::MSG_RESPONSE) {
    std::size_t k = 0;
    id = Quivel::Protobuf::Decoder::decodeUInt32(1, buffer, k);
    if (k == 0 || buffer[k] >= 0x80) Damaged("truncated request id");
    if (id == 0) return std::nullopt;
    {
      std::lock_guard lock(reqLock);
      auto it = reqMap.find(id);
      if (it == reqMap.end()) return std::nullopt;
      route = std::move(it->second);
      reqMap.erase(it);
    }
    bodyStart = 1 + k;
  } else {
    return std::nullopt;
  }

  const auto body = buffer.subspan(bodyStart);
  std::string data;
  if (protobuf.decodes(route)) {
    auto object = protobuf.decode(route, body);
    data = JsonText::Dump(object ? *object : Json::object());
  } else {
    data.assign(reinterpret_cast<const char*>(body.data()), body.size());
  }
  return Message(type, id, std::move(route), std::move(data));
}

}  // namespace Quivel::DotNetClient
