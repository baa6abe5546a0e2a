/*
 * Keeps the clock of a baked clip and passes it to the shader. Play, PlayState and StartRun all go
 * through StartClip, which picks the clip and sets length_, time_ and speed_ together; Update then
 * advances time_ and applies the block. When a clip that does not loop runs out, Update fires
 * onFinish, and PlayState uses that callback to chain the next clip. The property block is shared
 * with the callers' own shader values, so each Apply sends them along with the clock.
 */
#include "battle/MaterialPropertyBlockController.h"

#include <cmath>

#include "battle/AnimatedMeshAnimator.h"
#include "engine/loop/Time.h"
#include "engine/random/Random.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

const Engine::ShaderPropertyId& MaterialPropertyBlockController::OffsetSecondsId() {
  static const Engine::ShaderPropertyId id("_OffsetSeconds");
  return id;
}

// onFinish is left out also because the callback set by PlayState captures its own player, so a
// copied one would restart the original's clip. Renderer and clip table still point at the
// original until RemapReferences runs.
MaterialPropertyBlockController::MaterialPropertyBlockController(const MaterialPropertyBlockController& other)
    : Cloneable(other),
      loop(other.loop),
      aniStates(other.aniStates),
      _renderer(other._renderer),
      length_(other.length_),
      _materialPropertyBlock(other._materialPropertyBlock),
      time_(other.time_),
      speed_(other.speed_),
      animatedMeshAnimator(other.animatedMeshAnimator) {}

Engine::Renderer* MaterialPropertyBlockController::Renderer() {
  if (!_renderer) _renderer = GetComponent<Engine::Renderer>();
  return _renderer.get();
}

void MaterialPropertyBlockController::SetColor(Engine::ShaderPropertyId propertyName, Engine::Color color) {
  _materialPropertyBlock.SetColor(propertyName, color);
}

void MaterialPropertyBlockController::SetVector(Engine::ShaderPropertyId propertyName, Engine::Vector4 vec) {
  _materialPropertyBlock.SetVector(propertyName, vec);
}

void MaterialPropertyBlockController::SetFloat(Engine::ShaderPropertyId propertyName, float value) {
  _materialPropertyBlock.SetFloat(propertyName, value);
}

// Update calls this each frame while a clip runs. Once a clip that does not loop has ended it no
// longer does, so a value written then needs its own Apply.
void MaterialPropertyBlockController::Apply() {
  if (auto* renderer = Renderer()) renderer->SetPropertyBlock(_materialPropertyBlock);
}

AnimatedMeshAnimator* MaterialPropertyBlockController::ClipTable() {
  // Looked up here as well as in Awake, so a clip can be started before Awake has run.
  if (!animatedMeshAnimator) animatedMeshAnimator = GetComponent<AnimatedMeshAnimator>();
  return animatedMeshAnimator.get();
}

// Returns the clip the table chose, which may be the fallback, or null without a table. A clip of
// 31 frames lasts 30 / 30 = 1 second, and an offset of 2.5 then starts time_ at 0.5.
const AnimationFrameInfo* MaterialPropertyBlockController::StartClip(const std::string& name, float offset,
                                                                     const std::string& fallback) {
  AnimatedMeshAnimator* table = ClipTable();
  const AnimationFrameInfo* clip = table ? &table->Play(name, offset, fallback) : nullptr;
  // A clip of one frame (or none at all) has no length to play through: it ends at once.
  length_ = clip ? static_cast<float>(clip->FrameCount - 1) / kFramesPerSecond : 0;
  time_ = length_ > 0 ? std::fmod(offset, length_) : 0;
  // A rate of 0 would hold time_ still and a clip that does not loop would never finish, so it
  // counts as 1.
  speed_ = clip && clip->Speed != 0 ? clip->Speed : 1;
  return clip;
}

void MaterialPropertyBlockController::StartRun() {
  loop = true;
  // The random offset keeps units that start together from running in step.
  StartClip("run", Engine::Random::Range(0.0f, 5.0f), "run");
}

namespace {
struct MonsterClip {
  const char* name;
  const char* fallback;
};

MonsterClip ClipOf(MonsterAni type) {
  switch (type) {
    case MonsterAni::Run: return {"run", "run"};
    case MonsterAni::Die: return {"dead", "run"};
    case MonsterAni::Attack: return {"attack", "run"};
    case MonsterAni::Idle: return {"idle", "run"};
    // The only fallback that is not "run": a unit without this clip still dies, just without
    // flying.
    case MonsterAni::DieFly: return {"deadFly", "dead"};
    case MonsterAni::Born: return {"born", "run"};
    case MonsterAni::Out: return {"out", "run"};
  }
  return {"run", "run"};
}
}  // namespace

