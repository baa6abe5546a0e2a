#pragma once
// A named, authored animation of a component's parts: each item changes one property of one
// child (or of the component itself) at a time into the transition, either at once or eased
// over a duration. Played on interface time through the toolkit's tweens, so killing all
// interface tweens stops it too (without its completion).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/UITweener.h"

namespace Engine::UI {

class UIComponent;
class UIObject;

struct UITransitionItem {
  // Seconds from the start of the transition.
  float time = 0;
  // The child's name; empty for the component itself.
  std::string target;
  // "x", "y", "width", "height" (eased from `from` to `to`) or "visible" (set to `to` != 0).
  std::string property;
  float from = 0;
  float to = 0;
  // 0: the value is set to `to` at `time`.
  float duration = 0;
  UIEase ease = UIEase::QuadOut;
};

class UITransition {
 public:
  UITransition(UIComponent& owner, std::string name, std::vector<UITransitionItem> items);
  ~UITransition();

  const std::string name;
  const std::vector<UITransitionItem>& items() const { return items_; }
  // The end of the last item.
  float totalDuration() const;

  // Plays from the start; `onComplete` runs when the last item is over. Playing again while it
  // plays starts it over without calling the previous completion.
  void Play(std::function<void()> onComplete = {});
  // With `setToComplete` every item takes its end value; `processCallback` then runs the
  // completion as well.
  void Stop(bool setToComplete = true, bool processCallback = false);
  bool playing() const;

 private:
  void Apply(float elapsed);
  UIObject* Target(const UITransitionItem& item) const;

  UIComponent& owner_;
  std::vector<UITransitionItem> items_;
  std::shared_ptr<UITweener> clock_;
  std::function<void()> onComplete_;
};

}  // namespace Engine::UI
