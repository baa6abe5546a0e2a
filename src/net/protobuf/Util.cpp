#include "net/protobuf/Util.h"

#include <array>

namespace Quivel::Protobuf {

bool Util::isSimpleType(std::string_view type) {
  static constexpr std::array<std::string_view, 7> types = {
      "uInt32", "sInt32", "int32", "uInt64", "sInt64", "float", "double"};
  for (auto t : types)
    if (t == type) return true;
  return false;
}

std::uint32_t Util::containType(std::string_view type) {
  if (type == "uInt32" || type == "sInt32" || type == "int32") return 0;
  if (type == "double") return 1;
  if (type == "float") return 5;
  return 2;
}

}  // namespace Quivel::Protobuf
