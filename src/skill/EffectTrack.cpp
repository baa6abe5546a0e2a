#include "skill/EffectTrack.h"

#include <nlohmann/json.hpp>

#include "assets/LoadMgr.h"

namespace Vorn::Skill {

static const bool registered = [] {
  Engine::TimelineAsset::RegisterTrack<EffectTrack>("Vorn.Skill.EffectTrack");
  Engine::TimelineAsset::RegisterClip<EffectPlayable>("Vorn.Skill.EffectPlayable").Field("effect", &EffectPlayable::effect);
  // A timeline's effects are pooled when the timeline is loaded.
  LoadMgr::AddPreloader([](Engine::Object* asset, const LoadMgr::ObjectListPtr& list) {
    auto* timeline = dynamic_cast<Engine::TimelineAsset*>(asset);
    if (timeline == nullptr) return false;
    for (const auto& output : timeline->outputs()) {
      if (dynamic_cast<EffectTrack*>(output.sourceObject) == nullptr) continue;
      for (const auto& clip : output.sourceObject->GetClips()) {
        auto effectClip = std::dynamic_pointer_cast<EffectPlayable>(clip->asset);
        if (effectClip && effectClip->effect.RuntimeKeyIsValid()) LoadMgr::Ins().PreloadInPool(effectClip->effect, list);
      }
    }
    return true;
  });
  return true;
}();

}  // namespace Vorn::Skill
