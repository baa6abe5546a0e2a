#pragma once
// A bone-rig death: the pieces (the children of boneRoots) fly one after another to a point,
// then the object hides itself and reports back; disabling it puts the pieces back for the
// next use from the pool. Main thread.
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

class BoneFlyAnimation : public Engine::Cloneable<BoneFlyAnimation, Engine::Behaviour> {
 public:
  BoneFlyAnimation() = default;
  BoneFlyAnimation(const BoneFlyAnimation& other);

  // From the template (descriptions: paths below the object).
  Engine::Ref<Engine::Transform> boneRoots;
  std::vector<Engine::Ref<Engine::GameObject>> hideObjects;
  std::string boneRootsPath;
  std::vector<std::string> hideObjectPaths;

  // Nothing without bone root or animator; at once `finish` on an inactive object.
  void FlyToTarget(Engine::Vector3 position, float time, std::function<void()> finish);

  void RemapReferences(const Engine::ObjectRemap& remap) override;

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  Engine::Routine Fly(Engine::Vector3 position, float time, std::function<void()> finish);

  Engine::Ref<Engine::Animator> animator;
  std::vector<Engine::Vector3> resetPosition;
};
