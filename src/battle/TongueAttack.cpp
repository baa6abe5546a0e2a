/*
 * Drives the grab through the PlayForward states from two callbacks. Update notices the start of
 * Stick and runs Swallow, while OnAnimatorMove makes the step from Stick to Swallow and ends Eat.
 * During a grab, target is the shrinking copy and src the hidden original; DropCopy releases both,
 * and OnDisable calls it too, so an interrupted attack still brings the original back.
 */
#include "battle/TongueAttack.h"

#include <algorithm>

#include "assets/LoadMgr.h"
#include "battle/MonsterProxy.h"
#include "engine/audio/AudioJson.h"
#include "engine/loop/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "skill/AutoRemoveEffect.h"
#include "skill/TransformUtility.h"

using Engine::Vector3;

namespace {

const bool kRegistered = [] {
  using T = TongueAttack;
  // Builds a setter for one string member. The four fields that use it hold paths or addresses,
  // which Start resolves.
  auto text = [](std::string T::*member) {
    return [member](T& t, const nlohmann::json& v) { t.*member = v.get<std::string>(); };
  };
  Engine::ComponentRegistry::Register<T>("TongueAttack")
      .Field("tongue", text(&T::tonguePath))
      .Field("flash", text(&T::flashPath))
      .Field("EatEffect", text(&T::eatEffectName))
      .Field("HitEffect", text(&T::hitEffectName))
      .Field("Stick", &T::Stick)
      .Field("Back", &T::Back)
      .Field("Eat", &T::Eat)
      .Field("BackSpeed", &T::BackSpeed)
      .Field("Distance", &T::Distance)
      .Field("ScaleSpeed", &T::ScaleSpeed)
      .Field("eventNameRef", &T::eventNameRef);
  return true;
}();

// Height is left out: (0, 5, 0) and (3, 0, 4) are 5 apart.
float FlatDistance(Vector3 a, Vector3 b) { return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }

}  // namespace

// The state, target and src are not copied, so a clone cannot destroy a copy that belongs to its
// source.
TongueAttack::TongueAttack(const TongueAttack& other)
    : Cloneable(other),
      tongue(other.tongue),
      Stick(other.Stick),
      Back(other.Back),
      Eat(other.Eat),
      BackSpeed(other.BackSpeed),
      Distance(other.Distance),
      ScaleSpeed(other.ScaleSpeed),
      flash(other.flash),
      EatEffect(other.EatEffect),
      HitEffect(other.HitEffect),
      eventNameRef(other.eventNameRef),
      tonguePath(other.tonguePath),
      flashPath(other.flashPath),
      eatEffectName(other.eatEffectName),
      hitEffectName(other.hitEffectName) {}

// The two effects are templates to instantiate, not parts of the monster, so they stay shared.
void TongueAttack::RemapReferences(const Engine::ObjectRemap& remap) {
  tongue = remap(tongue);
  flash = remap(flash);
}

void TongueAttack::Start() {
  if (!tongue && !tonguePath.empty()) tongue = transform()->Find(tonguePath);
  if (!flash && !flashPath.empty())
    if (auto* t = transform()->Find(flashPath)) flash = t->GetComponent<Engine::Animator>();
  if (!EatEffect && !eatEffectName.empty()) EatEffect = LoadMgr::Ins().LoadGameObject(eatEffectName);
  if (!HitEffect && !hitEffectName.empty()) HitEffect = LoadMgr::Ins().LoadGameObject(hitEffectName);
  // Until this has run, Update and OnAnimatorMove return at once for lack of an animator.
  animator = GetComponent<Engine::Animator>();
  monster = GetComponent<MonsterProxy>();
}

void TongueAttack::Reset() {
  MonsterProxy* m = monster.get();
  Engine::Transform* aim = m ? m->Target() : nullptr;
  if (!aim) return;
  // Read before the target is centred on its parent below, and kept for the whole attack, so the
  // tongue reaches for this spot even if the target moves on.
  targetPos = aim->position();
  aim->set_localPosition(Vector3::zero);
  aim->set_localScale(Vector3::one);
  curScale = 1;
  flashActive = false;
  if (auto* overlay = flash.get()) overlay->set_enabled(false);
}

void TongueAttack::Test() {
  if (auto* a = animator.get()) {
    a->StopPlayback();
    a->SetInteger("State", static_cast<int>(MonsterAni::Attack));
  }
  Reset();
}

Engine::GameObject* TongueAttack::AddHitEffect(Engine::GameObject* hit, Vector3 position, Engine::Quaternion identity,
                                               int hitLayer) {
  if (!hit) return nullptr;
  Engine::GameObject* go = Engine::Object::Instantiate(hit, position, identity);
  if (!go) return nullptr;
  auto* remover = go->GetComponent<AutoRemoveEffect>();
  if (!remover) remover = go->AddComponent<AutoRemoveEffect>();
  // The copy is made outside any pool, so it has to be destroyed at the end. A hitLayer of 0 keeps
  // the template's layers.
  remover->autoDestroy = true;
  if (hitLayer > 0) TransformUtility::SetLayer(go, hitLayer);
  return go;
}

