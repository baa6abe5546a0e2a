#pragma once
// The type tables of the schema codec: which type names are simple and which wire type each
// name is keyed with.
#include <cstdint>
#include <string_view>

namespace Quivel::Protobuf {

enum class FieldType : std::uint8_t;

class Util {
 public:
  // "uInt32", "sInt32", "int32", "uInt64", "sInt64", "float", "double".
  static bool isSimpleType(std::string_view type);
  static bool isSimpleType(FieldType type);
  // The wire type written in a field's key; 2 for strings, messages and unknown names.
  static std::uint32_t containType(std::string_view type);
  static bool isMessageType(std::string_view type) {
    return !isSimpleType(type) && type != "string";
  }
  // The type a name stands for; every name that is neither simple nor "string" is a message.
  static FieldType typeOf(std::string_view type);
};

}  // namespace Quivel::Protobuf
