/*
 * Decodes a binary message body into a JSON object, led by the route's schema. decode finds the
 * table and decodeMsg loops over the tagged fields, while decodeProp, decodeArray and decodeObject
 * read the values and recurse into nested messages. They share buffer, offset and depth, so one
 * instance handles one decode at a time. Reads are bounded by the end of the message they belong
 * to, and a failed check throws std::runtime_error.
 */
#include "net/protobuf/MsgDecoder.h"

#include <cstring>
#include <stdexcept>

#include "net/protobuf/Decoder.h"
#include "net/protobuf/Util.h"

namespace Quivel::Protobuf {
namespace {

// A hostile body could nest a self-referencing message type until the stack runs out.
constexpr int kMaxDepth = 64;

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error("body decode: " + what); }

// Where each field of one message sits in the decoded object (-1: not yet present).
class Slots {
 public:
  // Up to 32 fields need no heap allocation. An empty many marks the inline case, which holds
  // because assign runs only for n above 32.
  explicit Slots(std::size_t n) {
    if (n > kInline) many.assign(n, -1);
    else std::fill(inline_, inline_ + n, -1);
  }
  std::int32_t& operator[](std::size_t i) { return many.empty() ? inline_[i] : many[i]; }

 private:
  static constexpr std::size_t kInline = 32;
  std::int32_t inline_[kInline];
  std::vector<std::int32_t> many;
};

}  // namespace

MsgDecoder::MsgDecoder(const Json& protos) : schemas(std::make_shared<SchemaTable>(protos)) {}

std::optional<Json> MsgDecoder::decode(const std::string& route, std::span<const std::uint8_t> buf) {
  // The resets matter after a failed decode, since an exception leaves offset and depth where they
  // stood. buffer is only a view, so the caller's bytes must stay in place during the call.
  buffer = buf;
  offset = 0;
  depth = 0;
  const MessageTable* table = schemas->route(route);
  // An unknown route yields no value, which keeps it apart from a damaged body, which throws.
  if (!table) return std::nullopt;
  return decodeMsg(*table, buf.size());
}

// Values below 0x80 take the one-byte path. Longer ones see the buffer only up to end, so a varint
// in a nested message cannot borrow bytes from its parent; a last byte with its high bit still set
// was cut off there.
std::uint32_t MsgDecoder::readVarint(std::size_t end) {
  if (offset >= end) Fail("value runs past the end");
  if (buffer[offset] < 0x80) return buffer[offset++];
  std::size_t length = 0;
  const std::uint32_t n = Decoder::decodeUInt32(offset, buffer.first(end), length);
  if (buffer[offset + length - 1] >= 0x80) Fail("unterminated varint");
  offset += length;
  return n;
}

// Reads never move offset past end, so the subtraction cannot wrap. The low byte comes first: 00
// 00 80 3F gives 0x3F800000, the bits of 1.0f.
std::uint64_t MsgDecoder::ReadRawLittleEndian64(int bytes, std::size_t end) {
  if (end - offset < static_cast<std::size_t>(bytes)) Fail("value runs past the end");
  std::uint64_t bits = 0;
  for (int i = 0; i < bytes; ++i) bits |= static_cast<std::uint64_t>(buffer[offset + i]) << (8 * i);
  offset += bytes;
  return bits;
}

Json MsgDecoder::decodeMsg(const MessageTable& table, std::size_t end) {
  Json result = Json::object();
  auto& members = result.get_ref<Json::object_t&>();
  // Each field is added at most once, so the members never move while a list is filled.
  members.reserve(table.fields.size());
  Slots slots(table.fields.size());
  while (offset < end) {
    // The low three bits are dropped without a check: 0x12 gives tag 2, and the schema alone
    // decides how the value is read.
    const std::uint32_t tag = readVarint(end) >> 3;
    const std::int32_t index = table.byTag(tag);
    if (index == MessageTable::kUnknownTag) Fail("unknown tag " + std::to_string(tag));
    if (index == MessageTable::kUnusable)
      Fail("field \"" + table.unusableName(tag) + "\" has no usable schema");
    const FieldEntry& field = table.fields[static_cast<std::size_t>(index)];
    std::int32_t& slot = slots[static_cast<std::size_t>(index)];
    switch (field.option) {
      case FieldOption::Required:
      case FieldOption::Optional: {
        if (slot >= 0) Fail("field \"" + field.name + "\" occurs twice");
        Json value = decodeProp(field, end);
        slot = static_cast<std::int32_t>(members.size());
        members.Container::emplace_back(field.name, std::move(value));
        break;
      }
      case FieldOption::Repeated:
        // Later occurrences, even with other fields in between, extend the list that the first one
        // created.
        if (slot < 0) {
          slot = static_cast<std::int32_t>(members.size());
          members.Container::emplace_back(field.name, Json::array());
        }
        decodeArray(members.Container::operator[](static_cast<std::size_t>(slot)).second, field, end);
        break;
      case FieldOption::Other:
        Fail("field \"" + field.name + "\" has an unknown option");
    }
  }
  return result;
}

Json MsgDecoder::decodeProp(const FieldEntry& field, std::size_t end) {
  switch (field.type) {
    case FieldType::UInt32:
      return readVarint(end);
    case FieldType::Int32:
    case FieldType::SInt32:
      // Both types are read as zigzag, so a byte 05 gives -3 for either.
      return Decoder::unzigzag(readVarint(end));
    case FieldType::Float: {
      const auto bits = static_cast<std::uint32_t>(ReadRawLittleEndian64(4, end));
      float f;
      std::memcpy(&f, &bits, 4);
      return JsonText::FloatAsDouble(f);
    }
    case FieldType::Double: {
      const std::uint64_t bits = ReadRawLittleEndian64(8, end);
      double d;
      std::memcpy(&d, &bits, 8);
      return d;
    }
    case FieldType::String: {
      const std::uint32_t n = readVarint(end);
      if (end - offset < n) Fail("text runs past the end");
      Json text(std::string(reinterpret_cast<const char*>(buffer.data() + offset), n));
      offset += n;
      return text;
    }
    case FieldType::Message:
      return decodeObject(field, end);
    default:
      Fail("64-bit field types are not supported: " + field.typeName);
  }
}

// Simple types come as a count and then that many bare values: for UInt32, 02 05 07 adds 5 and 7.
// Other types bring one element per tag, so their list grows by one on each call.
void MsgDecoder::decodeArray(Json& list, const FieldEntry& field, std::size_t end) {
  if (Util::isSimpleType(field.type)) {
    const std::uint32_t count = readVarint(end);
    // Every element takes at least one byte; a count beyond the rest is a damaged body.
    if (count > end - offset) Fail("list count runs past the end");
    list.get_ref<Json::array_t&>().reserve(list.size() + count);
    for (std::uint32_t i = 0; i < count; ++i) list.push_back(decodeProp(field, end));
    return;
  }
  list.push_back(decodeProp(field, end));
}

// The inner message ends at offset + n, which becomes the limit for its reads. 64 levels below the
// top message are accepted and the 65th throws.
Json MsgDecoder::decodeObject(const FieldEntry& field, std::size_t end) {
  if (!field.nested) Fail("no schema for message type \"" + field.typeName + "\"");
  const std::uint32_t n = readVarint(end);
  if (end - offset < n) Fail("nested message runs past the end");
  if (++depth > kMaxDepth) Fail("messages nested too deeply");
  Json object = decodeMsg(*field.nested, offset + n);
  --depth;
  return object;
}

}  // namespace Quivel::Protobuf
