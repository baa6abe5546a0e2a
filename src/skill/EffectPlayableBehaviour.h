#pragma once
// The run-time side of one effect clip in one built graph. When the play head enters the clip
// it spawns the clip's effects (from the pools, through the spawn helpers) where its parent
// type says; while the clip plays it makes them follow or vanish with the unit's target and
// drives their particle systems from the clip time; when the clip is left, the graph stops or
// the graph is destroyed it gives them back. Effects spawned with `notCtrlTime` are on their
// own from the start.
#include <limits>
#include <optional>
#include <vector>

#include "engine/catalog/AssetReference.h"
#include "engine/scene/Ref.h"
#include "engine/timeline/Playable.h"
#include "skill/SkillEnums.h"

namespace Engine {
class Component;
class GameObject;
class ParticleSystem;
class Transform;
struct TimelineClip;
}  // namespace Engine

namespace Vorn::Skill {

class IGun;

class EffectPlayableBehaviour : public Engine::PlayableBehaviour {
 public:
  // Marks a time record as not yet set.
  static constexpr float kUnsetTime = std::numeric_limits<float>::max();

  // The layer the effects are put on; 0 leaves them on their own layers.
  int layer = 0;
  bool isLvUp = false;
  // The owner the graph was built for (the unit's timeline player's object).
  Engine::Ref<Engine::GameObject> gameObject;
  ParentType effectType = ParentType::Bullet;
  bool lockWithPos = false;
  bool notCtrlTime = false;
  Engine::TimelineClip* OwningClip = nullptr;

  void set_effect(const Engine::AssetReference& reference) { mEffect = reference; }
  // The template, looked up again for every spawn: the reference's own loaded template, else
  // what the asset loader preloaded for it; none without either.
  Engine::GameObject* Effect() const;

  void EditorUpdate(Engine::GameObject* effect) { (void)effect; }
  // Spawns one effect on the anchor (its pose and world scale); none when the anchor is gone,
  // the clip was removed or nothing could be spawned.
  Engine::GameObject* LoadEffect(Engine::Transform* anchor);
  // Steps one particle system by `time`, from its start when `restart`, in steps no longer
  // than the engine's largest frame time.
  static void Simulate(Engine::ParticleSystem* ps, float time, bool restart);
  // Gives the tracked effects back and stops spawning and frame steps until the next play.
  void Remove();

  void OnBehaviourPlay(Engine::Playable playable, const Engine::FrameData& info) override;
  void ProcessFrame(Engine::Playable playable, const Engine::FrameData& info, Engine::Object* playerData) override;
  void OnBehaviourPause(Engine::Playable playable, const Engine::FrameData& info) override;
  void OnGraphStop(Engine::Playable playable) override;
  void OnPlayableDestroy(Engine::Playable playable) override;

  // What the clip tracks, for those who look (none before the first play and after removal).
  const std::optional<std::vector<Engine::Ref<Engine::GameObject>>>& effectNodes() const { return effectNodes_; }
  std::size_t particleCount() const { return particles_.size(); }

 private:
  IGun* gun() const;
  void Track(Engine::GameObject* effect);
  // Adds the effect's particle systems (its own and its active children's) and sets every
  // time record back to unset, so the whole clip is driven again from its start.
  void AddParticles(Engine::GameObject* effect);
  void Spawned(Engine::GameObject* effect);

  Engine::Ref<Engine::Component> gunComponent_;
  IGun* gun_ = nullptr;
  std::optional<std::vector<Engine::Ref<Engine::GameObject>>> effectNodes_;
  std::vector<float> m_LastPlayableTime;
  std::vector<float> m_LastParticleTime;
  std::vector<Engine::Ref<Engine::ParticleSystem>> particles_;
  std::optional<Engine::AssetReference> mEffect;
};

}  // namespace Vorn::Skill
