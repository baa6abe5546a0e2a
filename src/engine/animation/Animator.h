#pragma once
// Plays an animator controller's states on an object, headless: each layer has a current
// state whose normalised time runs at speed × state speed ÷ length, and transitions fire on
// parameter conditions and exit times.
//
// Requests act at the animator's next update, never inside the call: after Play, SetTrigger,
// SetBool, SetInteger or SetFloat the current state (and its length) is still the old one
// until the frame's animator phase (or an explicit Update) has run. Parameter values
// themselves read back at once.
//
// Animators update in the frame's Animators phase with the scaled frame time, while enabled
// and active in the hierarchy. Each time one is enabled it starts over: every layer in its
// default state at time 0, parameters at their defaults.
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/scene/Behaviour.h"

namespace Engine {

class Animator : public Cloneable<Animator, Behaviour> {
 public:
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

  Animator() = default;
  // A copy plays the same controller at the same speed; its playback starts fresh.
  Animator(const Animator& other);
  ~Animator() override;

  static int StringToHash(std::string_view name);

  const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return controller_; }
  void set_runtimeAnimatorController(std::shared_ptr<const AnimatorController> controller);
  bool hasController() const { return controller_ != nullptr; }

  float speed() const { return speed_; }
  // A negative speed plays backward in playback mode only; outside it, it holds the time.
  void set_speed(float value) { speed_ = value; }

  // Playback mode: the layers play exactly the states asked for (no transitions fire) and a
  // negative speed runs their time back towards 0. Enabling the animator leaves the mode.
  void StartPlayback() { playback_ = true; }
  void StopPlayback() { playback_ = false; }
  bool isInPlayback() const { return playback_; }

  // Layer -1 means the first layer that has the state. normalizedTime kKeepTime continues a
  // state that is already current and starts any other at 0. Unknown states or layers are
  // ignored (with a warning in the engine log) when the request is applied.
  void Play(const std::string& stateName, int layer = -1, float normalizedTime = kKeepTime);
  // Blends into the state over normalizedTransitionDuration × the current state's length.
  void CrossFade(const std::string& stateName, float normalizedTransitionDuration, int layer = -1);

  // Unknown names, or a name of another kind, change nothing (with a warning).
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  void SetInteger(std::string_view name, int value);
  void SetFloat(std::string_view name, float value);
  bool GetBool(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  float GetFloat(std::string_view name) const;

  const std::vector<AnimatorControllerParameter>& parameters() const;
  int parameterCount() const { return static_cast<int>(parameters().size()); }
  bool HasParameter(std::string_view name) const;

  int layerCount() const;
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;

  // Applies pending requests, advances by deltaTime × speed and fires transitions. The frame
  // loop calls it, then the root-motion step of the object's AnimatorMoveListener components
  // (AnimatorMove.h); Update(0) settles requests without moving time.
  void Update(float deltaTime);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct LayerState {
    int current = -1;
    double time = 0;  // normalised
    int next = -1;    // target of a running blend
    double nextTime = 0;
    float blendLeft = 0;
  };
  struct PendingPlay {
    std::string state;
    int layer;
    float normalizedTime;
    float blend;  // normalised blend duration, 0 for Play
  };
  struct ParameterValue {
    float f = 0;
    int i = 0;
    bool b = false;
  };

  void Rewind();
  void ApplyPending();
  void Advance(int layerIndex, float deltaTime);
  void FireTransitions(int layerIndex);
  bool Holds(const AnimatorCondition& condition) const;
  void StartState(int layerIndex, int state, double normalizedTime, float blendSeconds);
  // Index into values_ of the named parameter of that kind, or -1 (warned).
  int Slot(std::string_view name, AnimatorControllerParameterType type, const char* what) const;
  const AnimatorState* StateOf(int layerIndex, int state) const;

  std::shared_ptr<const AnimatorController> controller_;
  float speed_ = 1;
  bool playback_ = false;
  std::vector<LayerState> layers_;
  std::vector<ParameterValue> values_;
  std::vector<PendingPlay> pending_;
};

}  // namespace Engine
