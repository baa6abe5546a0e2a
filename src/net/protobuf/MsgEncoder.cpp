#include "net/protobuf/MsgEncoder.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "net/protobuf/Encoder.h"
#include "net/protobuf/SchemaLookup.h"
#include "net/protobuf/Util.h"

namespace Quivel::Protobuf {
namespace {

// Whole numbers straight from the JSON value; anything else through its text form, which is
// how the value writers are defined.
template <class Int>
Int IntegerValue(const Json& value, Int (*parse)(std::string_view)) {
  if (value.is_number_unsigned()) {
    auto v = value.get<std::uint64_t>();
    if (v <= static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) return static_cast<Int>(v);
  } else if (value.is_number_integer()) {
    auto v = value.get<std::int64_t>();
    if (v >= static_cast<std::int64_t>(std::numeric_limits<Int>::min()) &&
        v <= static_cast<std::int64_t>(std::numeric_limits<Int>::max()))
      return static_cast<Int>(v);
  }
  return parse(JsonText::ValueText(value));
}

double NumberValue(const Json& value) {
  if (value.is_number()) return value.get<double>();
  return Encoder::parseDouble(JsonText::ValueText(value));
}

void AppendLittleEndian(std::vector<std::uint8_t>& out, std::uint64_t bits, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

void WriteSimple(std::vector<std::uint8_t>& buffer, const std::string& type, const Json& value) {
  if (type == "uInt32") {
    Encoder::appendUInt32(buffer, IntegerValue<std::uint32_t>(value, Encoder::parseUInt32));
  } else if (type == "int32" || type == "sInt32") {
    Encoder::appendUInt32(buffer,
                          Encoder::zigzag(IntegerValue<std::int32_t>(value, Encoder::parseInt32)));
  } else if (type == "float") {
    const float f = static_cast<float>(NumberValue(value));
    std::uint32_t bits;
    std::memcpy(&bits, &f, 4);
    AppendLittleEndian(buffer, bits, 4);
  } else if (type == "double") {
    const double d = NumberValue(value);
    std::uint64_t bits;
    std::memcpy(&bits, &d, 8);
    AppendLittleEndian(buffer, bits, 8);
  } else {
    throw std::runtime_error("64-bit field types are not supported: " + type);
  }
}

void WriteString(std::vector<std::uint8_t>& buffer, const Json& value) {
  if (value.is_string()) {
    const auto& s = value.get_ref<const std::string&>();
    Encoder::appendUInt32(buffer, static_cast<std::uint32_t>(s.size()));
    buffer.insert(buffer.end(), s.begin(), s.end());
    return;
  }
  const std::string s = JsonText::ValueText(value);
  Encoder::appendUInt32(buffer, static_cast<std::uint32_t>(s.size()));
  buffer.insert(buffer.end(), s.begin(), s.end());
}

std::uint32_t TagOf(const Json& entry) {
  const Json* tag = Member(entry, "tag");
  if (!tag || !tag->is_number_integer() || tag->get<std::int64_t>() < 0 ||
      tag->get<std::int64_t>() > (0xFFFFFFFFll >> 3))
    throw std::runtime_error("schema field has no valid tag");
  return static_cast<std::uint32_t>(tag->get<std::int64_t>());
}

const std::string* TypeOf(const Json& entry) {
  const Json* type = Member(entry, "type");
  return type && type->is_string() ? &type->get_ref<const std::string&>() : nullptr;
}

}  // namespace

MsgEncoder::MsgEncoder(Json protos_) : protos(protos_.is_object() ? std::move(protos_) : Json::object()) {}

const Json* MsgEncoder::nestedSchema(const Json& schema, const std::string& type) const {
  return FindMessageSchema(protos, schema, type);
}

std::optional<std::vector<std::uint8_t>> MsgEncoder::encode(const std::string& route,
                                                            const Json& msg) const {
  auto it = protos.find(route);
  if (it == protos.end() || !it->is_object()) return std::nullopt;
  if (!msg.is_object()) throw std::invalid_argument("message is not an object");
  if (!checkMsg(msg, *it)) return std::nullopt;
  std::vector<std::uint8_t> buffer;
  buffer.reserve(64);
  encodeMsg(buffer, *it, msg);
  return buffer;
}

bool MsgEncoder::checkMsg(const Json& msg, const Json& schema) const {
  const bool hasMessages = Member(schema, "__messages") != nullptr;
  for (auto it = schema.begin(); it != schema.end(); ++it) {
    const Json* option = Member(it.value(), "option");
    if (!option || !option->is_string()) continue;
    const auto& opt = option->get_ref<const std::string&>();
    const auto field = msg.find(it.key());
    const bool present = field != msg.end();
    if (opt == "required") {
      if (!present) return false;
    } else if (opt == "optional" || opt == "repeated") {
      if (opt == "repeated" && !present) continue;
      if (!hasMessages)
        throw std::runtime_error("schema with optional or repeated fields lacks \"__messages\"");
      const std::string* type = TypeOf(it.value());
      if (!present || !type) continue;
      const Json* nested = nestedSchema(schema, *type);
      if (!nested) continue;
      if (opt == "optional") {
        if (!field->is_object()) throw std::invalid_argument("\"" + it.key() + "\" is not an object");
        if (!checkMsg(*field, *nested)) return false;
      } else {
        if (!field->is_array()) throw std::invalid_argument("\"" + it.key() + "\" is not a list");
        for (const auto& element : *field) {
          if (!element.is_object()) throw std::invalid_argument("\"" + it.key() + "\" holds a non-object");
          if (!checkMsg(element, *nested)) return false;
        }
      }
    }
  }
  return true;
}

void MsgEncoder::encodeMsg(std::vector<std::uint8_t>& buffer, const Json& schema,
                           const Json& msg) const {
  for (auto it = msg.begin(); it != msg.end(); ++it) {
    auto entryIt = schema.find(it.key());
    if (entryIt == schema.end()) continue;
    const Json& entry = *entryIt;
    const Json* option = Member(entry, "option");
    if (!option || !option->is_string()) continue;
    const auto& opt = option->get_ref<const std::string&>();
    if (opt == "required" || opt == "optional") {
      const std::string* type = TypeOf(entry);
      if (!type || !Member(entry, "tag")) continue;
      encodeTag(buffer, *type, TagOf(entry));
      encodeProp(it.value(), *type, buffer, schema);
    } else if (opt == "repeated") {
      if (!it.value().is_array()) throw std::invalid_argument("repeated field \"" + it.key() + "\" is not a list");
      if (!it.value().empty()) encodeArray(it.value(), entry, buffer, schema);
    }
  }
}

void MsgEncoder::encodeProp(const Json& value, const std::string& type,
                            std::vector<std::uint8_t>& buffer, const Json& schema) const {
  if (Util::isSimpleType(type)) {
    WriteSimple(buffer, type, value);
    return;
  }
  if (type == "string") {
    WriteString(buffer, value);
    return;
  }
  const Json* nested = nestedSchema(schema, type);
  if (!nested) throw std::runtime_error("no schema for message type \"" + type + "\"");
  if (!value.is_object()) throw std::invalid_argument("value of type \"" + type + "\" is not an object");
  std::vector<std::uint8_t> inner;
  encodeMsg(inner, *nested, value);
  Encoder::appendUInt32(buffer, static_cast<std::uint32_t>(inner.size()));
  buffer.insert(buffer.end(), inner.begin(), inner.end());
}

void MsgEncoder::encodeArray(const Json& list, const Json& entry, std::vector<std::uint8_t>& buffer,
                             const Json& schema) const {
  const std::string* type = TypeOf(entry);
  if (!type || !Member(entry, "tag")) return;
  const std::uint32_t tag = TagOf(entry);
  if (Util::isSimpleType(*type)) {
    encodeTag(buffer, *type, tag);
    Encoder::appendUInt32(buffer, static_cast<std::uint32_t>(list.size()));
    for (const auto& element : list) WriteSimple(buffer, *type, element);
    return;
  }
  for (const auto& element : list) {
    encodeTag(buffer, *type, tag);
    encodeProp(element, *type, buffer, schema);
  }
}

void MsgEncoder::encodeTag(std::vector<std::uint8_t>& buffer, const std::string& type,
                           std::uint32_t tag) {
  Encoder::appendUInt32(buffer, (tag << 3) | Util::containType(type));
}

}  // namespace Quivel::Protobuf
