#include "net/protobuf/MsgEncoder.h"

#include <cstring>
#include <limits>
#include <stdexcept>

#include "net/protobuf/Encoder.h"
#include "net/protobuf/Util.h"

namespace Quivel::Protobuf {
namespace {

using Bytes = std::vector<std::uint8_t>;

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

void AppendLittleEndian(Bytes& out, std::uint64_t bits, int bytes) {
  const std::size_t at = out.size();
  out.resize(at + bytes);
  for (int i = 0; i < bytes; ++i) out[at + i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

void WriteSimple(Bytes& out, const FieldEntry& f, const Json& value) {
  switch (f.type) {
    case FieldType::UInt32:
      Encoder::appendUInt32(out, IntegerValue<std::uint32_t>(value, Encoder::parseUInt32));
      return;
    case FieldType::SInt32:
    case FieldType::Int32:
      Encoder::appendUInt32(out, Encoder::zigzag(IntegerValue<std::int32_t>(value, Encoder::parseInt32)));
      return;
    case FieldType::Float: {
      const float v = static_cast<float>(NumberValue(value));
      std::uint32_t bits;
      std::memcpy(&bits, &v, 4);
      AppendLittleEndian(out, bits, 4);
      return;
    }
    case FieldType::Double: {
      const double v = NumberValue(value);
      std::uint64_t bits;
      std::memcpy(&bits, &v, 8);
      AppendLittleEndian(out, bits, 8);
      return;
    }
    default:
      throw std::runtime_error("64-bit field types are not supported: " + f.typeName);
  }
}

void WriteString(Bytes& out, const Json& value) {
  if (value.is_string()) {
    const auto& s = value.get_ref<const std::string&>();
    Encoder::appendUInt32(out, static_cast<std::uint32_t>(s.size()));
    out.insert(out.end(), s.begin(), s.end());
    return;
  }
  const std::string s = JsonText::ValueText(value);
  Encoder::appendUInt32(out, static_cast<std::uint32_t>(s.size()));
  out.insert(out.end(), s.begin(), s.end());
}

void WriteKey(Bytes& out, const FieldEntry& f) {
  if (f.tagState != TagState::Valid) throw std::runtime_error("schema field has no valid tag");
  if (f.keyLength == 1) out.push_back(f.keyBytes[0]);
  else out.insert(out.end(), f.keyBytes, f.keyBytes + f.keyLength);
}

[[noreturn]] void NoMessagesTable() {
  throw std::runtime_error("schema with optional or repeated fields lacks \"__messages\"");
}

// Which fields of one message were present; most messages have few fields.
class Seen {
 public:
  explicit Seen(std::size_t n) {
    if (n > 64) many.assign(n, false);
  }
  void set(std::size_t i) {
    if (many.empty()) bits |= std::uint64_t{1} << i;
    else many[i] = true;
  }
  bool test(std::size_t i) const { return many.empty() ? (bits >> i) & 1 : many[i]; }

 private:
  std::uint64_t bits = 0;
  std::vector<bool> many;
};

bool CheckMsg(const MessageTable& t, const Json& msg);

// The required-field check of a value that is not written (its field has no type or tag): a
// message-typed value is still checked against its own schema.
bool CheckValue(const FieldEntry& f, const Json& value) {
  if (!f.nested) return true;
  if (f.option == FieldOption::Repeated) {
    if (!value.is_array()) throw std::invalid_argument("\"" + f.name + "\" is not a list");
    for (const auto& element : value) {
      if (!element.is_object()) throw std::invalid_argument("\"" + f.name + "\" holds a non-object");
      if (!CheckMsg(*f.nested, element)) return false;
    }
    return true;
  }
  if (!value.is_object()) throw std::invalid_argument("\"" + f.name + "\" is not an object");
  return CheckMsg(*f.nested, value);
}

bool CheckMsg(const MessageTable& t, const Json& msg) {
  if (t.hasOptional && !t.hasMessages) NoMessagesTable();
  for (const FieldEntry& f : t.fields) {
    if (f.option == FieldOption::Other) continue;
    const auto field = msg.find(f.name);
    if (field == msg.end()) {
      if (f.option == FieldOption::Required) return false;
      continue;
    }
    if (f.option == FieldOption::Repeated && !t.hasMessages) NoMessagesTable();
    if (!CheckValue(f, *field)) return false;
  }
  return true;
}

bool EncodeMsg(Bytes& out, const MessageTable& t, const Json& msg);

// One value of a required, optional or repeated field. False when a nested message lacks a
// required field.
bool EncodeValue(Bytes& out, const FieldEntry& f, const Json& value) {
  switch (f.type) {
    case FieldType::String:
      WriteString(out, value);
      return true;
    case FieldType::Message: {
      if (!f.nested) throw std::runtime_error("no schema for message type \"" + f.typeName + "\"");
      if (!value.is_object())
        throw std::invalid_argument("value of type \"" + f.typeName + "\" is not an object");
      // Encoded in place behind a one-byte length, which is widened when the message is longer.
      const std::size_t at = out.size();
      out.push_back(0);
      if (!EncodeMsg(out, *f.nested, value)) return false;
      const std::size_t n = out.size() - at - 1;
      if (n < 0x80) {
        out[at] = static_cast<std::uint8_t>(n);
      } else {
        Bytes length;
        Encoder::appendUInt32(length, static_cast<std::uint32_t>(n));
        out[at] = length[0];
        out.insert(out.begin() + static_cast<std::ptrdiff_t>(at + 1), length.begin() + 1, length.end());
      }
      return true;
    }
    default:
      WriteSimple(out, f, value);
      return true;
  }
}

// The fields of msg in msg's key order; keys the schema does not know are left out. The
// required-field check is made in the same pass: false when one is missing here or deeper.
bool EncodeMsg(Bytes& out, const MessageTable& t, const Json& msg) {
  if (t.hasOptional && !t.hasMessages) NoMessagesTable();
  Seen seen(t.fields.size());
  std::uint32_t hint = 0;
  for (auto it = msg.begin(); it != msg.end(); ++it) {
    const std::int32_t index = t.byName(it.key(), hint);
    if (index < 0) continue;
    seen.set(static_cast<std::size_t>(index));
    const FieldEntry& f = t.fields[static_cast<std::size_t>(index)];
    const Json& value = it.value();
    switch (f.option) {
      case FieldOption::Required:
      case FieldOption::Optional:
        if (!f.hasType || f.tagState == TagState::Absent) {
          if (!CheckValue(f, value)) return false;
          break;
        }
        WriteKey(out, f);
        if (!EncodeValue(out, f, value)) return false;
        break;
      case FieldOption::Repeated:
        if (!t.hasMessages) NoMessagesTable();
        if (!value.is_array()) throw std::invalid_argument("repeated field \"" + f.name + "\" is not a list");
        if (value.empty()) break;
        if (!f.hasType || f.tagState == TagState::Absent) {
          if (!CheckValue(f, value)) return false;
          break;
        }
        if (Util::isSimpleType(f.type)) {
          // One key, the element count, then the bare values.
          WriteKey(out, f);
          Encoder::appendUInt32(out, static_cast<std::uint32_t>(value.size()));
          for (const auto& element : value) WriteSimple(out, f, element);
          break;
        }
        for (const auto& element : value) {
          WriteKey(out, f);
          if (!EncodeValue(out, f, element)) return false;
        }
        break;
      case FieldOption::Other:
        break;
    }
  }
  for (std::uint32_t index : t.required)
    if (!seen.test(index)) return false;
  return true;
}

}  // namespace

MsgEncoder::MsgEncoder(const Json& protos) : schemas(std::make_shared<SchemaTable>(protos)) {}

std::optional<std::vector<std::uint8_t>> MsgEncoder::encode(const std::string& route,
                                                            const Json& msg) const {
  const MessageTable* table = schemas->route(route);
  if (!table) return std::nullopt;
  if (!msg.is_object()) throw std::invalid_argument("message is not an object");
  std::vector<std::uint8_t> out;
  out.reserve(64);
  if (!EncodeMsg(out, *table, msg)) return std::nullopt;
  return out;
}

}  // namespace Quivel::Protobuf
