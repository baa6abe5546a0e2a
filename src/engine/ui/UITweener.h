#pragma once
// One interface tween: a value eased from a start to an end over a duration, after an
// optional delay, stepped on interface time by UITween. Callbacks run on the main thread.
#include <functional>
#include <memory>

namespace Engine::UI {

enum class UIEase { Linear, QuadIn, QuadOut, QuadInOut };

// The eased fraction for a linear fraction t in [0, 1].
float EaseFraction(UIEase ease, float t);

class UITweener {
 public:
  UITweener(float start, float end, float duration) : startValue(start), endValue(end), duration(duration) {}

  UITweener& SetDelay(float seconds);
  UITweener& SetEase(UIEase e);
  // What the tween works on, for UITween::Kill and IsTweening by target.
  UITweener& SetTarget(const void* target);
  UITweener& OnUpdate(std::function<void(const UITweener&)> callback);
  UITweener& OnComplete(std::function<void()> callback);

  const float startValue;
  const float endValue;
  const float duration;
  float delay() const { return delay_; }
  UIEase ease() const { return ease_; }
  const void* target() const { return target_; }
  // The current value: the start until the delay is over, then eased towards the end.
  float value() const { return value_; }
  // Seconds since the delay ended, at most the duration.
  float elapsed() const { return elapsed_; }
  bool completed() const { return completed_; }
  bool killed() const { return killed_; }
  // Over one way or the other: it takes no more steps.
  bool finished() const { return completed_ || killed_; }

  // Stops the tween. With `complete` it first takes its end value and runs its update and
  // completion callbacks; otherwise they do not run.
  void Kill(bool complete = false);

  // One step of interface time (UITween calls this).
  void Advance(float seconds);

 private:
  void Finish();

  float delay_ = 0;
  UIEase ease_ = UIEase::QuadOut;
  const void* target_ = nullptr;
  std::function<void(const UITweener&)> onUpdate_;
  std::function<void()> onComplete_;
  float value_ = startValue;
  float waited_ = 0;
  float elapsed_ = 0;
  bool completed_ = false;
  bool killed_ = false;
};

}  // namespace Engine::UI
