#pragma once
// A schema set compiled once into tables, so that encoding and decoding a message walks enums
// and indexes instead of searching the JSON schema for every field of every message: field
// names, types and options as enums, the nested message type resolved to its own table, the
// field key pre-encoded, fields found by tag for decoding and by name for encoding.
//
// Compiling never fails: whatever a schema gets wrong (an unknown option, a tag that is not a
// number, a message type that is nowhere defined) is recorded and reported only when a message
// actually uses that field, as the JSON schema would have been read then.
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "net/JsonText.h"

namespace Quivel::Protobuf {

enum class FieldType : std::uint8_t { UInt32, SInt32, Int32, UInt64, SInt64, Float, Double, String, Message };
enum class FieldOption : std::uint8_t { Required, Optional, Repeated, Other };
enum class TagState : std::uint8_t { Absent, Valid, Invalid };

struct MessageTable;

struct FieldEntry {
  std::string name;
  FieldOption option = FieldOption::Other;
  std::string optionName;
  bool hasType = false;  // "type" is a text
  FieldType type = FieldType::Message;
  std::string typeName;
  TagState tagState = TagState::Absent;
  std::uint32_t tag = 0;
  std::uint8_t keyBytes[5] = {};  // varint of tag * 8 + wire type
  std::uint8_t keyLength = 0;
  // The table of a message-typed field, found through the containing schema's "__messages"
  // and the set's shared "message " types; null when there is none.
  const MessageTable* nested = nullptr;
};

struct MessageTable {
  // Members whose value is an object with a text "option", in the schema's order.
  std::vector<FieldEntry> fields;
  std::vector<std::uint32_t> required;  // indexes of the required fields
  bool hasMessages = false;             // the schema carries "__messages"
  bool hasOptional = false;

  static constexpr std::int32_t kUnknownTag = -1;
  static constexpr std::int32_t kUnusable = -2;  // the tag names a member without option or type

  // Index of the field of that name, or -1. hint is where the search starts and is left past
  // the field found: the keys of a message mostly come in the schema's order.
  std::int32_t byName(std::string_view name, std::uint32_t& hint) const {
    const std::size_t n = fields.size();
    if (n > kScanned) return byHashedName(name);
    for (std::size_t k = 0; k < n; ++k) {
      std::size_t i = hint + k;
      if (i >= n) i -= n;
      const std::string& candidate = fields[i].name;
      if (candidate.size() == name.size() &&
          (name.empty() || (candidate[0] == name[0] && std::memcmp(candidate.data(), name.data(), name.size()) == 0))) {
        hint = static_cast<std::uint32_t>(i + 1 < n ? i + 1 : 0);
        return static_cast<std::int32_t>(i);
      }
    }
    return -1;
  }
  std::int32_t byName(std::string_view name) const {
    std::uint32_t hint = 0;
    return byName(name, hint);
  }
  std::int32_t byHashedName(std::string_view name) const;
  // Index of the field of that tag, kUnknownTag or kUnusable.
  std::int32_t byTag(std::uint32_t tag) const;
  // For kUnusable: the member's name.
  const std::string& unusableName(std::uint32_t tag) const;

  std::unordered_map<std::string_view, std::uint32_t> names;  // keys point into fields
  std::vector<std::int32_t> smallTags;                        // tags below kSmallTags
  std::unordered_map<std::uint32_t, std::int32_t> largeTags;
  std::unordered_map<std::uint32_t, std::string> unusable;
  static constexpr std::uint32_t kSmallTags = 1024;
  static constexpr std::size_t kScanned = 16;  // tables up to this size are searched in order
};

class SchemaTable {
 public:
  // protos: routes (and "message " types) to message schemas; anything else is an empty set.
  explicit SchemaTable(const Json& protos);
  SchemaTable(const SchemaTable&) = delete;
  SchemaTable& operator=(const SchemaTable&) = delete;

  // Whether the set has a member for the route (whatever its value).
  bool has(const std::string& route) const { return routes.find(route) != routes.end(); }
  // The route's table; null when the route is absent or its schema is not an object.
  const MessageTable* route(const std::string& route) const;

 private:
  std::unordered_map<std::string, const MessageTable*> routes;
  std::deque<MessageTable> tables;  // stable addresses for the nested pointers
};

}  // namespace Quivel::Protobuf
