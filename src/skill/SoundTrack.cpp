/*
 * Turns the sound clips of a timeline description into behaviours that start audio events.
 * Registration lets the timeline reader build the track and its clips by type name.
 * CreateTrackMixer stores the owner and clip on each asset, CreatePlayable copies them into a
 * fresh behaviour, and the mixer then passes the timeline time to those behaviours every frame.
 */
#include "skill/SoundTrack.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioJson.h"
#include "engine/audio/RuntimeManager.h"
#include "engine/scene/GameObject.h"
#include "skill/IGun.h"
#include "skill/SoundPlayableBehavior.h"

namespace Vorn::Skill {

namespace {
// The initialiser runs for its side effects while this file's statics are set up; the bool only
// gives it something to initialise.
const bool registered = [] {
  Engine::TimelineAsset::RegisterTrack<SoundTrack>("Vorn.Skill.SoundTrack");
  Engine::TimelineAsset::RegisterClip<SoundPlayable>("Vorn.Skill.SoundPlayable")
      .Field("eventNameRef", [](SoundPlayable& p, const nlohmann::json& v) { Engine::Audio::from_json(v, p.eventNameRef); })
      .Field("eventLength", &SoundPlayable::eventLength)
      .Field("isMusic", &SoundPlayable::isMusic)
      .Field("stopType",
             [](SoundPlayable& p, const nlohmann::json& v) {
               // The cast relies on the names being listed in the order of the StopMode values.
               p.stopType = static_cast<Engine::Audio::StopMode>(Engine::ReadTimelineEnum(v, {"ALLOWFADEOUT", "IMMEDIATE"}));
             })
      .Field("parameters", [](SoundPlayable& p, const nlohmann::json& v) {
        // Reading the field replaces the list rather than adding to it.
        p.parameters.clear();
        for (const auto& entry : v) {
          ParamRef parameter;
          for (const auto& [key, value] : entry.items()) {
            if (key == "name") parameter.name = value.get<std::string>();
            else if (key == "value") parameter.value = value.get<float>();
            else throw std::invalid_argument("unknown parameter field " + key);
          }
          p.parameters.push_back(std::move(parameter));
        }
      });
  return true;
}();
}  // namespace

SoundPlayable::SoundPlayable() : templateBehaviour(std::make_shared<SoundPlayableBehavior>()) {}

double SoundPlayable::duration() const { return eventNameRef.IsNull() ? kDefaultDuration : eventLength; }

void SoundPlayable::CacheParameters() {
  // Without an event the flag stays false, so the lookup still happens if an event is set later.
  if (cachedParameters || eventNameRef.IsNull()) return;
  // The middleware starts on first use, as it does for the audio manager.
  Engine::Audio::RuntimeManager::LoadNativeLibraries();
  Engine::Audio::EventDescription description;
  Engine::Audio::StudioSystem::getEventByID(eventNameRef.guid, description);
  for (auto& parameter : parameters) {
    Engine::Audio::PARAMETER_DESCRIPTION found;
    // A name the event does not know leaves that parameter's id as it was.
    if (description.getParameterDescriptionByName(parameter.name, found) == Engine::Audio::Result::OK)
      parameter.id = found.id;
  }
  cachedParameters = true;
}

Engine::Playable SoundPlayable::CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject* owner) {
  // Has to come before the parameters are copied below, or the behaviour would receive them
  // without their ids.
  CacheParameters();
  auto behaviour = std::make_shared<SoundPlayableBehavior>(*templateBehaviour);
  // A unit that may not play sounds gets a behaviour without event: its timeline is silent.
  IGun* gun = Engine::Ref<Engine::GameObject>(owner) != nullptr ? owner->GetComponent<IGun>() : nullptr;
  // This early return leaves the copy without event and clip, so UpdateBehaviour does nothing, and
  // behavior() still gives the previous behaviour, if there was one.
  if (gun != nullptr && !gun->CanPlaySound())
    return Engine::ScriptPlayable<SoundPlayableBehavior>::Create(graph, std::move(behaviour));
  behavior_ = behaviour;
  behaviour->TrackTargetObject = TrackTargetObject;
  behaviour->eventName = eventNameRef;
  behaviour->stopType = stopType;
  behaviour->isMusic = isMusic;
  behaviour->parameters = parameters;
  behaviour->OwningClip = OwningClip;
  return Engine::ScriptPlayable<SoundPlayableBehavior>::Create(graph, std::move(behaviour));
}

void SoundMixerBehaviour::ProcessFrame(Engine::Playable playable, const Engine::FrameData&, Engine::Object*) {
  // Clip bounds are in timeline time, so the root playable's time is used, not the input's own.
  const float t = static_cast<float>(playable.GetGraph().GetRootPlayable(0).GetTime());
  for (int i = 0; i < playable.GetInputCount(); ++i)
    if (auto* sound = playable.GetInput(i).GetBehaviour<SoundPlayableBehavior>()) sound->UpdateBehaviour(t);
}

void SoundTrack::OnCreateClip(Engine::TimelineClip& clip) {
  if (clip.displayName.empty()) clip.displayName = "音效";
}

Engine::Playable SoundTrack::CreateTrackMixer(Engine::PlayableGraph& graph, Engine::GameObject* owner, int inputCount) {
  for (const auto& clip : GetClips()) {
    if (auto* sound = dynamic_cast<SoundPlayable*>(clip->asset.get())) {
      sound->TrackTargetObject = owner;
      // A borrowed pointer: the clip must outlive the asset's use of it and that of the behaviours
      // made from it.
      sound->OwningClip = clip.get();
    }
  }
  return Engine::ScriptPlayable<SoundMixerBehaviour>::Create(graph, inputCount);
}

}  // namespace Vorn::Skill
