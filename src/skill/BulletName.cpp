/*
 * Looks up display names in a constant table keyed by type and member name together, so equal
 * member names in different types stay apart. The table is built on the first lookup and not
 * changed afterwards.
 */
#include "skill/BulletName.h"

#include <map>
#include <utility>

namespace Vorn::Skill {

namespace {
// The projectile kinds carry names as they are shown to the people who author skills.
const std::map<std::pair<std::type_index, std::string>, BulletName>& Names() {
  static const std::map<std::pair<std::type_index, std::string>, BulletName> names = [] {
    std::map<std::pair<std::type_index, std::string>, BulletName> n;
    const std::type_index kinds(typeid(BulletType));
    // The left string must match the member name exactly: "MoveBezier" gives "Curve", while
    // "movebezier" gives none.
    const std::pair<const char*, const char*> table[] = {
        {"MoveForward", "Straight"}, {"MoveToTarget", "Homing"}, {"MoveBezier", "Curve"},   {"Lightning", "Lightning"},
        {"Bomb", "Bomb"},            {"Beam", "Beam"},           {"MoveParabola", "Arc"},   {"RayLight", "Ray light"},
        {"Missile", "Missile"},      {"Circle", "Circle"},
    };
    // Every row is filed under BulletType, so other types find nothing.
    for (const auto& [member, name] : table) n.emplace(std::make_pair(kinds, std::string(member)), BulletName(name));
    return n;
  }();
  return names;
}
}  // namespace

std::optional<std::string> BulletName::Get(std::type_index type, const std::string& member) {
  auto it = Names().find({type, member});
  if (it == Names().end()) return std::nullopt;
  return it->second.Name;
}

}  // namespace Vorn::Skill
