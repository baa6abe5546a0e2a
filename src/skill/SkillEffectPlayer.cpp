/*
 * Plays a configured list of effects on a side's towers. Play copies each item's template and, for
 * the Self and Child targets, places the copy and passes it to Wait, which hits the unit in the
 * slot and arranges the copy's removal, at once or after the item's delay. The configuration is
 * read from JSON by the readers registered here, which reject unknown fields. Delayed work can
 * outlast the objects it was started for, so its callbacks hold references and test them again
 * when they run.
 */
#include "skill/SkillEffectPlayer.h"

#include <stdexcept>

#include "core/GameManager.h"
#include "engine/app/Application.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDescription.h"
#include "engine/timeline/TimelineAsset.h"
#include "skill/Attachable.h"
#include "skill/AutoRemoveEffect.h"
#include "skill/IGun.h"

namespace Vorn::Skill {

namespace {

std::shared_ptr<OwnedTemplate> ReadTemplate(const nlohmann::json& v, const std::string& what) {
  return std::make_shared<OwnedTemplate>(Engine::SceneDescription::ReadTemplateJson(v, what));
}

std::shared_ptr<SkillEffect> ReadEffect(const nlohmann::json& v) {
  auto effect = std::make_shared<SkillEffect>();
  for (const auto& [key, value] : v.items()) {
    if (key == "Name") {
      effect->Name = value.get<std::string>();
    } else if (key == "target") {
      effect->target = static_cast<SkillEffect::Target>(Engine::ReadTimelineEnum(value, {"None", "Child", "Self"}));
    } else if (key == "gameObject") {
      effect->gameObject = ReadTemplate(value, "SkillEffect.gameObject");
    } else if (key == "list") {
      // Created even when the array is empty, since Play takes a missing list as nothing to play.
      effect->list.emplace();
      for (const auto& node : value) {
        SkillEffect::EffectItem item;
        for (const auto& [field, fv] : node.items()) {
          if (field == "gameObject") item.gameObject = ReadTemplate(fv, "SkillEffect.list.gameObject");
          else if (field == "index") item.index = fv.get<std::string>();
          else if (field == "angle") item.angle = fv.get<int>();
          else if (field == "dt") item.dt = fv.get<float>();
          else if (field == "time") item.time = fv.get<float>();
          else throw std::invalid_argument("unknown item field " + field);
        }
        effect->list->push_back(std::move(item));
      }
    } else {
      throw std::invalid_argument("unknown SkillEffect field " + key);
    }
  }
  return effect;
}

const bool kRegistered = [] {
  Engine::ComponentRegistry::Register<SkillEffectPlayer>("SkillEffectPlayer")
      .Field("effect", [](SkillEffectPlayer& p, const nlohmann::json& v) { p.effect = ReadEffect(v); })
      .Field("towerDestroy",
             [](SkillEffectPlayer& p, const nlohmann::json& v) { p.towerDestroy = ReadTemplate(v, "towerDestroy"); });
  return true;
}();

// The copy stands where the anchor stands, turned by the item's angle about the vertical axis.
void PlaceOn(Engine::GameObject* copy, const Engine::Transform& anchor, int angle) {
  // The angle is applied after the anchor's own rotation, so an anchor turned by 90 degrees with
  // an item angle of 45 gives 135.
  copy->transform()->SetPositionAndRotation(
      anchor.position(), anchor.rotation() * Engine::Quaternion::Euler(0, static_cast<float>(angle), 0));
}

}  // namespace

OwnedTemplate::~OwnedTemplate() {
  // The template belongs to this holder and goes with it; whoever still needs the template has to
  // keep the shared pointer.
  if (Engine::GameObject* go = go_.get()) Engine::Object::DestroyImmediate(go);
}

void SkillEffectPlayer::Play(IGun* gun) {
  if (!Engine::Application::isPlaying() || !effect || !effect->list) return;
  // A missing gun counts as the other side and uses the top towers.
  const bool self = gun != nullptr && gun->Self();
  Engine::GameObject* root = Engine::GameObject::Find(self ? "Bottom/Towers" : "Top/Towers");
  if (root == nullptr) throw std::runtime_error("请添加一个测试父节点");
  if (GameManager::Ins == nullptr) Engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
  for (const auto& item : *effect->list) {
    Engine::GameObject* tpl = item.gameObject ? item.gameObject->get() : nullptr;
    // An item without a template of its own copies the object this player sits on.
    if (tpl == nullptr) tpl = gameObject();
    if (Engine::Ref<Engine::GameObject>(tpl) == nullptr) continue;
    Engine::GameObject* copy = Engine::Object::Instantiate(tpl);
    switch (effect->target) {
      case SkillEffect::Target::Self:
        PlaceOn(copy, *root->transform(), item.angle);
        Wait(copy, item, nullptr);
        break;
      case SkillEffect::Target::Child: {
        // Stays null when no child has the item's name; the copy is then left unplaced and hits
        // nothing, but its delay and lifetime still apply.
        Engine::Transform* slot = nullptr;
        for (int i = 0; i < root->transform()->childCount() && slot == nullptr; ++i)
          if (root->transform()->GetChild(i)->name() == item.index) slot = root->transform()->GetChild(i);
        if (slot != nullptr) PlaceOn(copy, *slot, item.angle);
        Wait(copy, item, slot);
        break;
      }
      case SkillEffect::Target::None:
        break;
    }
  }
  if (vibrate) vibrate(1);
}

// Splits the work into a hit and an end step, so that the immediate and the delayed path run the
// same code in the same order.
void SkillEffectPlayer::Wait(Engine::GameObject* copy, const SkillEffect::EffectItem& item, Engine::Transform* child) {
  const Engine::Ref<Engine::GameObject> shown(copy);
  const Engine::Ref<Engine::Transform> slot(child);
  // Copying the shared pointer keeps the template alive until a delayed hit has used it.
  auto destroyed = towerDestroy;
  auto hit = [slot, destroyed] {
    Engine::Transform* t = slot.get();
    // Covers both a copy without a slot and a slot that was destroyed during the delay.
    if (t == nullptr) return;
    if (auto* unit = t->gameObject()->GetComponentInChildren<Attachable>())
      unit->OnHit(destroyed ? destroyed->get() : nullptr);
  };
  auto end = [shown, lifetime = item.time] {
    Engine::GameObject* go = shown.get();
    if (go == nullptr) return;
    // The lifetime counts from this call, after the delay: dt 0.5 and time 2 remove the copy 2.5 s
    // after Play.
    if (lifetime > 0) Engine::Object::Destroy(go, lifetime);
    else if (go->GetComponent<AutoRemoveEffect>() == nullptr) go->AddComponent<AutoRemoveEffect>();
  };
  if (item.dt > 0) {
    // Hidden during the delay, so the copy does not show before its hit.
    copy->SetActive(false);
    After(item.dt, [hit, end, shown] {
      // The hit does not depend on the copy, so it still lands if the copy was destroyed while
      // waiting.
      hit();
      if (Engine::GameObject* go = shown.get()) go->SetActive(true);
      end();
    });
  } else {
    hit();
    end();
  }
}

void SkillEffectPlayer::Wait(float seconds, std::function<void()> callback) {
  StartRoutine(WaitRoutine(seconds, std::move(callback)));
}

// The callback is taken by value so that it lives in the routine's own frame across the wait; a
// reference could dangle by then.
Engine::Routine SkillEffectPlayer::WaitRoutine(float seconds, std::function<void()> callback) {
  co_await Engine::WaitForSeconds{seconds};
  callback();
}

// Prefers the game manager's timer and falls back to a routine on this player; the callback is
// moved into just one of them.
void SkillEffectPlayer::After(float seconds, std::function<void()> callback) {
  // A game manager made just now becomes the instance only once its start-up has run.
  if (GameManager* gm = GameManager::Ins.get()) gm->Wait(seconds, std::move(callback));
  else Wait(seconds, std::move(callback));
}

}  // namespace Vorn::Skill
