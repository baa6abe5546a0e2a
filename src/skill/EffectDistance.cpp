/*
 * Turns a line's length into a particle lifetime: 8 units at the default speed of 16 give 0.5
 * seconds.
 */
#include "skill/EffectDistance.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

void EffectDistance::OnDistance(float len) {
  if (auto* particles = target.get()) particles->main().startLifetime = Engine::MinMaxCurve(len / speed);
}

// A target that is already set wins over targetPath. A path that finds nothing leaves the target
// empty, and OnDistance then does nothing.
void EffectDistance::Awake() {
  if (target) return;
  Engine::Transform* at = targetPath.empty() ? transform() : transform()->Find(targetPath);
  if (at != nullptr) target = at->gameObject()->GetComponent<Engine::ParticleSystem>();
}

void EffectDistance::RemapReferences(const Engine::ObjectRemap& remap) { target = remap(target); }

namespace {
// Descriptions fill targetPath under the name "target"; Awake turns it into the reference.
const bool kRegistered = [] {
  Engine::ComponentRegistry::Register<EffectDistance>("EffectDistance")
      .Field("speed", &EffectDistance::speed)
      .Field("target", &EffectDistance::targetPath);
  return true;
}();
}  // namespace
