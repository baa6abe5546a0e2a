#pragma once
// Display names of the skill system's members, for tools that show them (nothing in the host
// reads them): a member of a type may carry one BulletName.
#include <optional>
#include <string>
#include <typeindex>

#include "skill/SkillEnums.h"

namespace Vorn::Skill {

class BulletName {
 public:
  explicit BulletName(std::string name) : Name(std::move(name)) {}
  std::string Name;

  // The display name of the type's member of that name; none when the type has no such member
  // or the member carries no name.
  static std::optional<std::string> Get(std::type_index type, const std::string& member);
  // The same for the member that an enumeration value names; none for a value without one.
  template <class E>
  static std::optional<std::string> Get(E value) {
    const std::string member = NameOf(value);
    if (member.empty()) return std::nullopt;
    return Get(std::type_index(typeid(E)), member);
  }
};

}  // namespace Vorn::Skill
