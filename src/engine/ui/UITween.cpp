/*
 * Owns the running interface tweens in one list and steps them each frame. To adds a tween and, on
 * first use, hooks Advance into the frame loop; a tween then waits out its delay, eases its value,
 * reports it and finishes. Finished tweens stay in the list until Prune, so the queries here check
 * finished() instead of relying on presence. Stepping and killing work on a copy of the list,
 * because callbacks may add or remove tweens.
 */
#include "engine/ui/UITween.h"

#include <algorithm>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/loop/FrameHooks.h"
#include "engine/loop/Time.h"
#include "engine/task/ErrorReport.h"

namespace Engine::UI {
namespace {

std::vector<std::shared_ptr<UITweener>>& Tweens() {
  static auto& tweens = *new std::vector<std::shared_ptr<UITweener>>;
  return tweens;
}

void Hook() {
  // The static initializer runs once, so later tweens add no second hook.
  [[maybe_unused]] static const int token = (AddResetHandler([] { UITween::KillAll(); }),
      FrameHooks::Add(FramePhase::Tweens, [] { UITween::Advance(Time::unscaledDeltaTime); }));
}

void Prune() {
  std::erase_if(Tweens(), [](const std::shared_ptr<UITweener>& t) { return t->finished(); });
}

// Kills the matching tweens; a callback that fails does not keep the others alive.
template <class Match>
void KillWhere(Match match, bool complete) {
  const auto snapshot = Tweens();
  // Checked again for each tween, as an earlier one's callback may have finished it meanwhile.
  for (const auto& t : snapshot)
    if (!t->finished() && match(*t)) detail::RunReportingErrors([&] { t->Kill(complete); });
  Prune();
}

}  // namespace

float EaseFraction(UIEase ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case UIEase::Linear: return t;
    case UIEase::QuadIn: return t * t;
    case UIEase::QuadOut: return t * (2 - t);
    // Two parabolas that meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    case UIEase::QuadInOut: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
  }
  return t;
}

UITweener& UITweener::SetDelay(float seconds) {
  delay_ = std::max(seconds, 0.0f);
  return *this;
}
UITweener& UITweener::SetEase(UIEase e) {
  ease_ = e;
  return *this;
}
UITweener& UITweener::SetTarget(const void* target) {
  target_ = target;
  return *this;
}
UITweener& UITweener::OnUpdate(std::function<void(const UITweener&)> callback) {
  onUpdate_ = std::move(callback);
  return *this;
}
UITweener& UITweener::OnComplete(std::function<void()> callback) {
  onComplete_ = std::move(callback);
  return *this;
}

void UITweener::Advance(float seconds) {
  if (finished()) return;
  if (waited_ < delay_) {
    waited_ += seconds;
    if (waited_ < delay_) return;
    // Time beyond the delay counts towards the tween: with a delay of 0.5 and steps of 0.2, the
    // third step reaches 0.6 and passes on about 0.1. No update callback runs while waiting.
    seconds = waited_ - delay_;
  }
  elapsed_ = std::min(elapsed_ + seconds, duration);
  // A zero duration reaches the end value on the first step after the delay.
  const float fraction = duration > 0 ? elapsed_ / duration : 1;
  value_ = startValue + (endValue - startValue) * EaseFraction(ease_, fraction);
  if (onUpdate_) onUpdate_(*this);
  if (elapsed_ >= duration) Finish();
}

void UITweener::Finish() {
  if (finished()) return;
  // Set before the completion runs, so the callback sees a finished tween and killing it from
  // there does nothing.
  completed_ = true;
  auto done = std::move(onComplete_);
  onUpdate_ = nullptr;
  if (done) done();
}

void UITweener::Kill(bool complete) {
  if (finished()) return;
  if (!complete) {
    killed_ = true;
    onUpdate_ = nullptr;
    onComplete_ = nullptr;
    return;
  }
  // Jumps straight to the end, even if the delay is not over.
  elapsed_ = duration;
  value_ = endValue;
  if (onUpdate_) onUpdate_(*this);
  Finish();
}

std::shared_ptr<UITweener> UITween::To(float start, float end, float duration) {
  Hook();
  auto tween = std::make_shared<UITweener>(start, end, std::max(duration, 0.0f));
  Tweens().push_back(tween);
  return tween;
}

bool UITween::IsTweening(const void* target) {
  const auto& tweens = Tweens();
  // Tweens without a target hold null, so a null query would otherwise match them all.
  return target != nullptr && std::any_of(tweens.begin(), tweens.end(), [target](const auto& t) {
           return !t->finished() && t->target() == target;
         });
}

void UITween::Kill(const void* target, bool complete) {
  if (target == nullptr) return;
  KillWhere([target](const UITweener& t) { return t.target() == target; }, complete);
}

void UITween::KillAll(bool complete) {
  KillWhere([](const UITweener&) { return true; }, complete);
}

int UITween::count() {
  const auto& tweens = Tweens();
  return static_cast<int>(std::count_if(tweens.begin(), tweens.end(), [](const auto& t) { return !t->finished(); }));
}

void UITween::Advance(float seconds) {
  // Tweens made during this step take their first step in the next one.
  const auto snapshot = Tweens();
  for (const auto& t : snapshot) {
    detail::RunReportingErrors([&] {
      try {
        t->Advance(seconds);
      } catch (...) {
        // A tween whose callback fails is over; it would fail again on every frame.
        t->Kill();
        // Rethrown so that the error is still reported while the loop goes on. If the completion
        // callback was what failed, the tween already counts as completed and the Kill above
        // changes nothing.
        throw;
      }
    });
  }
  Prune();
}

}  // namespace Engine::UI
