/*
 * Starts a clip's audio event at most once per behaviour through UpdateBehaviour or OnEnter, which
 * share one flag. PlayEvent itself ignores that flag, so a direct call plays again.
 */
#include "skill/SoundPlayableBehavior.h"

#include "core/SoundMgr.h"
#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"

namespace Vorn::Skill {

void SoundPlayableBehavior::UpdateBehaviour(float time) {
  if (OwningClip == nullptr || isPlayheadInside_) return;
  // The end is exclusive: a clip from 0.3 to 1.5 starts at 0.3 but not at 1.5.
  if (!(OwningClip->start <= time && time < OwningClip->end())) return;
  PlayEvent();
  // Set even when PlayEvent returned early, so a missing event or invalid instance is not retried
  // each frame.
  isPlayheadInside_ = true;
}

void SoundPlayableBehavior::OnEnter() {
  if (OwningClip == nullptr || isPlayheadInside_) return;
  PlayEvent();
  isPlayheadInside_ = true;
}

void SoundPlayableBehavior::PlayEvent() {
  if (eventName.IsNull()) return;
  Engine::Audio::EventInstance instance;
  Engine::Vector3 position = Engine::Vector3::zero;
  if (Engine::Application::isPlaying()) {
    Engine::GameObject* owner = TrackTargetObject.get();
    instance = isMusic ? SoundMgr::Ins().CreateMusic(eventName)
                       : SoundMgr::Ins().CreateSound(eventName, owner != nullptr ? owner->GetInstanceID() : 0);
    if (!instance.isValid()) return;
    if (owner != nullptr) position = owner->transform()->position();
  } else {
    // Outside play mode (a preview) the middleware makes the instance itself.
    Engine::Audio::EventDescription description;
    Engine::Audio::StudioSystem::getEventByID(eventName.guid, description);
    description.createInstance(instance);
  }
  eventInstance_ = instance;
  eventInstance_.set3DAttributes(position);
  // Parameters go in before start, so the event begins with them.
  for (const auto& parameter : parameters) eventInstance_.setParameterByID(parameter.id, parameter.value, false);
  eventInstance_.start();
}

}  // namespace Vorn::Skill
