/*
 * Connects effect clips in timeline data to their run-time behaviour. Static initialisation
 * registers the track, the clip fields and a preloader; loading a timeline then pools the effects
 * of its clips, and building a graph calls CreatePlayable, which copies the clip's settings into a
 * new EffectPlayableBehaviour.
 */
#include "skill/EffectTrack.h"

#include <nlohmann/json.hpp>

#include "assets/LoadMgr.h"
#include "engine/physics/LayerMask.h"
#include "skill/EffectPlayableBehaviour.h"

namespace Vorn::Skill {

namespace {

// A mask as its number or as a list of layer names.
int ReadMask(const nlohmann::json& v) {
  if (v.is_number_integer()) return v.get<int>();
  int mask = 0;
  // Names are combined bit by bit: layers 3 and 5 give 8 + 32 = 40. An unknown name throws, so a
  // misspelt layer is not silently dropped.
  for (const auto& name : v.get<std::vector<std::string>>()) {
    const int index = Engine::LayerMask::NameToLayer(name);
    if (index < 0) throw std::invalid_argument("no layer named \"" + name + "\"");
    mask |= 1 << index;
  }
  return mask;
}

const bool registered = [] {
  Engine::TimelineAsset::RegisterTrack<EffectTrack>("Vorn.Skill.EffectTrack");
  Engine::TimelineAsset::RegisterClip<EffectPlayable>("Vorn.Skill.EffectPlayable")
      .EnumField("parentType", &EffectPlayable::parentType, NamesOf(ParentType{}))
      .Field("effect", &EffectPlayable::effect)
      .Field("layer", [](EffectPlayable& p, const nlohmann::json& v) { p.layer = ReadMask(v); })
      .Field("notCtrlTime", &EffectPlayable::notCtrlTime)
      .Field("isLvUp", &EffectPlayable::isLvUp)
      .Field("lockWithPos", &EffectPlayable::lockWithPos);
  // A timeline's effects are pooled when the timeline is loaded.
  LoadMgr::AddPreloader([](Engine::Object* asset, const LoadMgr::ObjectListPtr& list) {
    auto* timeline = dynamic_cast<Engine::TimelineAsset*>(asset);
    // False tells the caller that this preloader does not handle the asset; a timeline gives true
    // even if it has no effect clips.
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

}  // namespace

// Bit 0 is skipped because a result of 0 means "keep the effect's own layers". A mask of 12 (bits
// 2 and 3) gives 2.
int EffectPlayable::LayerOf(int mask) {
  for (int bit = 1; bit <= 30; ++bit)
    if ((mask >> bit) & 1) return bit;
  return 0;
}

Engine::Playable EffectPlayable::CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject* owner) {
  // Each graph gets its own behaviour, so graphs built from one clip asset do not share spawned
  // effects or time records.
  auto behaviour = std::make_shared<EffectPlayableBehaviour>();
  // Without a valid effect the clip keeps a behaviour that spawns nothing.
  if (effect.RuntimeKeyIsValid()) {
    behaviour->set_effect(effect);
    behaviour->gameObject = owner;
    behaviour->effectType = parentType;
    behaviour->isLvUp = isLvUp;
    behaviour->lockWithPos = lockWithPos;
    behaviour->OwningClip = OwningClip;
    behaviour->notCtrlTime = notCtrlTime;
    behaviour->layer = LayerOf(layer);
  }
  return Engine::ScriptPlayable<EffectPlayableBehaviour>::Create(graph, std::move(behaviour));
}

void EffectTrack::OnCreateClip(Engine::TimelineClip& clip) {
  if (clip.displayName.empty()) clip.displayName = "特效";
  // A plain pointer to the clip, which CreatePlayable later hands on, so the clip must outlive
  // both holders and stay at its address.
  if (auto* effect = dynamic_cast<EffectPlayable*>(clip.asset.get())) effect->OwningClip = &clip;
}

}  // namespace Vorn::Skill
