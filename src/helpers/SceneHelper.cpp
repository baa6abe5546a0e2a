#include "helpers/SceneHelper.h"

#include "assets/LoadMgr.h"

Engine::Task<Engine::SceneInstance> SceneHelper::Load(Engine::LoadSceneMode mode, bool activate) {
  auto self = shared_from_this();  // the script may drop the handle while the load runs
  LoadMgr::Ins().LoadContentCatalogAsync();
  op = Engine::Catalog::LoadSceneAsync(Name, mode, activate, 100);
  isLoading = true;
  const auto load = op;
  Engine::SceneInstance scene = co_await load.AsTask();
  self->active = activate;
  co_return scene;
}

void SceneHelper::ActivateAsync() {
  if (active) return;
  if (op.IsValid() && !op.IsDone()) op.WaitForCompletion();
  if (!isLoading || active) return;
  active = true;
  if (const Engine::SceneInstance scene = op.Result()) scene.Activate();
}

void SceneHelper::Release() {
  if (!isLoading || !op.IsValid()) return;
  Engine::Catalog::UnloadSceneAsync(op, true).ReleaseWhenDone();
}
