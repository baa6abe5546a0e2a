#pragma once
// A scripted multi-hit effect: a list of items, each an effect copy placed on the side's tower
// root or on one of its tower slots, shown after its delay, hitting the tower in that slot and
// then ending. An effect clip of parent type Towers starts it (SkillEffectPlayer.Play) on the
// effect it spawned.
//
// In descriptions:
//   {"type": "SkillEffectPlayer", "towerDestroy": {<object>},
//    "effect": {"target": "Child", "list": [{"gameObject": {<object>}, "index": "2", "angle": 90,
//                                            "dt": 0.5, "time": 0}]}}
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Vorn::Skill {

class IGun;

// An object template owned by the description that read it: destroyed with the last holder.
class OwnedTemplate {
 public:
  explicit OwnedTemplate(Engine::GameObject* go) : go_(go) {}
  OwnedTemplate(const OwnedTemplate&) = delete;
  OwnedTemplate& operator=(const OwnedTemplate&) = delete;
  ~OwnedTemplate();
  Engine::GameObject* get() const { return go_.get(); }

 private:
  Engine::Ref<Engine::GameObject> go_;
};

class SkillEffect {
 public:
  enum class Target : int { None = 0, Child = 1, Self = 2 };

  struct EffectItem {
    // The effect; when missing the player's own object is copied instead.
    std::shared_ptr<OwnedTemplate> gameObject;
    // The tower slot (a child of the side's tower root) the item hits, for Child.
    std::string index;
    // Extra turn about the vertical axis, after the anchor's rotation.
    int angle = 0;
    // Seconds before the item shows and hits; 0 or less: at once.
    float dt = 0;
    // Seconds the copy lives once shown; 0 or less: its AutoRemoveEffect ends it.
    float time = 0;
  };

  std::string Name;
  Target target = Target::None;
  std::shared_ptr<OwnedTemplate> gameObject;
  std::optional<std::vector<EffectItem>> list;
};

class SkillEffectPlayer : public Engine::Cloneable<SkillEffectPlayer, Engine::Behaviour> {
 public:
  std::shared_ptr<SkillEffect> effect;
  // What a tower shows when it loses its last star, handed to its hit.
  std::shared_ptr<OwnedTemplate> towerDestroy;

  // Asks for the short vibration after a play; the script helpers install it.
  static inline std::function<void(int level)> vibrate;

  // Plays the items for the unit's side ("Bottom/Towers" when its Self is set, "Top/Towers"
  // otherwise). Throws "请添加一个测试父节点" when that root does not exist.
  void Play(IGun* gun);
  // The timed appearance, hit and end of one item's copy.
  void Wait(Engine::GameObject* copy, const SkillEffect::EffectItem& item, Engine::Transform* child);
  // Calls `callback` after `seconds` of game time, from a routine on this component.
  void Wait(float seconds, std::function<void()> callback);

 private:
  Engine::Routine WaitRoutine(float seconds, std::function<void()> callback);
  // The game manager's timed call, or this component's own while there is no game manager.
  void After(float seconds, std::function<void()> callback);
};

}  // namespace Vorn::Skill
