#include "skill/BulletMgr.h"

#include "core/GameManager.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {
std::shared_ptr<BulletMgr>& Instance() {
  static std::shared_ptr<BulletMgr> ins;
  return ins;
}
}  // namespace

BulletMgr::BulletMgr() {
  if (auto* gm = GameManager::Ins.get()) gm->AddUpdate(OnUpdateHandler::BindGuarded<&BulletMgr::Update>(this, alive_));
}

BulletMgr& BulletMgr::Ins() {
  auto& ins = Instance();
  if (!ins) ins = std::make_shared<BulletMgr>();
  return *ins;
}

void BulletMgr::AddBullet(std::shared_ptr<Vorn::Skill::Bullet::IBullet> bullet) {
  flyBullets.push_back(std::move(bullet));
}

void BulletMgr::Update(float) {
  // Walks from the last entry so that finished ones can be taken out in place; the ones
  // appended during the walk wait for the next frame.
  for (std::size_t i = flyBullets.size(); i-- > 0;) {
    if (i >= flyBullets.size()) continue;
    auto bullet = flyBullets[i];
    if (!bullet) continue;
    if (bullet->IsFinish()) {
      bullet->Remove();
      if (i < flyBullets.size() && flyBullets[i] == bullet) flyBullets.erase(flyBullets.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      bullet->Update(Engine::Time::deltaTime);
    }
  }
}

void BulletMgr::Remove(Engine::GameObject* go) {
  if (!go) return;
  for (auto it = flyBullets.begin(); it != flyBullets.end(); ++it) {
    auto* t = *it ? (*it)->transform() : nullptr;
    if (t && t->gameObject() == go) {
      flyBullets.erase(it);
      return;
    }
  }
}

void BulletMgr::Destroy() {
  auto bullets = std::move(flyBullets);
  flyBullets.clear();
  for (auto& bullet : bullets)
    if (bullet) bullet->Remove();
  // The instance may be this object: keep it alive until this call returns.
  auto self = std::move(Instance());
}
