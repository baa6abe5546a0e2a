/*
 * Plays a timed list of property changes on a component and its children. Play starts a linear
 * tween whose value is the elapsed seconds; each of its updates goes to Apply, which recomputes
 * every item that has started and writes the result through SetProperty. The tween refers back to
 * this object, so it has to be killed before the transition goes away.
 */
#include "engine/ui/UITransition.h"

#include <algorithm>
#include <stdexcept>

#include "engine/ui/UIComponent.h"
#include "engine/ui/UITween.h"

namespace Engine::UI {
namespace {

void SetProperty(UIObject& obj, const std::string& property, float value) {
  if (property == "x") obj.x = value;
  else if (property == "y") obj.y = value;
  else if (property == "width") obj.width = value;
  else if (property == "height") obj.height = value;
  else if (property == "visible") obj.visible = value != 0;
}

bool KnownProperty(const std::string& property) {
  return property == "x" || property == "y" || property == "width" || property == "height" || property == "visible";
}

}  // namespace

UITransition::UITransition(UIComponent& owner, std::string name, std::vector<UITransitionItem> items)
    : name(std::move(name)), owner_(owner), items_(std::move(items)) {
  // Applied in time order, so a later change of a property wins over an earlier one.
  std::stable_sort(items_.begin(), items_.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
  // Messages use this->name because the parameter of the same name has already been moved from.
  for (const auto& item : items_) {
    if (!KnownProperty(item.property))
      throw std::invalid_argument("transition \"" + this->name + "\" changes unknown property \"" + item.property + "\"");
    if (item.time < 0 || item.duration < 0)
      throw std::invalid_argument("transition \"" + this->name + "\" has a negative time");
  }
}

UITransition::~UITransition() {
  // The tween list shares ownership of the clock, which could otherwise keep stepping and call
  // into a destroyed transition.
  if (clock_) clock_->Kill();
}

float UITransition::totalDuration() const {
  float total = 0;
  for (const auto& item : items_) total = std::max(total, item.time + item.duration);
  return total;
}

UIObject* UITransition::Target(const UITransitionItem& item) const {
  if (item.target.empty()) return &owner_;
  return owner_.GetChild(item.target).get();
}

void UITransition::Apply(float elapsed) {
  for (const auto& item : items_) {
    // An item leaves its property alone until its time comes; `from` is not shown early.
    if (elapsed < item.time) continue;
    UIObject* target = Target(item);
    if (!target) continue;
    // From 0 to 100 at time 1 over 2 seconds with QuadOut, second 2 gives fraction 0.5, eased
    // 0.75, value 75. Past the end the fraction exceeds 1 and EaseFraction clamps it, so the item
    // holds `to`.
    const float fraction = item.duration > 0 ? (elapsed - item.time) / item.duration : 1;
    const float value = item.property == "visible" ? item.to
                                                   : item.from + (item.to - item.from) * EaseFraction(item.ease, fraction);
    SetProperty(*target, item.property, value);
  }
}

void UITransition::Play(std::function<void()> onComplete) {
  if (clock_) clock_->Kill();
  onComplete_ = std::move(onComplete);
  // Shows the items at time 0 right away, since the new clock takes its first step only later.
  Apply(0);
  // The clock runs linearly through the transition's seconds; each item eases on its own.
  clock_ = UITween::To(0, totalDuration(), totalDuration());
  clock_->SetEase(UIEase::Linear).SetTarget(this);
  clock_->OnUpdate([this](const UITweener& t) { Apply(t.value()); });
  clock_->OnComplete([this] {
    // Moved out before the call, so a completion that plays the transition again can store a new
    // one without it being cleared afterwards.
    auto done = std::move(onComplete_);
    onComplete_ = nullptr;
    if (done) done();
  });
}

void UITransition::Stop(bool setToComplete, bool processCallback) {
  if (!playing()) return;
  // Taken before anything else runs; the plain Kill below drops the clock's own callbacks, so the
  // completion can run only from here.
  auto done = std::move(onComplete_);
  onComplete_ = nullptr;
  clock_->Kill();
  if (setToComplete) Apply(totalDuration());
  if (processCallback && done) done();
}

bool UITransition::playing() const { return clock_ && !clock_->finished(); }

}  // namespace Engine::UI
