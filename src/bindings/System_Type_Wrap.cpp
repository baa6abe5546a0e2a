// Bound classes as scripts see them: a type names a class under `host` and its base class.
#include "engine/js/Binding.h"

namespace {

using JS::TypeInfo;

std::string ShortName(const TypeInfo& t) {
  const std::string& full = t.DisplayName();
  const auto dot = full.rfind('.');
  return dot == std::string::npos ? full : full.substr(dot + 1);
}

struct System_Type_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    return JS::ClassBuilder<TypeInfo>()
        .Property("FullName", [](TypeInfo& t) { return t.DisplayName(); })
        .Property("Name", [](TypeInfo& t) { return ShortName(t); })
        .Property("BaseType", [](TypeInfo& t) { return t.base; })
        .Method("IsSubclassOf", [](TypeInfo& t, const TypeInfo* other) { return other && &t != other && t.IsA(other); })
        .Function("GetType", [](std::string fullName) { return JS::FindType(fullName); })
        .Build();
  }
};

const JS::Registrar<TypeInfo> kType("System.Type", &System_Type_Wrap::GetRegisterInfo);

}  // namespace
