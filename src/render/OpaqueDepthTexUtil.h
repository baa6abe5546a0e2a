#pragma once
// Sets, from the scene, whether the pipeline gives cameras a depth texture and an opaque
// texture: at its first frame it writes its two switches into the current quality level's
// pipeline asset, and when it is destroyed it turns both off there.
#include "engine/scene/Behaviour.h"

class OpaqueDepthTexUtil : public Engine::Cloneable<OpaqueDepthTexUtil, Engine::Behaviour> {
 public:
  bool enableOpaqueTexture = false;
  bool enableDepthTexture = false;

 protected:
  // Throws std::logic_error when the current pipeline asset is not the pipeline's own.
  void Start() override;
  void OnDestroy() override;
};
