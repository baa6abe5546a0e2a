#pragma once
// Components of the middleware: an emitter plays its event while it is enabled and active,
// the listener marks where sound is heard from.
#include "engine/audio/Studio.h"
#include "engine/scene/Behaviour.h"

namespace Engine::Audio {

class StudioEventEmitter : public Cloneable<StudioEventEmitter, Behaviour> {
 public:
  Audio::EventReference eventReference;
  bool playOnEnable = false;

  StudioEventEmitter() = default;
  // A copy plays its own instance.
  StudioEventEmitter(const StudioEventEmitter& other)
      : Cloneable(other), eventReference(other.eventReference), playOnEnable(other.playOnEnable) {}

  void Play();
  void Stop();
  bool IsPlaying() const;
  const EventInstance& instance() const { return instance_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  EventInstance instance_;
};

class StudioListener : public Cloneable<StudioListener, Behaviour> {};

}  // namespace Engine::Audio
