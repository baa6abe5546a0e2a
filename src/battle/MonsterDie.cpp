/*
 * Runs a death effect as a timed sequence that starts over with each Play. Play places the object,
 * fills the run state, enables the component and registers it with BloodMgr. Update then moves it
 * on a clock scaled by playSpeed_, and BloodStep switches it once from sliding to staining and
 * sinking. End puts Fx back where it belongs and gives the object up, while OnDisable clears the
 * motion and leaves BloodMgr, so a reused object stays idle until the next Play.
 */
#include "battle/MonsterDie.h"

#include <algorithm>

#include "assets/LoadMgr.h"
#include "battle/BloodMgr.h"
#include "engine/js/ScriptException.h"
#include "engine/loop/Time.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/random/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "skill/AutoRemoveEffect.h"
#include "skill/TransformUtility.h"

using Engine::Quaternion;
using Engine::Vector3;

namespace {
// Blood and Fx arrive as text and go into bloodName and fxPath; Awake turns them into references.
const bool kRegistered = [] {
  using M = MonsterDie;
  Engine::ComponentRegistry::Register<M>("MonsterDie")
      .Field("Speed", &M::Speed)
      .Field("RemoveTime", &M::RemoveTime)
      .Field("SpeedDecay", &M::SpeedDecay)
      .Field("MinAngle", &M::MinAngle)
      .Field("MaxAngle", &M::MaxAngle)
      .Field("RotationSpeed", &M::RotationSpeed)
      .Field("StartDown", &M::StartDown)
      .Field("DownDis", &M::DownDis)
      .Field("DownTime", &M::DownTime)
      .Field("Blood", [](M& m, const nlohmann::json& v) { m.bloodName = v.get<std::string>(); })
      .Field("Fx", [](M& m, const nlohmann::json& v) { m.fxPath = v.get<std::string>(); });
  return true;
}();
}  // namespace

// Copies settings and references but no run state, so a clone starts with its clocks and speeds at
// their defaults. fxParent and the local pose are left out because the clone's own Awake records
// them.
MonsterDie::MonsterDie(const MonsterDie& other)
    : Cloneable(other),
      Speed(other.Speed),
      RemoveTime(other.RemoveTime),
      Blood(other.Blood),
      Fx(other.Fx),
      bloodName(other.bloodName),
      fxPath(other.fxPath),
      SpeedDecay(other.SpeedDecay),
      MinAngle(other.MinAngle),
      MaxAngle(other.MaxAngle),
      RotationSpeed(other.RotationSpeed),
      StartDown(other.StartDown),
      DownDis(other.DownDis),
      DownTime(other.DownTime) {}

void MonsterDie::RemapReferences(const Engine::ObjectRemap& remap) { Fx = remap(Fx); }

void MonsterDie::Awake() {
  layer = Engine::LayerMask::GetMask("Plane");
  // The path is used just when Fx is unset, so a reference carried over by cloning wins.
  if (!fxPath.empty() && !Fx) Fx = transform()->Find(fxPath);
  if (!bloodName.empty() && !Blood) Blood = LoadMgr::Ins().LoadGameObject(bloodName);
  // Fx's home is recorded here because BloodStep may detach it and End needs the parent and local
  // pose to put it back.
  if (auto* fx = Fx.get()) {
    fxParent = fx->parent();
    fxLocalPos = fx->localPosition();
    fxLocalAngle = fx->localEulerAngles();
  }
}

void MonsterDie::Play(Engine::Transform* monster, Vector3 shotDirection, float power) {
  if (!monster) throw JS::NullReferenceException();
  if (auto* fx = Fx.get()) fx->gameObject()->SetActive(false);
  Engine::Transform* self = transform();
  self->set_rotation(Quaternion::identity);
  const Vector3 at = monster->position();
  Engine::RaycastHit ground;
  // The ray starts 10 units above the monster, so ground slightly above its origin is still found,
  // and it tests the "Plane" layer alone. On a miss the monster's own position serves.
  if (Engine::Physics::Raycast(at + Vector3::up * 10, Vector3::down, ground, 1000, layer))
    self->SetPositionAndRotation(ground.point, monster->rotation());
  else
    self->SetPositionAndRotation(at, monster->rotation());
  // Taken once, so the later turn changes the facing but does not bend the slide.
  forward = self->forward().normalized();
  curTime = 0;
  power_ = power;
  CurSpeed = Speed;
  bulletForward = shotDirection;
  // With Speed at 0 the object just waits out RemoveTime: no slide, push, stain or sinking.
  playNext = Speed > 0;
  targetRotation = self->rotation() * Quaternion::Euler(0, Engine::Random::Range(MinAngle, MaxAngle), 0);
  DownSpeed = 0;
  stop = false;
  set_enabled(true);
  playSpeed_ = 1;
  BloodMgr::Ins().Add(this);
}

