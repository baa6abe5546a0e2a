#pragma once
// The vertex-animation player of units and animated projectiles. The animation itself runs in
// the shader; the player tells it which baked clip to show (through the clip table,
// AnimatedMeshAnimator, on the same object) and how far the clip has run ("_OffsetSeconds",
// advanced and applied every frame while it is enabled). It plays named states of its state
// table, with their timed show and hide lists and a clip chained at the end.
//
// It owns the object's property block: monsters and animated projectiles write their own
// shader values (ground plane, world position, tint, rim light) through it and Apply it.
//
// Life: created → clip table found; with an empty state table the looping run starts. Every
// enable (pool reuse included) → the first state of the table. Disabled (or back in the pool)
// → the die-fly push stops. Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "battle/AniState.h"
#include "battle/AnimationFrameInfo.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "skill/BattleEnums.h"

namespace Engine {
class Renderer;
}
class AnimatedMeshAnimator;

class MaterialPropertyBlockController
    : public Engine::Cloneable<MaterialPropertyBlockController, Engine::Behaviour> {
 public:
  // Clips are baked at this rate: a clip of n frames lasts (n − 1) / 30 seconds.
  static constexpr float kFramesPerSecond = 30;
  static const Engine::ShaderPropertyId& OffsetSecondsId();

  MaterialPropertyBlockController() = default;
  // A copy plays from where the original stands but calls none of its callbacks: a finish
  // callback belongs to whoever started the original's clip.
  MaterialPropertyBlockController(const MaterialPropertyBlockController& other);

  bool loop = false;
  // Called once when a clip that does not loop has reached its end.
  std::function<void()> onFinish;
  std::vector<AniState> aniStates;

  // The renderer of the same object, looked up once.
  Engine::Renderer* Renderer();
  Engine::MaterialPropertyBlock& MaterialPropertyBlock() { return _materialPropertyBlock; }

  // Write into the block; Apply hands it to the renderer.
  void SetColor(Engine::ShaderPropertyId propertyName, Engine::Color color);
  void SetVector(Engine::ShaderPropertyId propertyName, Engine::Vector4 vec);
  void SetFloat(Engine::ShaderPropertyId propertyName, float value);
  // Nothing without a renderer.
  void Apply();

  // Plays a monster animation's clip ("run" loops from a random offset; the others take `l`
  // and, when they do not loop, `cb` as their finish callback). A "deadFly" clip with a
  // `point` other than zero also pushes the object `r` units away from the point, turned by up
  // to 90 degrees either way, over the clip's length. A disabled player is enabled afterwards,
  // which plays its first state when it has one.
  void Play(MonsterAni type, std::function<void()> cb = nullptr, bool l = false,
            Engine::Vector3 point = Engine::Vector3::zero, float r = 1.0f);
  // Plays the first entry named `state`. Does nothing when there is none; on an object that
  // is not active in the scene it only stops the waiting show and hide routines.
  void PlayState(const std::string& state);
  // The first state of the table; nothing for an empty table.
  void PlayDefault();
  // Waits `timeObject.time` seconds, then shows (`ret`) or hides the object if it still exists.
  Engine::Routine Wait(TimeObject timeObject, bool ret);

  // The current clip: play position and length in seconds, and rate.
  float time() const { return time_; }
  float length() const { return length_; }
  float speed() const { return speed_; }

  void RemapReferences(const Engine::ObjectRemap& remap) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  AnimatedMeshAnimator* ClipTable();
  // Shows a clip through the clip table (nothing without one) and takes its length and rate;
  // the play position starts at `offset`, wrapped into the clip.
  const AnimationFrameInfo* StartClip(const std::string& name, float offset, const std::string& fallback);
  void StartRun();

  Engine::Ref<Engine::Renderer> _renderer;
  float length_ = 0;
  Engine::MaterialPropertyBlock _materialPropertyBlock;
  float time_ = 0;
  float speed_ = 1;
  Engine::Ref<AnimatedMeshAnimator> animatedMeshAnimator;
};
