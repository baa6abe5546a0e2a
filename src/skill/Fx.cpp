/*
 * Removes an entry's line object before clearing its ends, which FxBeam::OnDisable needs for
 * unsubscribing.
 */
#include "skill/Fx.h"

#include "engine/scene/GameObject.h"
#include "skill/TransformUtility.h"

void Fx::Remove() {
  FxBeam* line = fxBeam.get();
  if (!line) return;
  TransformUtility::Remove(line->gameObject());
  line->set_Src(nullptr);
  line->set_Target(nullptr);
}
