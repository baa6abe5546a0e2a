#include "assets/LoadMgr.h"

#include "engine/scene/GameObject.h"

LoadMgr& LoadMgr::Ins() {
  static LoadMgr ins;
  return ins;
}

void LoadMgr::Release(Engine::GameObject* go) { Engine::Object::Destroy(go); }
