/*
 * Builds tweens over transforms, materials and plain getters and setters, and keeps them in one
 * shared list that is stepped each frame. The factories wrap the value in a ValueDriver and pass
 * through Add, which puts the tween in the list at once, so settings chained on the result are in
 * place before its first step. The calls by id or target walk a copy of the list through ForEach.
 * Killing only marks a tween; Update drops the marked ones after stepping, while KillAll empties
 * the list itself.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/loop/FrameHooks.h"
#include "engine/loop/Time.h"
#include "engine/render/Material.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace Engine {
namespace {

// A function-local static is built on first use, so code that runs during static initialization
// can already reach the list.
std::vector<std::shared_ptr<Tween>>& Live() {
  static std::vector<std::shared_ptr<Tween>> live;
  return live;
}

// The initializer is what matters: it registers the frame step and the reset handler during static
// initialization.
const bool kHooked = [] {
  FrameHooks::Add(FramePhase::Tweens, [] { Tweens::Update(Time::deltaTime); });
  AddResetHandler([] { Tweens::KillAll(false); });
  return true;
}();

// start + (end − start) × progress over any value with + − and × float.
template <class T>
class ValueDriver final : public Tween::Driver {
 public:
  using Delta = std::function<T(T start, T end)>;
  ValueDriver(std::function<T()> get, std::function<void(T)> set, T end, Delta delta = {})
      : get_(std::move(get)), set_(std::move(set)), end_(end), delta_(std::move(delta)) {}
  // The difference is fixed here, so later changes to the value by other code are overwritten by
  // the next Apply. From 2 to 10 the change is 8: progress 0.5 gives 6, and 2.5 in an incremental
  // tween gives 22.
  void Capture() override {
    start_ = get_();
    change_ = delta_ ? delta_(start_, end_) : end_ - start_;
  }
  void Apply(float progress) override { set_(start_ + change_ * progress); }

 private:
  std::function<T()> get_;
  std::function<void(T)> set_;
  T end_;
  Delta delta_;
  T start_{};
  T change_{};
};

template <class T>
std::shared_ptr<Tween> Make(std::function<T()> get, std::function<void(T)> set, T end, float duration,
                            typename ValueDriver<T>::Delta delta = {}) {
  return Tweens::Add(std::make_shared<Tween>(
      std::make_unique<ValueDriver<T>>(std::move(get), std::move(set), end, std::move(delta)), duration));
}

Transform& Checked(Transform* transform) {
  if (!transform) throw std::invalid_argument("a transform tween needs a transform");
  return *transform;
}

// The getter and setter of one transform value, through a Ref so a destroyed transform is
// never touched.
template <Vector3 (Transform::*Get)() const, void (Transform::*Set)(Vector3)>
std::shared_ptr<Tween> TransformTween(Transform* transform, Vector3 end, float duration,
                                      ValueDriver<Vector3>::Delta delta = {}) {
  Ref<Transform> ref(&Checked(transform));
  auto tween = Make<Vector3>([ref] { return ((*ref).*Get)(); }, [ref](Vector3 v) { ((*ref).*Set)(v); }, end,
                             duration, std::move(delta));
  // The lambdas do not test the ref. Having the transform as target makes Step, Restart and a
  // completing Kill check that it lives before they use the driver.
  tween->SetTarget(transform);
  return tween;
}

// The signed turn between two angles, from -180 to 180. From 350 to 10 the difference is -340,
// which becomes 20; from 0 to 720 it is 0, so nothing turns.
float ShortWay(float from, float to) {
  float d = std::fmod(to - from, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

template <class T>
std::shared_ptr<Tween> MaterialTween(const std::shared_ptr<Material>& material, ShaderPropertyId property, T end,
                                     float duration, T (Material::*get)(ShaderPropertyId) const,
                                     void (Material::*set)(ShaderPropertyId, T)) {
  if (!material) throw std::invalid_argument("a material tween needs a material");
  // Held weakly so the tween does not keep the material alive; when the last owner lets go, the
  // alive check fails and the tween is killed.
  std::weak_ptr<Material> weak = material;
  Ref<Material> ref(material.get());
  auto alive = [weak, ref] { return !weak.expired() && ref.alive(); };
  auto tween = Make<T>([weak, property, get] { return (*weak.lock().*get)(property); },
                       [weak, property, set](T v) {
                         // Locked again because a start callback may release the material between
                         // Step's target check and this write.
                         if (auto m = weak.lock()) (*m.*set)(property, v);
                       },
                       end, duration);
  tween->SetTarget(material.get(), alive);
  return tween;
}

// Two empty ids compare equal as variants, so the first test is what keeps "no id" from matching
// every tween without one.
bool Matches(const Tween::Id& a, const Tween::Id& b) { return !std::holds_alternative<std::monostate>(a) && a == b; }

// Calls fn on every live tween that passes the filter; returns how many there were.
template <class Filter, class Fn>
int ForEach(Filter filter, Fn fn) {
  // The copy keeps the tweens alive and the loop valid when a completion callback adds tweens or
  // clears the list. Activity is tested at each tween's turn, so one killed by an earlier callback
  // is neither touched nor counted.
  auto snapshot = Live();
  int count = 0;
  for (auto& t : snapshot) {
    if (!t->IsActive() || !filter(*t)) continue;
    ++count;
    fn(*t);
  }
  return count;
}

}  // namespace

std::shared_ptr<Tween> Tweens::Move(Transform* transform, Vector3 endValue, float duration) {
  return TransformTween<&Transform::position, &Transform::set_position>(transform, endValue, duration);
}

std::shared_ptr<Tween> Tweens::LocalRotate(Transform* transform, Vector3 endValue, float duration, RotateMode mode) {
  // Left empty for FastBeyond360, which makes the driver use end minus start. In Fast mode the
  // value may end outside the written angles: 350 to 10 runs up to 370, the same direction.
  ValueDriver<Vector3>::Delta delta;
  if (mode == RotateMode::Fast)
    delta = [](Vector3 s, Vector3 e) { return Vector3(ShortWay(s.x, e.x), ShortWay(s.y, e.y), ShortWay(s.z, e.z)); };
  return TransformTween<&Transform::localEulerAngles, &Transform::set_localEulerAngles>(transform, endValue, duration,
                                                                                      std::move(delta));
}

std::shared_ptr<Tween> Tweens::Scale(Transform* transform, Vector3 endValue, float duration) {
  return TransformTween<&Transform::localScale, &Transform::set_localScale>(transform, endValue, duration);
}

std::shared_ptr<Tween> Tweens::Scale(Transform* transform, float endValue, float duration) {
  return Scale(transform, Vector3(endValue, endValue, endValue), duration);
}

std::shared_ptr<Tween> Tweens::Float(const std::shared_ptr<Material>& material, ShaderPropertyId property,
                                     float endValue, float duration) {
  return MaterialTween<float>(material, property, endValue, duration, &Material::GetFloat, &Material::SetFloat);
}

// The colour type is written as Engine::Color because plain Color names this method inside the
// class.
std::shared_ptr<Tween> Tweens::Color(const std::shared_ptr<Material>& material, ShaderPropertyId property,
                                     Engine::Color endValue, float duration) {
  return MaterialTween<Engine::Color>(material, property, endValue, duration, &Material::GetColor,
                                      &Material::SetColor);
}

// With no target set, the tween does not notice when something the functions refer to goes away;
// it runs until it completes or is killed by id or by KillAll.
std::shared_ptr<Tween> Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                                  float duration) {
  return Make<float>(std::move(getter), std::move(setter), endValue, duration);
}
std::shared_ptr<Tween> Tweens::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                                  Vector3 endValue, float duration) {
  return Make<Vector3>(std::move(getter), std::move(setter), endValue, duration);
}
std::shared_ptr<Tween> Tweens::To(std::function<Engine::Color()> getter, std::function<void(Engine::Color)> setter,
                                  Engine::Color endValue, float duration) {
  return Make<Engine::Color>(std::move(getter), std::move(setter), endValue, duration);
}

// Each entry is stepped, so a tween must be added only once; a second entry would advance it twice
// per frame.
std::shared_ptr<Tween> Tweens::Add(std::shared_ptr<Tween> tween) {
  Live().push_back(tween);
  return tween;
}

int Tweens::Kill(const Tween::Id& id, bool complete) {
  return ForEach([&](const Tween& t) { return Matches(t.id(), id); }, [&](Tween& t) { t.Kill(complete); });
}

int Tweens::KillTarget(const Object* target, bool complete) {
  return ForEach([&](const Tween& t) { return t.HasTarget(target); }, [&](Tween& t) { t.Kill(complete); });
}

// During an Update the copy there still holds these tweens, but Step returns at once for a killed
// one.
int Tweens::KillAll(bool complete) {
  int count = ForEach([](const Tween&) { return true; }, [&](Tween& t) { t.Kill(complete); });
  Live().clear();
  return count;
}

// Both target and id must match. Finished tweens still count as live when auto-kill is off, so
// they play again.
int Tweens::Restart(const Object* target, const Tween::Id& id, bool includeDelay) {
  return ForEach([&](const Tween& t) { return t.HasTarget(target) && Matches(t.id(), id); },
                 [&](Tween& t) { t.Restart(includeDelay); });
}

int Tweens::Pause(const Tween::Id& id) {
  return ForEach([&](const Tween& t) { return Matches(t.id(), id); }, [](Tween& t) { t.Pause(); });
}

int Tweens::Play(const Tween::Id& id) {
  return ForEach([&](const Tween& t) { return Matches(t.id(), id); }, [](Tween& t) { t.Play(); });
}

std::vector<std::shared_ptr<Tween>> Tweens::TweensById(const Tween::Id& id) {
  std::vector<std::shared_ptr<Tween>> out;
  for (auto& t : Live())
    if (t->IsActive() && Matches(t->id(), id)) out.push_back(t);
  return out;
}

std::vector<std::shared_ptr<Tween>> Tweens::TweensByTarget(const Object* target) {
  std::vector<std::shared_ptr<Tween>> out;
  for (auto& t : Live())
    if (t->IsActive() && t->HasTarget(target)) out.push_back(t);
  return out;
}

// Counts paused tweens and finished ones that were not killed, too.
int Tweens::ActiveCount() {
  return static_cast<int>(std::count_if(Live().begin(), Live().end(), [](auto& t) { return t->IsActive(); }));
}

void Tweens::Update(float deltaTime) {
  // Callbacks may change the list while it is stepped. Tweens they add are not in this copy and
  // wait for the next frame.
  auto snapshot = Live();
  for (auto& t : snapshot) {
    try {
      t->Step(deltaTime);
    } catch (const std::exception& e) {
      Log::Exception(std::string("tween: ") + e.what());
    }
  }
  // Tweens from the copy are still held by it here, so they and their callbacks are destroyed only
  // after the list is consistent again.
  std::erase_if(Live(), [](const auto& t) { return !t->IsActive(); });
}

}  // namespace Engine
