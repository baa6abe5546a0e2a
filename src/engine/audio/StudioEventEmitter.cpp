/*
 * Registers the two audio components with the component registry and drives an emitter's event
 * instance. Play creates the instance when there is no valid one and reuses it afterwards;
 * disabling lets it fade out, while destroying stops it at once and releases it.
 */
#include "engine/audio/StudioEventEmitter.h"

#include "engine/audio/RuntimeManager.h"
#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"

namespace Engine::Audio {
namespace {
[[maybe_unused]] const bool kRegistered = [] {
  ComponentRegistry::Register<StudioEventEmitter>("StudioEventEmitter")
      .Field("event", [](StudioEventEmitter& e, const nlohmann::json& v) {
        e.eventReference.path = v.value("path", std::string());
        e.eventReference.guid = Guid::Parse(v.value("guid", std::string()));
      })
      .Field("playOnEnable", &StudioEventEmitter::playOnEnable);
  ComponentRegistry::Register<StudioListener>("StudioListener");
  return true;
}();
}  // namespace

void StudioEventEmitter::Play() {
  if (eventReference.IsNull()) return;
  // A failed creation is logged and leaves instance_ as it was, not valid, so the next Play tries
  // again.
  if (!instance_.isValid()) {
    try {
      instance_ = RuntimeManager::CreateInstance(eventReference);
    } catch (const std::exception& e) {
      Log::Error(e.what());
      return;
    }
  }
  instance_.set3DAttributes(transform()->position());
  instance_.start();
}

void StudioEventEmitter::Stop() { instance_.stop(StopMode::ALLOWFADEOUT); }

bool StudioEventEmitter::IsPlaying() const {
  // A failed query reads as not playing; every state but STOPPED counts as playing.
  PlaybackState state = PlaybackState::STOPPED;
  return instance_.getPlaybackState(state) == Result::OK && state != PlaybackState::STOPPED;
}

void StudioEventEmitter::OnEnable() {
  if (playOnEnable) Play();
}
void StudioEventEmitter::OnDisable() { Stop(); }
void StudioEventEmitter::OnDestroy() {
  instance_.stop(StopMode::IMMEDIATE);
  instance_.release();
}

}  // namespace Engine::Audio