void TongueAttack::PlaySound(Engine::GameObject* go) {
  if (eventNameRef.IsNull() || !go) return;
  TransformUtility::PlayOneShot(eventNameRef, go->transform()->position());
}

void TongueAttack::Update() {
  Engine::Animator* a = animator.get();
  if (!a) return;
  switch (PlayForward) {
    case AttackState::None:
      if (!a->GetCurrentAnimatorStateInfo(0).IsName(Stick)) break;
      Reset();
      PlayForward = AttackState::Stick;
      // Falls through so that an attack whose "State" is already 0 is dropped in the same frame.
      [[fallthrough]];
    case AttackState::Stick:
      if (a->GetInteger("State") == 0) PlayForward = AttackState::None;
      break;
    case AttackState::Swallow:
      Swallow();
      break;
    // Nothing to do here: OnAnimatorMove ends this state.
    case AttackState::Eat:
      break;
  }
}

// The animator is used unchecked; Update has tested it before calling.
void TongueAttack::Swallow() {
  Engine::Animator* a = animator.get();
  const Engine::AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
  const bool back = info.IsName(Back);
  // Back plays in reverse, so its normalized time falls, and 0.1 or less means the tongue is
  // nearly home. Playback mode and the negative speed are then undone before anything else plays.
  if (back && info.normalizedTime <= 0.1f) {
    a->StopPlayback();
    a->set_speed(1);
    // A copy on the tongue leads to Eat; an empty tongue ends the attack right here.
    if (target) {
      a->CrossFade(Eat, 0.1f);
      if (auto* eatEffect = EatEffect.get())
        if (auto* fx = AddHitEffect(eatEffect, transform()->position(), transform()->rotation(), 0)) {
          fx->transform()->SetParent(transform());
          fx->transform()->set_localPosition(Vector3::zero);
          fx->transform()->set_localEulerAngles(Vector3::zero);
          fx->transform()->set_localScale(Vector3::one);
        }
      PlayForward = AttackState::Eat;
    } else {
      PlayForward = AttackState::None;
      a->SetInteger("State", 0);
    }
  }
  // The copy shrinks to nothing, never past it (a negative scale would mirror it).
  curScale = std::max(0.0f, curScale - Engine::Time::deltaTime * ScaleSpeed);
  // The copy follows the tip while it shrinks. From a scale of 1, ScaleSpeed 2 brings it to
  // nothing in half a second, whatever BackSpeed is.
  if (auto* copy = target.get()) {
    if (auto* tip = tongue.get()) copy->set_position(tip->position());
    copy->set_localScale(Vector3(curScale, curScale, curScale));
  }
  Engine::Animator* overlay = flash.get();
  // flashActive starts the overlay once per attack, at the body's current normalized time.
  if (back && overlay && !flashActive && overlay->gameObject()->activeSelf()) {
    overlay->set_enabled(true);
    flashActive = true;
    overlay->StopPlayback();
    overlay->set_speed(1);
    overlay->Play(Back, 0, info.normalizedTime);
  }
}

void TongueAttack::OnAnimatorMove() {
  Engine::Animator* a = animator.get();
  if (!a) return;
  if (PlayForward == AttackState::Stick) {
    Engine::Transform* tip = tongue.get();
    // The comparison is strict, so a Distance of 0 is never met.
    if (!tip || !(FlatDistance(tip->position(), targetPos) < Distance)) return;
    a->StartPlayback();
    // Back takes over at the point Stick had reached: from 0.6 it runs down towards 0.
    a->Play(Back, 0, a->GetCurrentAnimatorStateInfo(0).normalizedTime);
    a->set_speed(-BackSpeed);
    PlayForward = AttackState::Swallow;
    MonsterProxy* m = monster.get();
    Engine::Transform* aim = m ? m->Target() : nullptr;
    // The state is already Swallow, so the tongue still returns, but with target empty.
    if (!aim || m->TargetHasShield()) return;
    Engine::GameObject* copy = Engine::Object::Instantiate(aim->gameObject(), aim->position(), aim->rotation());
    target = copy->transform();
    src = aim;
    // Scaling to zero hides the original while leaving it active; DropCopy sets the scale back to
    // one.
    aim->set_localScale(Vector3::zero);
    if (auto* hitEffect = HitEffect.get())
      if (auto* fx = AddHitEffect(hitEffect, targetPos, Engine::Quaternion::identity, 0); fx && m->CanPlaySound())
        PlaySound(fx);
    return;
  }
  if (PlayForward == AttackState::Eat) {
    const auto info = a->GetCurrentAnimatorStateInfo(0);
    // During the cross-fade the current state is still Back, so this waits until Eat has taken
    // over and is within its first quarter.
    if (!info.IsName(Eat) || info.normalizedTime > 0.25f) return;
    PlayForward = AttackState::None;
    a->SetInteger("State", 0);
    DropCopy();
  }
}

// Clears both references, so a second call does nothing. The original returns at scale one, the
// same value Reset gives it.
void TongueAttack::DropCopy() {
  if (auto* copy = target.get()) Engine::Object::Destroy(copy->gameObject());
  target = nullptr;
  if (auto* real = src.get()) real->set_localScale(Vector3::one);
  src = nullptr;
}

void TongueAttack::OnDisable() {
  PlayForward = AttackState::None;
  DropCopy();
}
