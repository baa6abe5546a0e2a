/*
 * Opens FxBeam to scripts: its target and source, its length and offset settings, and the methods
 * that retarget, reset or remove it.
 */
#include "bindings/EngineTypes.h"
#include "engine/scene/Transform.h"
#include "skill/FxBeam.h"

namespace {
struct FxBeam_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    // Target, Src and TargetPos are bound as a getter with a set_ method, so a script's assignment
    // runs host code. Binding a bare field in their place would skip that code; the other
    // properties name a single member.
    return JS::ClassBuilder<FxBeam>()
        .Constructor(JS::New<FxBeam>())
        .Method("OnRemove", &FxBeam::OnRemove)
        .Method("SetTarget", &FxBeam::SetTarget)
        .Method("ResetCrude", &FxBeam::ResetCrude)
        .Property("Target", &FxBeam::Target, &FxBeam::set_Target)
        .Property("Src", &FxBeam::Src, &FxBeam::set_Src)
        .Property("TargetPos", &FxBeam::TargetPos, &FxBeam::set_TargetPos)
        .Property("UVTime", &FxBeam::UVTime)
        .Property("MaxBeamLength", &FxBeam::MaxBeamLength)
        .Property("beamLength", &FxBeam::beamLength)
        .Property("fixY", &FxBeam::fixY)
        .Property("srcFixY", &FxBeam::srcFixY)
        .Property("rayImpact", &FxBeam::rayImpact)
        .Property("rayMuzzle", &FxBeam::rayMuzzle)
        .Property("srcID", &FxBeam::srcID)
        .Property("targetID", &FxBeam::targetID)
        .Property("AnimateUV", &FxBeam::AnimateUV)
        .Build();
  }
};

const JS::Registrar<FxBeam, Engine::Behaviour> kFxBeam("FxBeam", &FxBeam_Wrap::GetRegisterInfo);
}  // namespace
