#include "engine/timeline/AnimationTrack.h"

#include "engine/animation/Animator.h"

namespace Engine {

namespace {
const bool kRegistered = [] {
  TimelineAsset::RegisterTrack<AnimationTrack>("AnimationTrack");
  TimelineAsset::RegisterClip<AnimationPlayableAsset>("AnimationPlayableAsset").Field("state", &AnimationPlayableAsset::state);
  return true;
}();
}  // namespace

Playable AnimationPlayableAsset::CreatePlayable(PlayableGraph& graph, GameObject*) {
  auto behaviour = std::make_shared<AnimationPlayableBehaviour>();
  behaviour->state = state;
  return ScriptPlayable<AnimationPlayableBehaviour>::Create(graph, std::move(behaviour));
}

void AnimationPlayableBehaviour::OnBehaviourPlay(Playable, const FrameData&) { entered_ = true; }

// The bound object is only known while a frame is processed: the state starts there, in the
// evaluation that entered the clip.
void AnimationPlayableBehaviour::ProcessFrame(Playable, const FrameData&, Object* playerData) {
  if (!entered_) return;
  entered_ = false;
  auto* animator = dynamic_cast<Animator*>(playerData);
  if (animator != nullptr && !state.empty()) animator->Play(state, -1, 0);
}

}  // namespace Engine
