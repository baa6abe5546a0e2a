#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bindings/EngineTypes.h"
#include "engine/scene/GameObject.h"
#include "skill/EffectMgr.h"

namespace {
using Engine::Quaternion;
using Engine::Vector3;
using Text = std::optional<std::string>;

// Managers made by scripts live for the rest of the run: the spawn helpers' filter points at
// the latest one.
EffectMgr* MakeManager() {
  static std::vector<std::unique_ptr<EffectMgr>> made;
  made.push_back(std::make_unique<EffectMgr>());
  return made.back().get();
}

struct EffectMgr_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    return JS::ClassBuilder<EffectMgr>()
        .Constructor([] { return MakeManager(); })
        .Method("Play",
                [](EffectMgr& m, Text entity, Vector3 pos, Quaternion rot, EffectEndBy endBy) {
                  return m.Play(entity, pos, rot, endBy);
                },
                [](EffectMgr& m, Text entity, Vector3 pos, Quaternion rot, EffectEndBy endBy, float removeTime) {
                  return m.Play(entity, pos, rot, endBy, removeTime);
                },
                [](EffectMgr& m, Text entity, Vector3 pos, Quaternion rot, EffectEndBy endBy, float removeTime,
                   int layer) { return m.Play(entity, pos, rot, endBy, removeTime, layer); })
        .Method("Remove", &EffectMgr::Remove)
        .Method("Destroy", &EffectMgr::Destroy)
        .StaticProperty("Ins", [] { return &EffectMgr::Ins(); })
        .Build();
  }
};

const JS::Registrar<EffectMgr> kEffectMgr("EffectMgr", &EffectMgr_Wrap::GetRegisterInfo);
}  // namespace
