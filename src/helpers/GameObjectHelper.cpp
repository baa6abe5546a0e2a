#include "helpers/GameObjectHelper.h"

Engine::Task<Engine::GameObject*> GameObjectHelper::Load() {
  auto self = shared_from_this();  // the script may drop the handle while the load runs
  op = Engine::Catalog::InstantiateAsync(Name, Engine::Vector3(1000, 1000, 1000), Engine::Quaternion::identity,
                                         nullptr, true);
  isLoading = true;
  const auto load = op;
  co_return co_await load.AsTask();
}

void GameObjectHelper::Release() {
  if (!isLoading) return;
  Engine::Catalog::Release(op);
}
