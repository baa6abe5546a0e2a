/*
 * Turns the heads of grouped towers together. SetState keeps the member list and sets the flags
 * that stop a member's own turning in TowerProxy. Each Update picks a leader afresh, then eases
 * the heads toward its aim; without a leader they stay still.
 */
#include "battle/TowerSyncAngle.h"

#include <algorithm>

#include "battle/TowerPoint.h"
#include "battle/TowerProxy.h"
#include "engine/loop/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace {
const bool kRegistered = [] {
  Engine::ComponentRegistry::Register<TowerSyncAngle>("TowerSyncAngle");
  Engine::ComponentRegistry::Register<TowerPoint>("TowerPoint").Field("size", &TowerPoint::size);
  return true;
}();
}  // namespace

void TowerSyncAngle::SetState(TowerProxy* towerProxy, bool ret) {
  if (!towerProxy || !towerProxy->Head.get()) return;
  towerProxy->set_syncTowerAngle(ret);
  towerProxy->set_autoRotate(ret);
  if (!ret) {
    if (towers) std::erase(*towers, Engine::Ref<TowerProxy>(towerProxy));
    return;
  }
  if (!towers) towers.emplace();
  // Joining twice keeps the first place, which matters because list order decides the leader.
  if (std::find(towers->begin(), towers->end(), Engine::Ref<TowerProxy>(towerProxy)) == towers->end())
    towers->emplace_back(towerProxy);
}

void TowerSyncAngle::Update() {
  if (!towers) return;
  rot = Engine::Quaternion::identity;
  TowerProxy* leader = nullptr;
  for (const auto& ref : *towers) {
    TowerProxy* t = ref.get();
    if (!t || !t->autoRotate()) continue;
    Engine::Transform* aim = t->Target();
    if (aim && aim->gameObject()->activeInHierarchy()) {
      leader = t;
      break;
    }
  }
  if (!leader) return;
  const float dt = Engine::Time::deltaTime;
  // Runs backwards so that erasing a dead entry does not shift those still to be visited.
  for (int i = static_cast<int>(towers->size()) - 1; i >= 0; --i) {
    TowerProxy* t = (*towers)[i].get();
    if (!t) {
      towers->erase(towers->begin() + i);
      continue;
    }
    Engine::Transform* head = t->Head.get();
    if (!t->autoRotate() || !head) continue;
    Engine::Quaternion q;
    if (t == leader) {
      const Engine::Vector3 aim = leader->Target()->position(), at = head->position();
      q = Engine::Quaternion::LookRotation(Engine::Vector3(aim.x - at.x, 0, aim.z - at.z).normalized()) *
          leader->oldHeadRot;
    } else {
      // Members after the leader are handled first, so they follow its rotation from before this
      // frame's step.
      q = leader->Head->rotation();
    }
    head->set_rotation(Engine::Quaternion::Slerp(head->rotation(), q, std::clamp(dt * t->rotSpeed, 0.0f, 1.0f)));
  }
}
