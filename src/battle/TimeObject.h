#pragma once
// An object shown or hidden a while after a vertex-animation state starts.
#include "engine/scene/Ref.h"

namespace Engine {
class GameObject;
}

struct TimeObject {
  float time = 0;  // seconds of scaled game time
  Engine::Ref<Engine::GameObject> gameObject;
};