void MonsterDie::Update() {
  // The rate scales the whole sequence: at 1.3, a RemoveTime of 3 passes in about 2.3 seconds of
  // game time.
  const float dt = Engine::Time::deltaTime * playSpeed_;
  curTime += dt;
  if (curTime >= RemoveTime) {
    End();
    return;
  }
  // Play switched Fx off; switching it on here, after the object has been placed, gives it a fresh
  // activation at the new spot. It comes before the playNext test so that a motionless effect
  // shows it too.
  if (auto* fx = Fx.get(); fx && !fx->gameObject()->activeSelf()) fx->gameObject()->SetActive(true);
  if (!playNext) return;
  Engine::Transform* self = transform();
  // DownSpeed stays 0 until BloodStep sets it, so DownCurTime counts from the stain and not from
  // Play.
  if (DownSpeed > 0) {
    DownCurTime += dt;
    if (StartDown <= DownCurTime && DownCurTime < StartDown + DownTime)
      self->set_position(self->position() + Vector3::down * (dt * DownSpeed));
  }
  if (CurSpeed > 0) {
    self->set_position(self->position() + forward * (dt * CurSpeed));
    CurSpeed -= dt * SpeedDecay;
    // The fraction is capped at 1 so a long frame lands on the target: 0.3 s at RotationSpeed 5
    // would give 1.5. Turning ends with the slide, even if targetRotation is not reached.
    self->set_rotation(Quaternion::Slerp(self->rotation(), targetRotation, std::min(1.0f, dt * RotationSpeed)));
    BloodStep();
  }
  // The push fades on its own and may outlast the slide. bulletForward is not normalized, so its
  // length scales the push as well.
  if (power_ > 0) {
    self->set_position(self->position() + bulletForward * (dt * power_));
    power_ -= dt * SpeedDecay;
  }
}

void MonsterDie::BloodStep() {
  // The stain appears just before standstill, at 0.2 units per second or less, and stop limits it
  // to one per Play.
  if (CurSpeed > 0.2f || stop) return;
  stop = true;
  if (auto* blood = Blood.get()) {
    if (auto* stain = TransformUtility::AddHitEffect(blood, transform()->position(), Quaternion::identity, 0, true)) {
      bloodRemove = stain->GetComponent<AutoRemoveEffect>();
      // AddSpeed calls made before the stain existed changed playSpeed_ alone, so the stain takes
      // over the current rate here.
      if (auto* remover = bloodRemove.get()) remover->Speed = playSpeed_;
    }
  }
  // Both must be positive, which also guards the division: DownDis 1 over DownTime 2 sinks at 0.5
  // units per second. Fx is detached so that it does not sink along.
  if (DownDis > 0 && DownTime > 0) {
    DownSpeed = DownDis / DownTime;
    if (auto* fx = Fx.get()) fx->SetParent(nullptr);
  } else {
    DownSpeed = 0;
  }
  DownCurTime = 0;
}

void MonsterDie::AddSpeed() {
  playSpeed_ += 0.3f;
  if (auto* remover = bloodRemove.get()) remover->Speed = playSpeed_;
}

void MonsterDie::End() {
  if (auto* fx = Fx.get()) {
    fx->gameObject()->SetActive(false);
    if (auto* parent = fxParent.get()) {
      // The parent comes first because the saved position and angles are relative to it.
      fx->SetParent(parent, false);
      fx->set_localPosition(fxLocalPos);
      fx->set_localEulerAngles(fxLocalAngle);
    }
  }
  set_enabled(false);
  TransformUtility::Remove(gameObject());
}

void MonsterDie::OnDisable() {
  // If the object was deactivated with the component still enabled, this turns the component off,
  // so reactivating the object does not resume Update before Play.
  if (enabled()) set_enabled(false);
  stop = false;
  DownSpeed = 0;
  CurSpeed = 0;
  BloodMgr::Ins().Remove(this);
}

void MonsterDie::OnDestroy() {
  // A detached Fx is outside this object's hierarchy and would outlive it; an attached one is left
  // to its parent.
  if (auto* fx = Fx.get(); fx && !fx->parent()) Engine::Object::Destroy(fx->gameObject());
}
