#pragma once
// Feeds and switches the radial-blur feature from the scene: while enabled the feature is on
// with this manager's two materials, and every frame (while `camera` is set) `effectAmount`
// goes to the blur material as "_EffectAmount". Disabling it switches the blur off and
// removes the manager, so enabling its object again does not bring the blur back.
#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/scene/Behaviour.h"

class RadialBlurManager : public Engine::Cloneable<RadialBlurManager, Engine::Behaviour> {
 public:
  std::shared_ptr<Engine::Material> material;
  Engine::Ref<Engine::Camera> camera;
  float effectAmount = 0;
  std::shared_ptr<Engine::Material> blitWithDepth;

  static inline const int EffectAmount = Engine::Shader::PropertyToID("_EffectAmount");

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
};
