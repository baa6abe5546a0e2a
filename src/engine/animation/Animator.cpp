/*
 * Runs animator controllers frame by frame. Enabled animators sit in one shared list, which a
 * frame hook walks twice: once to update each, once to call the root-motion listeners. Play and
 * CrossFade queue requests; Update applies the queue, advances each layer's time and then lets
 * transitions fire. Layer states and parameter values live in vectors parallel to the controller's
 * layers and parameters, and Rewind rebuilds both whenever the controller is set or the animator
 * is enabled.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/AnimatorMove.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/loop/FrameHooks.h"
#include "engine/loop/Time.h"

namespace Engine {
namespace {

// Animators that are enabled and active in the hierarchy, in the order they were enabled.
std::vector<Animator*>& Running() {
  // Built on first use, so it does not depend on the order in which static objects of different
  // source files are set up.
  static std::vector<Animator*> running;
  return running;
}

void UpdateRunning() {
  // Copy: an animator may be destroyed or disabled by something it triggers later on.
  auto running = Running();
  // Looks each pointer up in the live list before using it, since an entry of the copy may be gone
  // by now. An animator enabled during this pass is not in the copy and first updates in the next
  // frame.
  for (auto* animator : running)
    if (std::find(Running().begin(), Running().end(), animator) != Running().end()) animator->Update(Time::deltaTime);
  // Root motion after every animator has moved; a listener may disable or destroy others.
  for (auto* animator : running) {
    if (std::find(Running().begin(), Running().end(), animator) == Running().end()) continue;
    for (auto* component : animator->GetComponents<Component>())
      if (auto* listener = dynamic_cast<AnimatorMoveListener*>(component); listener && component->isActiveAndEnabled())
        listener->OnAnimatorMove();
  }
}

// Registers as a side effect of static initialisation. The reset handler empties the list, so no
// pointers carry over a reset.
const bool kHooked = [] {
  FrameHooks::Add(FramePhase::Animators, UpdateRunning);
  AddResetHandler([] { Running().clear(); });
  return true;
}();

const std::vector<AnimatorControllerParameter>& NoParameters() {
  static const std::vector<AnimatorControllerParameter> none;
  return none;
}

}  // namespace

bool AnimatorStateInfo::IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }

// The layer states, parameter values and pending requests are not copied; OnEnable fills the first
// two through Rewind.
Animator::Animator(const Animator& other)
    : Cloneable<Animator, Behaviour>(other), controller_(other.controller_), speed_(other.speed_) {}

Animator::~Animator() { std::erase(Running(), this); }

int Animator::StringToHash(std::string_view name) {
  // FNV-1a: stable across runs and builds, so hashes can be stored.
  std::uint32_t h = 2166136261u;
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

void Animator::set_runtimeAnimatorController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  // Requests queued for the previous controller are dropped, as they name its states. Rewind must
  // follow the assignment, because it sizes the layers and values by the new controller.
  pending_.clear();
  Rewind();
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
  pending_.push_back({stateName, layer, normalizedTime, 0});
}

void Animator::CrossFade(const std::string& stateName, float normalizedTransitionDuration, int layer) {
  // A negative duration becomes 0, which ApplyPending treats as an immediate switch.
  pending_.push_back({stateName, layer, kKeepTime, std::max(0.0f, normalizedTransitionDuration)});
}

// Both name and type have to match. The index serves for values_ too, because Rewind fills it in
// the order of the controller's parameters. Without a controller it returns -1 with no warning.
int Animator::Slot(std::string_view name, AnimatorControllerParameterType type, const char* what) const {
  if (!controller_) return -1;
  const auto& parameters = controller_->parameters;
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name && parameters[i].type == type) return static_cast<int>(i);
  Log::Warning(std::string("Animator.") + what + ": parameter '" + std::string(name) + "' does not exist.");
  return -1;
}

void Animator::SetTrigger(std::string_view name) {
  if (int s = Slot(name, AnimatorControllerParameterType::Trigger, "SetTrigger"); s >= 0) values_[s].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  if (int s = Slot(name, AnimatorControllerParameterType::Trigger, "ResetTrigger"); s >= 0) values_[s].b = false;
}
void Animator::SetBool(std::string_view name, bool value) {
  if (int s = Slot(name, AnimatorControllerParameterType::Bool, "SetBool"); s >= 0) values_[s].b = value;
}
void Animator::SetInteger(std::string_view name, int value) {
  if (int s = Slot(name, AnimatorControllerParameterType::Int, "SetInteger"); s >= 0) values_[s].i = value;
}
void Animator::SetFloat(std::string_view name, float value) {
  if (int s = Slot(name, AnimatorControllerParameterType::Float, "SetFloat"); s >= 0) values_[s].f = value;
}
bool Animator::GetBool(std::string_view name) const {
  int s = Slot(name, AnimatorControllerParameterType::Bool, "GetBool");
  return s >= 0 && values_[s].b;
}
int Animator::GetInteger(std::string_view name) const {
  int s = Slot(name, AnimatorControllerParameterType::Int, "GetInteger");
  return s >= 0 ? values_[s].i : 0;
}
float Animator::GetFloat(std::string_view name) const {
  int s = Slot(name, AnimatorControllerParameterType::Float, "GetFloat");
  return s >= 0 ? values_[s].f : 0.0f;
}

const std::vector<AnimatorControllerParameter>& Animator::parameters() const {
  return controller_ ? controller_->parameters : NoParameters();
}

bool Animator::HasParameter(std::string_view name) const {
  const auto& list = parameters();
  return std::any_of(list.begin(), list.end(), [&](const AnimatorControllerParameter& p) { return p.name == name; });
}

int Animator::layerCount() const { return controller_ ? static_cast<int>(controller_->layers.size()) : 0; }

const AnimatorState* Animator::StateOf(int layerIndex, int state) const {
  if (!controller_ || layerIndex < 0 || layerIndex >= layerCount()) return nullptr;
  const auto& states = controller_->layers[layerIndex].states;
  return state >= 0 && state < static_cast<int>(states.size()) ? &states[state] : nullptr;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  AnimatorStateInfo info;
  // Checked against layers_ and not layerCount: a fresh copy has a controller but no layer states
  // until it is enabled. An info with an empty name means there is no state, and IsName is then
  // false for every name.
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return info;
  const auto* state = StateOf(layer, layers_[layer].current);
  if (!state) return info;
  info.name = state->name;
  info.shortNameHash = StringToHash(state->name);
  // The path is the layer name, a dot and the state name: "Base" and "Run" hash as "Base.Run".
  info.fullPathHash = StringToHash(controller_->layers[layer].name + "." + state->name);
  // Not wrapped at 1, so 2.25 means two full runs and a quarter. The loop flag is only reported
  // here; Advance does not look at it.
  info.normalizedTime = static_cast<float>(layers_[layer].time);
  info.length = state->length;
  info.speed = state->speed;
  info.loop = state->loop;
  return info;
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < static_cast<int>(layers_.size()) && layers_[layer].next >= 0;
}

// Requests made while disabled survive this, since Rewind leaves pending_ alone; they are applied
// on the first update, over the default states.
void Animator::OnEnable() {
  playback_ = false;
  Rewind();
  Running().push_back(this);
}

void Animator::OnDisable() { std::erase(Running(), this); }

void Animator::Rewind() {
  layers_.clear();
  values_.clear();
  if (!controller_) return;
  for (auto& layer : controller_->layers) layers_.push_back({layer.defaultState, 0, -1, 0, 0});
  for (auto& p : controller_->parameters) values_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
}

void Animator::Update(float deltaTime) {
  if (!controller_) {
    pending_.clear();
    return;
  }
  ApplyPending();
  // With speed_ at -1 this gives -1 in playback mode and 0 outside it, where time stands still but
  // requests and transitions are still handled.
  const float speed = playback_ || speed_ >= 0 ? speed_ : 0.0f;
  for (int i = 0; i < layerCount(); ++i) {
    Advance(i, deltaTime * speed);
    // Comes after Advance, so an exit time reached in this step fires in the same update. A layer
    // fires at most one transition per update.
    if (!playback_) FireTransitions(i);
  }
}

void Animator::ApplyPending() {
  auto pending = std::move(pending_);
  pending_.clear();
  for (auto& request : pending) {
    int layer = request.layer;
    int state = -1;
    // Any negative layer searches from layer 0 up and stops at the first that has the state.
    if (layer < 0) {
      for (int i = 0; i < layerCount() && state < 0; ++i)
        if ((state = controller_->layers[i].FindState(request.state)) >= 0) layer = i;
    } else if (layer < layerCount()) {
      state = controller_->layers[layer].FindState(request.state);
    }
    if (state < 0) {
      Log::Warning("Animator.Play: state \"" + request.state + "\" could not be found on layer " +
                   std::to_string(request.layer) + ".");
      continue;
    }
    auto& ls = layers_[layer];
    double time = request.normalizedTime;
    // The marker is negative infinity, so the exact comparison cannot hit a finite start time.
    // Playing the current state again keeps its time; 0 has to be asked for explicitly to restart
    // it.
    if (request.normalizedTime == kKeepTime) time = state == ls.current ? ls.time : 0.0;
    float blend = 0;
    // Turns the normalised blend into seconds: 0.25 of a current state 2 seconds long is 0.5. With
    // no current state, or one of length 0, the blend stays 0 and the state starts at once.
    if (const auto* current = StateOf(layer, ls.current); current && request.blend > 0)
      blend = request.blend * current->length;
    StartState(layer, state, time, blend);
  }
}

// With a blend, the current state stays current and the new one becomes the target, replacing the
// target of a blend already running. Without one, the state takes over immediately and any running
// blend is dropped.
void Animator::StartState(int layerIndex, int state, double normalizedTime, float blendSeconds) {
  auto& ls = layers_[layerIndex];
  if (blendSeconds > 0 && ls.current >= 0) {
    ls.next = state;
    ls.nextTime = normalizedTime;
    ls.blendLeft = blendSeconds;
    return;
  }
  ls.current = state;
  ls.time = normalizedTime;
  ls.next = -1;
  ls.blendLeft = 0;
}

void Animator::Advance(int layerIndex, float deltaTime) {
  auto& ls = layers_[layerIndex];
  // Time is in state lengths: 0.1 seconds at state speed 2 and length 0.5 adds 0.4. It stops at 0
  // when running backward and has no upper limit.
  auto step = [&](int state, double& time) {
    const auto* s = StateOf(layerIndex, state);
    if (!s) return;
    // A state without length is over as soon as it has been entered.
    if (s->length <= 0) time = std::max(time, 1.0);
    else time = std::max(0.0, time + double(deltaTime) * s->speed / s->length);
  };
  step(ls.current, ls.time);
  if (ls.next < 0) return;
  step(ls.next, ls.nextTime);
  // Uses the size of the step, so a blend also finishes when playing backward. The step already
  // includes the animator's speed: at speed 2 a blend takes half as long, at 0 it waits.
  ls.blendLeft -= std::fabs(deltaTime);
  // The target becomes current with the time it gathered during the blend.
  if (ls.blendLeft <= 0) StartState(layerIndex, ls.next, ls.nextTime, 0);
}

bool Animator::Holds(const AnimatorCondition& c) const {
  using Mode = AnimatorCondition::Mode;
  const auto* p = controller_->FindParameter(c.parameter);
  // FindParameter returns a pointer into the parameters vector, so the distance from its start is
  // the index into values_. FromJson refuses conditions on unknown parameters, so p is set for the
  // controllers it builds.
  const auto& v = values_[p - controller_->parameters.data()];
  const float number = p->type == AnimatorControllerParameterType::Int ? float(v.i) : v.f;
  switch (c.mode) {
    case Mode::If: return v.b;
    case Mode::IfNot: return !v.b;
    case Mode::Greater: return number > c.threshold;
    case Mode::Less: return number < c.threshold;
    // The threshold is cut to a whole number: 2.7 compares as 2.
    case Mode::Equals: return v.i == static_cast<int>(c.threshold);
    case Mode::NotEqual: return v.i != static_cast<int>(c.threshold);
  }
  return false;
}

void Animator::FireTransitions(int layerIndex) {
  auto& ls = layers_[layerIndex];
  // Nothing fires during a blend, so a trigger set meanwhile stays set until the blend is over.
  if (ls.next >= 0 || ls.current < 0) return;
  for (const auto& t : controller_->layers[layerIndex].transitions) {
    // A negative from matches whichever state is current, except the target itself; without that
    // exception it could restart its own target on every update. A transition with a stated from
    // may lead back to the same state.
    if (t.from >= 0 ? t.from != ls.current : t.to == ls.current) continue;
    // Time does not wrap, so an exit time of 0.9 also holds at 1.4, when the conditions come true
    // late.
    if (t.hasExitTime && ls.time < t.exitTime) continue;
    if (!std::all_of(t.conditions.begin(), t.conditions.end(), [&](const AnimatorCondition& c) { return Holds(c); }))
      continue;
    // A trigger is used up by the transition it fires.
    for (const auto& c : t.conditions) {
      const auto* p = controller_->FindParameter(c.parameter);
      if (p->type == AnimatorControllerParameterType::Trigger) values_[p - controller_->parameters.data()].b = false;
    }
    // The duration goes in as seconds, unlike CrossFade's share of the state length. List order
    // decides: the first transition that qualifies ends the search.
    StartState(layerIndex, t.to, 0, t.duration);
    return;
  }
}

}  // namespace Engine
