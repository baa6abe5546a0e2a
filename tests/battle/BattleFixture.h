#pragma once
// The battle-field fixture content (tests/fixtures/field: a tower, the blob shadow, cell
// markers, a blood stain, a death effect, a skill timeline, a matcap template) on the skill
// fixture's set-up, with the device tier at High unless a test says otherwise.
#include <string>

#include "core/DevicePerformanceUtil.h"
#include "engine/scene/GameObject.h"
#include "skill/SkillFixture.h"

class BattleFixture : public SkillFixture {
 protected:
  std::string Content() const override { return "field"; }
  void SetUp() override {
    SkillFixture::SetUp();
    tier = DevicePerformanceUtil::curLevel;
    DevicePerformanceUtil::curLevel = DevicePerformanceLevel::High;
  }
  void TearDown() override {
    DevicePerformanceUtil::curLevel = tier;
    SkillFixture::TearDown();
  }
  // A pooled instance of a fixture template at a place, named after its template as the
  // scripts name their units (the drag clone spawns by that name).
  Engine::GameObject* Spawn(const std::string& name, Engine::Vector3 at = Engine::Vector3::zero) {
    Engine::GameObject* go = LoadMgr::Ins().Get(name);
    if (go) {
      go->transform()->set_position(at);
      go->set_name(name);
    }
    return go;
  }

  DevicePerformanceLevel tier = DevicePerformanceLevel::Low;
};
