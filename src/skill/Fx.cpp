#include "skill/Fx.h"

#include "engine/scene/GameObject.h"

void Fx::Remove() {
  FxBeam* line = fxBeam.get();
  if (!line) return;
  Engine::Object::Destroy(line->gameObject());
  line->set_Src(nullptr);
  line->set_Target(nullptr);
}
