#include "foundation/TransformUtility.h"

#include "assets/LoadMgr.h"

float TransformUtility::GetEffectLength(Engine::GameObject*) { return 0; }

void TransformUtility::Remove(Engine::GameObject* go) { LoadMgr::Ins().Release(go); }
