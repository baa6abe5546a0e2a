#pragma once
// A group of towers on a common parent object that turn together: the first tower (in join
// order) that turns by itself and has an active target leads; the others take its head
// rotation. Towers join through a skill timeline's SyncAngle event and leave through
// FreeAngle or their Remove. Main thread.
#include <optional>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

class TowerProxy;

class TowerSyncAngle : public Engine::Cloneable<TowerSyncAngle, Engine::Behaviour> {
 public:
  TowerSyncAngle() = default;
  TowerSyncAngle(const TowerSyncAngle& other) : Cloneable(other) {}

  // Joins (ret) or leaves the group; sets the tower's syncTowerAngle and autoRotate to ret.
  // A tower without a head is left alone.
  void SetState(TowerProxy* towerProxy, bool ret);
  // The towers of the group, in join order (none before the first joined).
  const std::optional<std::vector<Engine::Ref<TowerProxy>>>& Towers() const { return towers; }

 protected:
  void Update() override;
  void OnDestroy() override { towers.reset(); }

 private:
  std::optional<std::vector<Engine::Ref<TowerProxy>>> towers;
  Engine::Quaternion rot;
};
