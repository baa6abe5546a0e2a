/*
 * Binds the JSON description of event clips to their C++ fields and turns each clip into a
 * run-time behaviour. When a graph is built, the track first renames and shortens its clips, then
 * leaves the mixing to TrackAsset. Each clip copies its settings into a new behaviour at that
 * moment, so a value stamped on a clip afterwards does not reach a playable that already exists.
 */
#include "skill/EventTrack.h"

#include <nlohmann/json.hpp>

#include "skill/EventPlayableBehaviour.h"

namespace Vorn::Skill {

namespace {

// Animator parameter kinds keep the engine's numbers (float 1, integer 3, bool 4, trigger 9).
Engine::AnimatorControllerParameterType ReadParameterType(const nlohmann::json& v) {
  using Kind = Engine::AnimatorControllerParameterType;
  // Both spellings are accepted: 3 and "Int" give the same kind. A value that is neither an
  // integer nor a string, such as 1.0, makes the get below throw.
  if (v.is_number_integer()) return static_cast<Kind>(v.get<int>());
  const std::string name = v.get<std::string>();
  if (name == "Float") return Kind::Float;
  if (name == "Int") return Kind::Int;
  if (name == "Bool") return Kind::Bool;
  if (name == "Trigger") return Kind::Trigger;
  throw std::invalid_argument("\"" + name + "\" is not an animator parameter kind");
}

const bool registered = [] {
  Engine::TimelineAsset::RegisterTrack<EventTrack>("Vorn.Skill.EventTrack");
  Engine::TimelineAsset::RegisterClip<EventPlayable>("Vorn.Skill.EventPlayable")
      .EnumField("eventType", &EventPlayable::eventType, NamesOf(EventType{}))
      .EnumField("skillAction", &EventPlayable::skillAction, NamesOf(SkillAction{}))
      .Field("bulletAsset", &EventPlayable::bulletAsset)
      .Field("parameterType",
             [](EventPlayable& p, const nlohmann::json& v) { p.parameterType = ReadParameterType(v); })
      .Field("parameName", &EventPlayable::parameName)
      .Field("parameValue", &EventPlayable::parameValue)
      .Field("playSpeed", &EventPlayable::playSpeed)
      .EnumField("ani", &EventPlayable::ani, NamesOf(MonsterAni{}));
  return true;
}();

}  // namespace

bool EventPlayable::showParameterType() const {
  // With PlayAnimatorState, Float (1) yields true, while Trigger (9) and a kind of 0 yield false.
  return skillAction == SkillAction::PlayAnimatorState && static_cast<int>(parameterType) > 0 &&
         parameterType != Engine::AnimatorControllerParameterType::Trigger;
}

Engine::Playable EventPlayable::CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject* owner) {
  auto behaviour = std::make_shared<EventPlayableBehaviour>();
  behaviour->owner = owner;
  behaviour->eventType = eventType;
  behaviour->bulletAsset = bulletAsset;
  behaviour->skillAction = skillAction;
  behaviour->parameterType = parameterType;
  behaviour->parameName = parameName;
  behaviour->parameValue = parameValue;
  behaviour->playSpeed = playSpeed;
  behaviour->ani = ani;
  return Engine::ScriptPlayable<EventPlayableBehaviour>::Create(graph, std::move(behaviour));
}

void EventTrack::OnCreateClip(Engine::TimelineClip& clip) {
  if (clip.displayName.empty()) clip.displayName = "事件";
}

Engine::Playable EventTrack::CreateTrackMixer(Engine::PlayableGraph& graph, Engine::GameObject* owner, int inputCount) {
  for (const auto& clip : GetClips()) {
    // Clips holding another asset type keep their name but are still shortened below.
    if (auto* event = dynamic_cast<EventPlayable*>(clip->asset.get())) clip->displayName = NameOf(event->eventType);
    // Done before the base call, so whatever it builds from the clips sees 0.1 s even if 2 s was
    // authored.
    clip->duration = EventPlayable::kMomentLength;
  }
  return TrackAsset::CreateTrackMixer(graph, owner, inputCount);
}

}  // namespace Vorn::Skill