void MaterialPropertyBlockController::Play(MonsterAni type, std::function<void()> cb, bool l, Engine::Vector3 point,
                                           float r) {
  loop = l;
  const MonsterClip clip = ClipOf(type);
  float offset = 0;
  if (type == MonsterAni::Run) {
    // Running loops whatever `l` says, and `cb` is not stored for it.
    loop = true;
    offset = Engine::Random::Range(0.0f, 5.0f);
  } else if (!l) {
    onFinish = std::move(cb);
  }
  const AnimationFrameInfo* shown = StartClip(clip.name, offset, clip.fallback);
  // The name is checked because the table may have fallen back to "dead", which must not push the
  // object. A zero point is the default and means there is nothing to be pushed from.
  if (type == MonsterAni::DieFly && shown && shown->Name == "deadFly" && point != Engine::Vector3::zero) {
    Engine::Transform* self = transform();
    Engine::Vector3 d = (self->position() - point).normalized();
    // Turning about the up axis keeps the height part of the direction. From point (1, 0, 0), an
    // object at (3, 0, 0) with r = 2 and an angle of 0 ends at (5, 0, 0).
    d = Engine::Quaternion::AngleAxis(static_cast<float>(Engine::Random::Range(-90, 90)), Engine::Vector3::up) * d;
    // Tagged with this player, so the disable step (the object going back to its pool) ends it.
    Engine::Tweens::Move(self, self->position() + d * r, length_)->SetEase(Engine::Ease::OutBack).SetTarget(this);
  }
  // Update advances the clock only while the player is enabled.
  if (!enabled()) set_enabled(true);
}

void MaterialPropertyBlockController::PlayState(const std::string& state) {
  Engine::GameObject* go = gameObject();
  if (!go || !go->handle().alive()) return;
  if (!go->activeInHierarchy()) {
    StopAllRoutines();
    return;
  }
  const AniState* entry = nullptr;
  for (const auto& candidate : aniStates) {
    if (candidate.name == state) {
      entry = &candidate;
      break;
    }
  }
  if (!entry) return;
  if (!entry->next.empty()) {
    // The name is copied into the callback, since the state table may have been replaced by the
    // time the clip ends. The callback installs no further one, so a chain is one clip long: with
    // ani "attack" and next "idle", "idle" is the last to start.
    onFinish = [this, next = entry->next] {
      const AnimationFrameInfo* clip = StartClip(next, 0, next);
      loop = clip && clip->loop;
    };
  }
  const AnimationFrameInfo* clip = StartClip(entry->ani, 0, entry->ani);
  loop = clip && clip->loop;
  // Ends the waits of the state before, so its late shows and hides cannot disturb this one.
  StopAllRoutines();
  // The entry stays in the table while its routines start: each takes its own copy.
  for (const auto& shown : entry->showWithTime) StartRoutine(Wait(shown, true));
  for (const auto& hidden : entry->hideObject) StartRoutine(Wait(hidden, false));
}

void MaterialPropertyBlockController::PlayDefault() {
  if (!aniStates.empty()) PlayState(aniStates.front().name);
}

// The entry is taken by value because the routine outlives the call that started it, and the
// object is looked at only after the wait, when it may be gone.
Engine::Routine MaterialPropertyBlockController::Wait(TimeObject timeObject, bool ret) {
  co_await Engine::WaitForSeconds{timeObject.time};
  if (auto* go = timeObject.gameObject.get()) go->SetActive(ret);
}

void MaterialPropertyBlockController::Awake() {
  animatedMeshAnimator = GetComponent<AnimatedMeshAnimator>();
  // With a filled table nothing starts here, as OnEnable plays the first state. With an empty one
  // PlayDefault does nothing, so an object enabled again goes on with the clip it had.
  if (aniStates.empty()) StartRun();
}

void MaterialPropertyBlockController::OnEnable() { PlayDefault(); }

void MaterialPropertyBlockController::OnDisable() {
  // A pooled object taken out again must not go on sliding from its last death.
  Engine::Tweens::KillTarget(this);
}

void MaterialPropertyBlockController::Update() {
  // time_ is not wrapped for a looping clip: the shader gets seconds that keep growing. At speed 2
  // and 0.02 seconds a frame it moves 0.04 each frame, so a 1 second clip takes about 25. The
  // finish callback comes in the Update after the one that reached the end.
  if (loop || time_ < length_) {
    time_ += Engine::Time::deltaTime * speed_;
    _materialPropertyBlock.SetFloat(OffsetSecondsId(), time_);
    Apply();
    return;
  }
  if (onFinish) {
    // Taken before the call: a callback that starts the next clip may install that clip's
    // own callback, which must survive this one.
    auto finished = std::move(onFinish);
    // A moved-from function has no guaranteed state, so it is emptied outright; otherwise the
    // callback might run again.
    onFinish = nullptr;
    finished();
  }
}

// The timed objects need this too: without it a copy would show and hide the original's objects.
void MaterialPropertyBlockController::RemapReferences(const Engine::ObjectRemap& remap) {
  _renderer = remap(_renderer);
  animatedMeshAnimator = remap(animatedMeshAnimator);
  for (auto& entry : aniStates) {
    for (auto& t : entry.showWithTime) t.gameObject = remap(t.gameObject);
    for (auto& t : entry.hideObject) t.gameObject = remap(t.gameObject);
  }
}

namespace {
// Descriptions give the state table by name and clips; timed objects are set by code.
const bool kRegistered = [] {
  Engine::ComponentRegistry::Register<MaterialPropertyBlockController>("MaterialPropertyBlockController")
      .Field("aniStates", [](MaterialPropertyBlockController& c, const nlohmann::json& v) {
        // The description replaces the whole table. An entry must have a name, or reading it
        // throws; a missing "next" becomes empty, which means no chained clip.
        c.aniStates.clear();
        for (const auto& e : v)
          c.aniStates.push_back({e.at("name").get<std::string>(), e.value("ani", std::string()),
                                 e.value("next", std::string()), {}, {}});
      });
  return true;
}();
}  // namespace
