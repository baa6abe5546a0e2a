#pragma once
// Makes tweens and steps them: every live tween advances once per frame in the frame's Tweens
// phase by the scaled frame time, in the order the tweens were made, whether or not its object
// is active. A tween made during that phase first moves in the next frame.
//
//   Engine::Tweens::Move(door->transform(), {0, 3, 0}, 0.5f)
//       ->SetEase(Engine::Ease::OutBack).SetId("open").OnComplete([] { ... });
//
// Transform and material tweens take their object as target: destroying it kills them
// silently. Engine::Reset() kills every tween without completing it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/ShaderPropertyId.h"
#include "engine/tween/Tween.h"

namespace Engine {

class Material;
class Transform;

// How a rotation tween reads its end angles.
enum class RotateMode {
  Fast,           // each angle the short way round (at most 180 degrees)
  FastBeyond360,  // the end angles as written: 0 → 720 turns twice
};

class Tweens {
 public:
  // World position.
  static std::shared_ptr<Tween> Move(Transform* transform, Vector3 endValue, float duration);
  // Local Euler angles in degrees.
  static std::shared_ptr<Tween> LocalRotate(Transform* transform, Vector3 endValue, float duration,
                                            RotateMode mode = RotateMode::Fast);
  // Local scale.
  static std::shared_ptr<Tween> Scale(Transform* transform, Vector3 endValue, float duration);
  static std::shared_ptr<Tween> Scale(Transform* transform, float endValue, float duration);
  // A float or colour property of a material.
  static std::shared_ptr<Tween> Float(const std::shared_ptr<Material>& material, ShaderPropertyId property,
                                      float endValue, float duration);
  static std::shared_ptr<Tween> Color(const std::shared_ptr<Material>& material, ShaderPropertyId property,
                                      Engine::Color endValue, float duration);
  // A plain value through a getter and a setter; no target.
  static std::shared_ptr<Tween> To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                                   float duration);
  static std::shared_ptr<Tween> To(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                                   Vector3 endValue, float duration);
  static std::shared_ptr<Tween> To(std::function<Engine::Color()> getter, std::function<void(Engine::Color)> setter,
                                   Engine::Color endValue, float duration);

  // Takes a tween made elsewhere (a custom Driver) into the frame's stepping.
  static std::shared_ptr<Tween> Add(std::shared_ptr<Tween> tween);

  // Each returns how many tweens it touched. "No id" matches nothing.
  static int Kill(const Tween::Id& id, bool complete = false);
  static int KillTarget(const Object* target, bool complete = false);
  static int KillAll(bool complete = false);
  // Restarts, delays included when includeDelay, every live tween of that target with that id.
  static int Restart(const Object* target, const Tween::Id& id, bool includeDelay = true);
  static int Pause(const Tween::Id& id);
  static int Play(const Tween::Id& id);

  // Live tweens of that id or target, in the order they were made.
  static std::vector<std::shared_ptr<Tween>> TweensById(const Tween::Id& id);
  static std::vector<std::shared_ptr<Tween>> TweensByTarget(const Object* target);
  static int ActiveCount();

  // One frame (the Tweens phase calls it with the scaled frame time). An exception from a
  // callback is written to the engine log; the other tweens go on.
  static void Update(float deltaTime);
};

}  // namespace Engine
