/*
 * Carries one clip from spawning to clean-up. OnBehaviourPlay finds the unit, opens the
 * effectNodes_ list and spawns by parent type; ProcessFrame then follows the target and steps the
 * particles to the clip time; pause, stop and destroy end in Remove. Whether effectNodes_ holds a
 * list is the shared switch: without one LoadEffect refuses to spawn and ProcessFrame follows
 * nothing. Effects with notCtrlTime are neither tracked nor stepped here.
 */
#include "skill/EffectPlayableBehaviour.h"

#include <stdexcept>

#include "assets/LoadMgr.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "skill/AutoRemoveEffect.h"
#include "skill/FxBeam.h"
#include "skill/IGun.h"
#include "skill/ISize.h"
#include "skill/SkillEffectPlayer.h"
#include "skill/TransformUtility.h"

namespace Vorn::Skill {

using Engine::GameObject;
using Engine::Transform;

Engine::GameObject* EffectPlayableBehaviour::Effect() const {
  // Stays unset when the clip was built without a valid effect; OnBehaviourPlay then leaves early.
  if (!mEffect) return nullptr;
  if (auto* loaded = dynamic_cast<GameObject*>(mEffect->Asset())) return loaded;
  if (!mEffect->RuntimeKeyIsValid()) return nullptr;
  return LoadMgr::Ins().FormCache<GameObject>(mEffect->AssetGUID());
}

// gun_ is a plain interface pointer that cannot tell when its component is destroyed.
// gunComponent_ refers to the same object and can, so read the unit through this method and not
// from gun_.
IGun* EffectPlayableBehaviour::gun() const { return gunComponent_.alive() ? gun_ : nullptr; }

void EffectPlayableBehaviour::AddParticles(GameObject* effect) {
  for (auto* ps : effect->GetComponentsInChildren<Engine::ParticleSystem>(false)) particles_.emplace_back(ps);
  m_LastPlayableTime.assign(particles_.size(), kUnsetTime);
  m_LastParticleTime.assign(particles_.size(), kUnsetTime);
}

void EffectPlayableBehaviour::Track(GameObject* effect) {
  // Untracked effects are out of reach for Remove and for the target following in ProcessFrame.
  if (!notCtrlTime && effectNodes_) effectNodes_->emplace_back(effect);
}

// What every spawn gets: an AutoRemoveEffect when it runs by itself, and its particles.
void EffectPlayableBehaviour::Spawned(GameObject* effect) {
  // Nothing here gives such an effect back, so it needs a component that ends it. One already on
  // the pooled object is kept and not doubled.
  if (notCtrlTime && effect->GetComponent<AutoRemoveEffect>() == nullptr) effect->AddComponent<AutoRemoveEffect>();
  AddParticles(effect);
}

GameObject* EffectPlayableBehaviour::LoadEffect(Transform* anchor) {
  if (Engine::Ref<Transform>(anchor) == nullptr || !effectNodes_) return nullptr;
  GameObject* effect = TransformUtility::Load(Effect(), anchor->position(), anchor->rotation());
  if (effect == nullptr) return nullptr;
  Spawned(effect);
  Transform* t = effect->transform();
  t->SetPositionAndRotation(anchor->position(), anchor->rotation());
  // The effect gets no parent here, so it takes the anchor's world scale and not its local one.
  t->set_localScale(anchor->lossyScale());
  if (layer > 0) TransformUtility::SetLayer(effect, layer);
  return effect;
}

void EffectPlayableBehaviour::OnBehaviourPlay(Engine::Playable, const Engine::FrameData&) {
  particles_.clear();
  m_LastPlayableTime.clear();
  m_LastParticleTime.clear();
  GameObject* tpl = Effect();
  if (tpl == nullptr) return;
  GameObject* owner = gameObject.get();
  gun_ = owner != nullptr ? owner->GetComponent<IGun>() : nullptr;
  gunComponent_ = dynamic_cast<Engine::Component*>(gun_);
  // Must come before any spawn, because LoadEffect returns none while there is no list.
  effectNodes_.emplace();
  IGun* unit = gun();
  // Dereferences unit, so call it only after the null check in the branch.
  const auto muzzles = [&]() -> const Muzzles& { return isLvUp ? unit->GetLvUpMuzzle() : unit->GetMuzzle(); };

  switch (effectType) {
    case ParentType::Bullet: {
      if (unit == nullptr) return;
      for (const auto& muzzle : muzzles()) {
        GameObject* effect = LoadEffect(muzzle.get());
        if (effect == nullptr) continue;
        Transform* t = effect->transform();
        // As a child of the muzzle the effect moves with it and needs no following in
        // ProcessFrame. The local pose and scale are then reset, replacing those LoadEffect took
        // from the anchor.
        t->SetParent(muzzle.get());
        t->set_localPosition(Engine::Vector3::zero);
        t->set_localEulerAngles(Engine::Vector3::zero);
        t->set_localScale(Engine::Vector3::one);
        Track(effect);
      }
      break;
    }
    case ParentType::Self: {
      if (GameObject* effect = owner != nullptr ? LoadEffect(owner->transform()) : nullptr) Track(effect);
      break;
    }
    case ParentType::Target: {
      if (unit == nullptr) return;
      const TargetList& targets = unit->GetMultipleTarget();
      if (lockWithPos) {
        // Positions are copied out first, so spawning does not run while the unit's target list is
        // being walked. With an empty list the unit's single aim position is used: three targets
        // give three effects, none gives one.
        std::vector<Engine::Vector3> positions;
        for (const auto& entry : targets) positions.push_back(entry->srcPos);
        if (targets.empty()) positions.push_back(unit->TargetPos());
        for (const auto& position : positions) {
          GameObject* effect = TransformUtility::Load(Effect(), position, Engine::Quaternion::identity);
          // Every position uses the same template, so the first failure ends the loop instead of
          // trying the rest.
          if (effect == nullptr) break;
          Spawned(effect);
          if (layer > 0) TransformUtility::SetLayer(effect, layer);
          Track(effect);
        }
      } else {
        std::vector<Transform*> anchors;
        for (const auto& entry : targets) anchors.push_back(entry->target.get());
        if (targets.empty()) anchors.push_back(unit->Target());
        for (Transform* anchor : anchors)
          if (GameObject* effect = LoadEffect(anchor)) Track(effect);
      }
      break;
    }
    case ParentType::AimLine: {
      if (unit == nullptr || Engine::Ref<Transform>(unit->Target()) == nullptr) return;
      const Muzzles& from = muzzles();
      // An aim line needs a muzzle to start from, so an empty list is reported as an error,
      // whereas the Bullet branch just spawns nothing.
      if (from.empty()) throw std::runtime_error("子弹口不能为空");
      for (const auto& muzzle : from) {
        GameObject* effect = LoadEffect(muzzle.get());
        if (effect == nullptr) continue;
        if (auto* beam = effect->GetComponent<FxBeam>()) {
          effect->transform()->set_localScale(Engine::Vector3::one);
          Transform* aimed = unit->Target();
          // Raises the beam's end by half the target's height: a size of 3 gives 1.5. A target
          // without ISize leaves fixY as it was.
          if (auto* sized = aimed->gameObject()->GetComponent<ISize>()) beam->fixY = sized->Size().y / 2;
          beam->set_Src(muzzle.get());
          beam->set_Target(aimed);
        }
        Track(effect);
      }
      break;
    }
    case ParentType::Towers: {
      GameObject* effect = owner != nullptr ? LoadEffect(owner->transform()) : nullptr;
      if (effect == nullptr) break;
      Track(effect);
      if (auto* player = effect->GetComponent<SkillEffectPlayer>()) player->Play(unit);
      break;
    }
  }
}

void EffectPlayableBehaviour::ProcessFrame(Engine::Playable playable, const Engine::FrameData&, Engine::Object*) {
  if (!lockWithPos && effectNodes_) {
    if (IGun* unit = gun()) {
      Transform* aimed = unit->Target();
      const bool live = Engine::Ref<Transform>(aimed) != nullptr;
      // Only these two types depend on a living target. Bullet, Self and Towers effects stay when
      // it is gone.
      if (!live && (effectType == ParentType::Target || effectType == ParentType::AimLine)) {
        Remove();
      } else if (live && effectType == ParentType::Target) {
        // Every effect of the clip stands on the unit's one target.
        for (const auto& node : *effectNodes_)
          if (GameObject* effect = node.get()) effect->transform()->set_position(aimed->position());
      }
    }
  }
  // Remove empties particles_, so a clip that has just lost its target also stops here.
  if (notCtrlTime || particles_.empty()) return;
  const float t = static_cast<float>(playable.GetTime());
  for (std::size_t i = 0; i < particles_.size(); ++i) {
    Engine::ParticleSystem* ps = particles_[i].get();
    if (ps == nullptr) continue;
    // A restart is needed when the play head went back or when something else changed the system's
    // own time. An unset record is the largest float, so the first frame always takes this path.
    // After a record of 0.5, a clip time of 0.6 advances by 0.1, while 0.2 restarts and simulates
    // 0.2; an unchanged time simulates nothing.
    if (t < m_LastPlayableTime[i] || !Engine::Mathf::Approximately(ps->time(), m_LastParticleTime[i]))
      Simulate(ps, t, true);
    else if (t > m_LastPlayableTime[i])
      Simulate(ps, t - m_LastPlayableTime[i], false);
    m_LastPlayableTime[i] = t;
    m_LastParticleTime[i] = ps->time();
  }
}

void EffectPlayableBehaviour::Simulate(Engine::ParticleSystem* ps, float time, bool restart) {
  const float step = Engine::Time::maximumDeltaTime;
  if (restart) ps->Simulate(0, false, true, false);
  float left = time;
  // With a largest step of 0.25, a time of 0.625 runs as 0.25, 0.25 and 0.125.
  while (left > step) {
    ps->Simulate(step, false, false, false);
    left -= step;
  }
  if (left > 0) ps->Simulate(left, false, false, false);
}

// Can be called repeatedly, as stop and destroy may follow each other: the second call finds no
// list and does nothing.
void EffectPlayableBehaviour::Remove() {
  particles_.clear();
  if (effectNodes_) {
    for (std::size_t i = effectNodes_->size(); i-- > 0;) {
      GameObject* effect = (*effectNodes_)[i].get();
      if (effect == nullptr) continue;
      // Detached first, so a pooled effect does not stay below a muzzle and share that object's
      // fate.
      effect->transform()->SetParent(nullptr);
      TransformUtility::Remove(effect);
    }
  }
  effectNodes_.reset();
}

void EffectPlayableBehaviour::OnBehaviourPause(Engine::Playable, const Engine::FrameData& info) {
  // Unsetting the records makes the next processed frame restart every particle system, even when
  // the effects are kept because the state is not Paused.
  m_LastPlayableTime.assign(m_LastPlayableTime.size(), kUnsetTime);
  if (info.effectivePlayState == Engine::PlayState::Paused) Remove();
}

void EffectPlayableBehaviour::OnGraphStop(Engine::Playable) { Remove(); }

void EffectPlayableBehaviour::OnPlayableDestroy(Engine::Playable) {
  Remove();
  gameObject = nullptr;
}

}  // namespace Vorn::Skill
