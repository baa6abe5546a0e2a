/*
 * Keeps projectile builders in a fixed array indexed by the enumeration value; out-of-range types
 * are ignored on registration and find nothing.
 */
#include "skill/BulletKinds.h"

#include <array>

namespace Vorn::Skill {

namespace {
constexpr std::size_t kKinds = 10;

std::array<BulletKinds::Builder, kKinds>& Builders() {
  // A function-local static, so it is constructed even when another source file registers during
  // static initialisation.
  static std::array<BulletKinds::Builder, kKinds> builders;
  return builders;
}
}  // namespace

void BulletKinds::Register(BulletType type, Builder builder) {
  const auto index = static_cast<std::size_t>(type);
  if (static_cast<int>(type) < 0 || index >= kKinds) return;
  Builders()[index] = std::move(builder);
}

const BulletKinds::Builder* BulletKinds::Find(BulletType type) {
  const auto index = static_cast<std::size_t>(type);
  if (static_cast<int>(type) < 0 || index >= kKinds) return nullptr;
  const auto& builder = Builders()[index];
  return builder ? &builder : nullptr;
}

}  // namespace Vorn::Skill
