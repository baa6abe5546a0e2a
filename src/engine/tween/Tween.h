#pragma once
// One running tween: moves a value from where it stands when the tween starts (after its
// delay) to an end value over a duration, through an ease, for a number of loops. Made by the
// factories of Tweens.h, which also step every tween once per frame (the Tweens phase, scaled
// time) and own them until they are killed.
//
// Timeline: a delay (counted from play), then duration × loops of playing. At the first step
// after the delay the start value is read and the start callbacks run; each step applies the
// value and runs the update callbacks; at the end the end value is applied, the tween is
// complete and the completion callbacks run, then an auto-killed tween (the default) is killed.
// A tween stays alive while its target lives: a target destroyed under it kills it silently.
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/tween/Ease.h"

namespace Engine {

enum class LoopType {
  Restart,      // each loop starts again from the start value
  Yoyo,         // every second loop runs back to the start value
  Incremental,  // each loop goes on from where the last ended, by the same difference
};

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  using Callback = std::function<void()>;
  // No id, an integer id or a text id; ids of different kinds never match.
  using Id = std::variant<std::monostate, int, std::string>;

  // What a tween drives: reads the start value, applies start + (end − start) × progress.
  class Driver {
   public:
    virtual ~Driver() = default;
    virtual void Capture() = 0;
    virtual void Apply(float progress) = 0;
  };

  Tween(std::unique_ptr<Driver> driver, float duration);
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  // -1 loops forever (such a tween never completes by itself).
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetId(int id);
  Tween& SetId(std::string id);
  // The object the tween belongs to, for kills and restarts by target. The tween is killed
  // silently once the target is destroyed (or once `alive`, when given, returns false).
  Tween& SetTarget(const Object* target, std::function<bool()> alive = {});
  Tween& SetAutoKill(bool autoKill);
  Tween& OnStart(Callback callback);
  Tween& OnUpdate(Callback callback);
  Tween& OnComplete(Callback callback) {
    AddCompletion(std::move(callback));
    return *this;
  }

  // The completion list: callbacks run in the order they were added; a callback may remove
  // itself (or another) while the list runs, and a removed one that has not run yet does not.
  int AddCompletion(Callback callback);
  void RemoveCompletion(int token);
  std::size_t completionCount() const { return completions_.size(); }

  void Play();
  void Pause();
  // Back to the start value and playing from the beginning, the delay again when includeDelay.
  // A complete tween plays again; a killed one does not.
  void Restart(bool includeDelay = true);
  // Ends the tween. With complete, the end value is applied and the completion callbacks run
  // first (once: not for a tween that is already complete). A killed tween lets go of its
  // callbacks (and whatever they hold) once it is not running any of them.
  void Kill(bool complete = false);

  bool IsActive() const { return !killed_; }
  bool IsPlaying() const { return !killed_ && playing_ && !complete_; }
  bool IsComplete() const { return complete_; }
  float Duration(bool includeLoops = true) const;
  float Delay() const { return delay_; }
  float Elapsed() const { return position_; }
  Ease ease() const { return ease_; }
  int Loops() const { return loops_; }
  LoopType loopType() const { return loopType_; }
  const Id& id() const { return id_; }
  // The target while it lives; matching goes by identity, so a new object at the address of
  // a destroyed one is not the target.
  Object* target() const { return target_.get(); }
  bool HasTarget(const Object* object) const { return object && target_.generation != 0 && object->handle() == target_; }

  // One frame of the tween (Tweens::Update calls it).
  void Step(float deltaTime);

 private:
  void ApplyAt(float position);
  // The value `t` (0..1) of the way through loop number `loop`.
  void ApplyLoop(double loop, float t);
  void Finish();
  bool TargetGone() const;
  void ReleaseCallbacksIfKilled();
  static void Run(const std::vector<Callback>& callbacks);

  std::unique_ptr<Driver> driver_;
  float duration_;
  float delay_ = 0;
  float delayElapsed_ = 0;
  float position_ = 0;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  Ease ease_ = kDefaultEase;
  Id id_;
  ObjectHandle target_;
  std::function<bool()> targetAlive_;
  bool autoKill_ = true;
  bool playing_ = true;
  bool captured_ = false;
  bool startRan_ = false;
  bool complete_ = false;
  bool killed_ = false;
  bool running_ = false;  // inside Step or a completing Kill: callbacks are on the stack
  std::vector<Callback> onStart_;
  std::vector<Callback> onUpdate_;
  std::vector<std::pair<int, Callback>> completions_;
  int nextCompletion_ = 1;
};

}  // namespace Engine
