/*
 * Moves a value along a delayed, eased and looped timeline and tells callbacks about it. Step uses
 * up the delay, captures the start value once, advances the position and passes it to ApplyAt,
 * which splits it into a loop number and a share of that loop; ApplyLoop turns these into the
 * progress the driver gets. Finish runs the completion list, either from Step at the end or from a
 * completing Kill. Callbacks may pause, restart or kill the tween they run in, so Step reads the
 * flags again after them.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {
// Frame times summed in floats fall short of a round duration by a few ulps; a step that
// lands this close to the end reaches it.
constexpr float kEndSlack = 1e-5f;
}  // namespace

Tween::Tween(std::unique_ptr<Driver> driver, float duration)
    : driver_(std::move(driver)), duration_(std::max(0.0f, duration)) {}

Tween& Tween::SetEase(Ease ease) {
  ease_ = ease;
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  delay_ = std::max(0.0f, seconds);
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  loops_ = loops < 0 ? -1 : std::max(1, loops);
  loopType_ = type;
  return *this;
}
Tween& Tween::SetId(int id) {
  id_ = id;
  return *this;
}
Tween& Tween::SetId(std::string id) {
  id_ = std::move(id);
  return *this;
}
Tween& Tween::SetTarget(const Object* target, std::function<bool()> alive) {
  target_ = target ? target->handle() : ObjectHandle{};
  targetAlive_ = std::move(alive);
  return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
  autoKill_ = autoKill;
  return *this;
}
Tween& Tween::OnStart(Callback callback) {
  onStart_.push_back(std::move(callback));
  return *this;
}
Tween& Tween::OnUpdate(Callback callback) {
  onUpdate_.push_back(std::move(callback));
  return *this;
}

int Tween::AddCompletion(Callback callback) {
  completions_.emplace_back(nextCompletion_, std::move(callback));
  return nextCompletion_++;
}

void Tween::RemoveCompletion(int token) {
  std::erase_if(completions_, [token](const auto& c) { return c.first == token; });
}

void Tween::Play() { playing_ = true; }
void Tween::Pause() { playing_ = false; }

// The captured start value is kept, not read again, and applied at once, even when a delay then
// follows. The start callbacks will run again.
void Tween::Restart(bool includeDelay) {
  if (killed_) return;
  position_ = 0;
  if (includeDelay) delayElapsed_ = 0;
  complete_ = false;
  playing_ = true;
  startRan_ = false;
  if (captured_ && !TargetGone()) ApplyAt(0);
}

// A kill from inside a callback only marks the tween; the lists stay until the outermost Step or
// Kill ends, so the remaining completion callbacks still run.
void Tween::ReleaseCallbacksIfKilled() {
  if (!killed_ || running_) return;
  onStart_.clear();
  onUpdate_.clear();
  completions_.clear();
}

void Tween::Kill(bool complete) {
  if (killed_) return;
  const bool outer = !running_;
  running_ = true;
  if (complete && !complete_ && !TargetGone()) {
    // Killed during its delay, the tween has no start value yet, and the driver needs one to work
    // out the end.
    if (!captured_) driver_->Capture();
    captured_ = true;
    if (loops_ >= 0) {
      position_ = Duration(true);
      ApplyAt(position_);
    } else {
      // An endless tween completes at the end of the loop it is in.
      const double loop = duration_ > 0 ? std::floor(double(position_) / duration_) : 0;
      // With duration 1 and position 2.5 the loop is 2 and the position becomes 3. ApplyAt(3)
      // would show the start of loop 3, so ApplyLoop gets loop 2 at its end instead.
      position_ = static_cast<float>((loop + 1) * duration_);
      ApplyLoop(loop, 1);
    }
    killed_ = true;  // a completion callback that kills again must not run the list twice
    complete_ = true;
    auto self = shared_from_this();
    Finish();
  }
  killed_ = true;
  if (outer) running_ = false;
  ReleaseCallbacksIfKilled();
}

float Tween::Duration(bool includeLoops) const {
  if (!includeLoops) return duration_;
  return loops_ < 0 ? INFINITY : duration_ * static_cast<float>(loops_);
}

// A given alive check decides alone; without one, a handle of generation 0 means no target, which
// is never gone.
bool Tween::TargetGone() const {
  if (targetAlive_) return !targetAlive_();
  return target_.generation != 0 && !target_.alive();
}

void Tween::Run(const std::vector<Callback>& callbacks) {
  auto copy = callbacks;
  for (auto& c : copy)
    if (c) c();
}

void Tween::ApplyAt(float position) {
  const float total = Duration(true);
  if (duration_ <= 0 || position >= total) {
    ApplyLoop(loops_ < 0 ? 0 : loops_ - 1, 1);
    return;
  }
  const double loop = std::floor(double(position) / duration_);
  ApplyLoop(loop, static_cast<float>((position - loop * duration_) / duration_));
}

void Tween::ApplyLoop(double loop, float t) {
  float progress = Evaluate(ease_, t);
  // Odd loops run the ease backwards: with two loops the tween ends at loop 1, t 1, which
  // evaluates the ease at 0, the start value.
  if (loopType_ == LoopType::Yoyo && std::fmod(loop, 2.0) == 1.0) progress = Evaluate(ease_, 1 - t);
  if (loopType_ == LoopType::Incremental) progress += static_cast<float>(loop);
  driver_->Apply(progress);
}

void Tween::Step(float deltaTime) {
  if (killed_ || !playing_ || complete_) return;
  if (TargetGone()) {
    killed_ = true;
    ReleaseCallbacksIfKilled();
    return;
  }
  auto self = shared_from_this();  // callbacks may drop the last other owner
  running_ = true;
  // Declared after self, so it is destroyed first, while the tween still exists; it also resets
  // running_ when a callback throws.
  struct Done {
    Tween& t;
    ~Done() {
      t.running_ = false;
      t.ReleaseCallbacksIfKilled();
    }
  } done{*this};
  if (delayElapsed_ < delay_) {
    delayElapsed_ += deltaTime;
    if (delayElapsed_ < delay_) return;
    // The part of the frame beyond the delay is played: delay 0.5, elapsed 0.4 and a step of 0.2
    // leave 0.1.
    deltaTime = delayElapsed_ - delay_;
    delayElapsed_ = delay_;
  }
  if (!captured_) {
    driver_->Capture();
    captured_ = true;
  }
  if (!startRan_) {
    startRan_ = true;
    Run(onStart_);
    if (killed_ || !playing_) return;
  }
  position_ += deltaTime;
  // Also cuts off an overshoot. An endless tween's total is infinite, so it never gets here.
  if (position_ + kEndSlack >= Duration(true)) position_ = Duration(true);
  ApplyAt(position_);
  Run(onUpdate_);
  if (!killed_ && !complete_ && position_ >= Duration(true)) {
    complete_ = true;
    Finish();
    if (autoKill_) killed_ = true;
  }
}

void Tween::Finish() {
  // Snapshot by token: callbacks may add or remove entries while the list runs.
  std::vector<int> tokens;
  for (auto& c : completions_) tokens.push_back(c.first);
  for (int token : tokens) {
    auto it = std::find_if(completions_.begin(), completions_.end(), [token](const auto& c) { return c.first == token; });
    if (it == completions_.end()) continue;
    // Copied because a callback that removes itself would otherwise destroy the function being
    // run.
    auto callback = it->second;
    if (callback) callback();
  }
}

}  // namespace Engine
