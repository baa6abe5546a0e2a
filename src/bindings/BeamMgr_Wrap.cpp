#include "bindings/SkillTypes.h"
#include "engine/js/ScriptException.h"
#include "engine/scene/GameObject.h"
#include "skill/BeamMgr.h"
#include "skill/FxBeam.h"

namespace {
using Vorn::Skill::TargetWithID;

const TargetWithID& Entry(const TargetWithID* entry) {
  if (entry == nullptr) throw JS::NullReferenceException();
  return *entry;
}

struct BeamMgr_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    return JS::ClassBuilder<BeamMgr>()
        .Constructor(JS::New<BeamMgr>())
        .Method("Add",
                [](BeamMgr& m, TargetWithID* src, TargetWithID* target, Engine::GameObject* prefab, int layer,
                   float time) { return m.Add(Entry(src), Entry(target), prefab, layer, time); })
        .Method("ResetSrcToTarget",
                [](BeamMgr& m, TargetWithID* src, TargetWithID* target, float fixY, float crude,
                   JS::ByRef<FxBeam*>& fxBeam) {
                  return m.ResetSrcToTarget(Entry(src), Entry(target), fixY, crude, fxBeam.value);
                })
        .Method("Remove", &BeamMgr::Remove)
        .Method("RemoveByGameObject", &BeamMgr::RemoveByGameObject)
        .Method("Update", &BeamMgr::Update)
        .StaticProperty("Ins", [] { return &BeamMgr::Ins(); })
        .Build();
  }
};

const JS::Registrar<BeamMgr> kBeamMgr("BeamMgr", &BeamMgr_Wrap::GetRegisterInfo);
}  // namespace
