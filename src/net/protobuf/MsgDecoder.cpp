#include "net/protobuf/MsgDecoder.h"

#include <cstring>
#include <stdexcept>

#include "net/protobuf/Decoder.h"
#include "net/protobuf/SchemaLookup.h"
#include "net/protobuf/Util.h"

namespace Quivel::Protobuf {
namespace {

// A hostile body could nest a self-referencing message type until the stack runs out.
constexpr int kMaxDepth = 64;

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error("body decode: " + what); }

}  // namespace

MsgDecoder::MsgDecoder(Json protos_) : protos(protos_.is_object() ? std::move(protos_) : Json::object()) {}

std::optional<Json> MsgDecoder::decode(const std::string& route, std::span<const std::uint8_t> buf) {
  buffer = buf;
  offset = 0;
  depth = 0;
  auto it = protos.find(route);
  if (it == protos.end() || !it->is_object()) return std::nullopt;
  return decodeMsg(Json::object(), *it, buf.size());
}

std::uint32_t MsgDecoder::readVarint(std::size_t end) {
  if (offset >= end) Fail("value runs past the end");
  std::size_t length = 0;
  const std::uint32_t n = Decoder::decodeUInt32(offset, buffer.first(end), length);
  if (buffer[offset + length - 1] >= 0x80) Fail("unterminated varint");
  offset += length;
  return n;
}

std::uint64_t MsgDecoder::ReadRawLittleEndian64(int bytes, std::size_t end) {
  if (end - offset < static_cast<std::size_t>(bytes)) Fail("value runs past the end");
  std::uint64_t bits = 0;
  for (int i = 0; i < bytes; ++i) bits |= static_cast<std::uint64_t>(buffer[offset + i]) << (8 * i);
  offset += bytes;
  return bits;
}

Json MsgDecoder::decodeMsg(Json object, const Json& schema, std::size_t end) {
  const Json* tags = Member(schema, "__tags");
  while (offset < end) {
    const std::uint32_t tag = readVarint(end) >> 3;
    const Json* name = tags ? Member(*tags, std::to_string(tag).c_str()) : nullptr;
    if (!name || !name->is_string()) Fail("unknown tag " + std::to_string(tag));
    const auto& field = name->get_ref<const std::string&>();
    const Json* entry = Member(schema, field.c_str());
    const Json* option = entry ? Member(*entry, "option") : nullptr;
    const Json* type = entry ? Member(*entry, "type") : nullptr;
    if (!option || !option->is_string() || !type || !type->is_string())
      Fail("field \"" + field + "\" has no usable schema");
    const auto& opt = option->get_ref<const std::string&>();
    const auto& typeName = type->get_ref<const std::string&>();
    if (opt == "optional" || opt == "required") {
      if (object.contains(field)) Fail("field \"" + field + "\" occurs twice");
      object[field] = decodeProp(typeName, schema, end);
    } else if (opt == "repeated") {
      if (!object.contains(field)) object[field] = Json::array();
      Json& list = object[field];
      if (!list.is_array()) Fail("field \"" + field + "\" is not a list");
      decodeArray(list, typeName, schema, end);
    } else {
      Fail("field \"" + field + "\" has an unknown option");
    }
  }
  return object;
}

Json MsgDecoder::decodeProp(const std::string& type, const Json& schema, std::size_t end) {
  if (type == "uInt32") return readVarint(end);
  if (type == "int32" || type == "sInt32") return Decoder::unzigzag(readVarint(end));
  if (type == "float") {
    const auto bits = static_cast<std::uint32_t>(ReadRawLittleEndian64(4, end));
    float f;
    std::memcpy(&f, &bits, 4);
    return JsonText::FloatAsDouble(f);
  }
  if (type == "double") {
    const std::uint64_t bits = ReadRawLittleEndian64(8, end);
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
  }
  if (type == "string") {
    const std::uint32_t n = readVarint(end);
    if (end - offset < n) Fail("text runs past the end");
    std::string text(reinterpret_cast<const char*>(buffer.data() + offset), n);
    offset += n;
    return text;
  }
  if (Util::isSimpleType(type)) Fail("64-bit field types are not supported: " + type);
  return decodeObject(type, schema, end);
}

void MsgDecoder::decodeArray(Json& list, const std::string& type, const Json& schema,
                             std::size_t end) {
  if (Util::isSimpleType(type)) {
    const std::uint32_t count = readVarint(end);
    // Every element takes at least one byte; a count beyond the rest is a damaged body.
    if (count > end - offset) Fail("list count runs past the end");
    for (std::uint32_t i = 0; i < count; ++i) list.push_back(decodeProp(type, schema, end));
    return;
  }
  list.push_back(decodeProp(type, schema, end));
}

Json MsgDecoder::decodeObject(const std::string& type, const Json& schema, std::size_t end) {
  const Json* nested = FindMessageSchema(protos, schema, type);
  if (!nested) Fail("no schema for message type \"" + type + "\"");
  const std::uint32_t n = readVarint(end);
  if (end - offset < n) Fail("nested message runs past the end");
  if (++depth > kMaxDepth) Fail("messages nested too deeply");
  Json object = decodeMsg(Json::object(), *nested, offset + n);
  --depth;
  return object;
}

}  // namespace Quivel::Protobuf
