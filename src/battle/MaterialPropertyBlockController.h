#pragma once
// The vertex-animation player of units, as far as the script helpers use it: the state table
// and PlayState, which starts a state's clip and its timed show and hide routines. Clip
// playback through the shader values is the baked-clip player's work and is not here yet;
// the clip a state started is kept in playingClip.
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {
class GameObject;
}

// An object shown or hidden a while after a state starts.
struct TimeObject {
  float time = 0;  // seconds of scaled game time
  Engine::Ref<Engine::GameObject> gameObject;
};

// One entry of the state table.
struct AniState {
  std::string name;  // the key PlayState looks up
  std::string ani;   // the baked clip the state plays
  std::string next;  // a clip chained at the clip's end; "" for none
  std::vector<TimeObject> showWithTime;
  std::vector<TimeObject> hideObject;
};

class MaterialPropertyBlockController
    : public Engine::Cloneable<MaterialPropertyBlockController, Engine::Behaviour> {
 public:
  std::vector<AniState> aniStates;

  // On an object that is not active in the scene: stops the component's waiting routines and
  // plays nothing. Otherwise plays the first entry named `state` (nothing when none is).
  void PlayState(const std::string& state);

  const std::string& playingClip() const { return playingClip_; }
  const std::string& chainedClip() const { return chainedClip_; }

  void RemapReferences(const Engine::ObjectRemap& remap) override;

 private:
  Engine::Routine Wait(TimeObject timeObject, bool ret);

  std::string playingClip_;
  std::string chainedClip_;
};
