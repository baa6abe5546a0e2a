#include "net/protobuf/Util.h"

#include <array>

#include "net/protobuf/SchemaTable.h"

namespace Quivel::Protobuf {

bool Util::isSimpleType(std::string_view type) {
  static constexpr std::array<std::string_view, 7> types = {
      "uInt32", "sInt32", "int32", "uInt64", "sInt64", "float", "double"};
  for (auto t : types)
    if (t == type) return true;
  return false;
}

bool Util::isSimpleType(FieldType type) {
  return type != FieldType::String && type != FieldType::Message;
}

std::uint32_t Util::containType(std::string_view type) {
  if (type == "uInt32" || type == "sInt32" || type == "int32") return 0;
  if (type == "double") return 1;
  if (type == "float") return 5;
  return 2;
}

FieldType Util::typeOf(std::string_view type) {
  if (type == "uInt32") return FieldType::UInt32;
  if (type == "sInt32") return FieldType::SInt32;
  if (type == "int32") return FieldType::Int32;
  if (type == "uInt64") return FieldType::UInt64;
  if (type == "sInt64") return FieldType::SInt64;
  if (type == "float") return FieldType::Float;
  if (type == "double") return FieldType::Double;
  if (type == "string") return FieldType::String;
  return FieldType::Message;
}

}  // namespace Quivel::Protobuf
