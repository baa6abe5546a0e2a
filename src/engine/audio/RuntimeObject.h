#pragma once
// The middleware's runtime as a scene object: made when the native libraries load and kept
// across scene loads. The boot object removes leftovers of an earlier boot.
#include "engine/scene/Behaviour.h"

namespace Engine::Audio {

class RuntimeObject : public Cloneable<RuntimeObject, Behaviour> {
 public:
  static constexpr const char* kObjectName = "StudioRuntime";

  // The live runtime object, made (and kept across scene loads) when there is none.
  static RuntimeObject* Ensure();
};

}  // namespace Engine::Audio
