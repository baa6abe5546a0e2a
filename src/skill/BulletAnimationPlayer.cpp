/*
 * Switches a projectile object between flight and landed animation and keeps its shadow plane up
 * to date. Awake picks one of two players, and PlayAction sends actions to whichever was found.
 * OnEnable resets the state for each reuse; OnFlyEnd sets end_, which opens the shadow tracking in
 * Update.
 */
#include "skill/BulletAnimationPlayer.h"

#include "battle/MaterialPropertyBlockController.h"
#include "engine/animation/Animator.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using Engine::Vector3;
using Engine::Vector4;

namespace {
const Engine::ShaderPropertyId& ShadowPlaneId() {
  static const Engine::ShaderPropertyId id("_ShadowPlane");
  return id;
}
const Engine::ShaderPropertyId& WorldPosId() {
  static const Engine::ShaderPropertyId id("_WorldPos");
  return id;
}
}  // namespace

void BulletAnimationPlayer::Awake() {
  animator = GetComponent<Engine::Animator>();
  // Looked up only without an animator, so an object that has one skips the shadow code.
  if (!animator) controller = GetComponent<MaterialPropertyBlockController>();
  last = transform()->position();
}

// Dereferences controller unchecked; callers test it first.
void BulletAnimationPlayer::WriteShadow() {
  const Vector3 p = transform()->position();
  controller->SetVector(ShadowPlaneId(), plane_);
  controller->SetVector(WorldPosId(), {p.x, p.y, p.z, 0});
}

void BulletAnimationPlayer::PlayAction(const std::string& action) {
  if (auto* a = animator.get()) a->CrossFade(action, 0.2f);
  else if (auto* c = controller.get()) c->PlayState(action);
}

void BulletAnimationPlayer::OnEnable() {
  end_ = false;
  plane_ = {0, -10, 0, 0.1f};
  if (controller) {
    WriteShadow();
    controller->Apply();
  }
  if (!flyAction.empty()) PlayAction(flyAction);
  StartRoutine(ScaleNextFrame());
}

Engine::Routine BulletAnimationPlayer::ScaleNextFrame() {
  // The wait lets this scale replace one written right after spawning, such as the muzzle scale
  // set by the Bullet constructor.
  co_await Engine::NextFrame{};
  transform()->set_localScale({scale, scale, scale});
}

void BulletAnimationPlayer::OnFlyEnd() {
  // Without an end action end_ stays false, so the shadow plane keeps its reset value.
  if (!gameObject()->activeInHierarchy() || endAction.empty()) return;
  PlayAction(endAction);
  end_ = true;
}

void BulletAnimationPlayer::Update() {
  if (!planeShadow || !controller || !end_) return;
  const Vector3 p = transform()->position();
  if (p == last) return;
  // Stored before the ray, so a miss is not retried until the object moves again.
  last = p;
  Engine::RaycastHit hit;
  // Starts 5 units above the object and so reaches 95 below it.
  if (!Engine::Physics::Raycast(p + Vector3::up * 5, Vector3::down, hit, 100, layer)) return;
  const Vector3 n = hit.normal;
  // The plane takes the ground's normal but passes through the object's position: on flat ground
  // with the object at height 3 it is (0, 1, 0, 3).
  plane_ = {n.x, n.y, n.z, Vector3::Dot(n, p)};
  WriteShadow();
}

void BulletAnimationPlayer::RemapReferences(const Engine::ObjectRemap& remap) {
  controller = remap(controller);
  animator = remap(animator);
}

namespace {
const bool kRegistered = [] {
  Engine::ComponentRegistry::Register<BulletAnimationPlayer>("BulletAnimationPlayer")
      .Field("flyAction", &BulletAnimationPlayer::flyAction)
      .Field("endAction", &BulletAnimationPlayer::endAction)
      .Field("runAction", &BulletAnimationPlayer::runAction)
      .Field("scale", &BulletAnimationPlayer::scale)
      .Field("planeShadow", &BulletAnimationPlayer::planeShadow)
      // A mask number or a list of layer names.
      .Field("layer", [](BulletAnimationPlayer& p, const nlohmann::json& v) {
        if (v.is_number()) {
          p.layer = v.get<int>();
          return;
        }
        // Each name adds its bits to the mask; an empty list leaves 0, no layers.
        p.layer = 0;
        for (const auto& name : v) p.layer |= Engine::LayerMask::GetMask(name.get<std::string>());
      });
  return true;
}();
}  // namespace
