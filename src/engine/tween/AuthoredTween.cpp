/*
 * Registers the tween component with its description fields and turns those settings into a
 * running tween. The field readers fill the public members, Awake makes the tween from them, and
 * OnDestroy kills it. Settings are read once, in Awake, so this code does not carry later changes
 * to them over to the tween.
 */
#include "engine/tween/AuthoredTween.h"

#include <stdexcept>

#include "engine/scene/ComponentRegistry.h"

namespace Engine {
namespace {

// The match is exact, including case; an unlisted name throws with the kind of thing that was
// expected.
template <class E, std::size_t N>
E ByName(const nlohmann::json& v, const std::pair<const char*, E> (&names)[N], const char* what) {
  const auto text = v.get<std::string>();
  for (auto& [name, value] : names)
    if (text == name) return value;
  throw std::invalid_argument(std::string("unknown ") + what + " \"" + text + "\"");
}

constexpr std::pair<const char*, AuthoredTween::Kind> kKinds[] = {
    {"Move", AuthoredTween::Kind::Move},
    {"LocalRotate", AuthoredTween::Kind::LocalRotate},
    {"Scale", AuthoredTween::Kind::Scale},
};
constexpr std::pair<const char*, LoopType> kLoopTypes[] = {
    {"Restart", LoopType::Restart},
    {"Yoyo", LoopType::Yoyo},
    {"Incremental", LoopType::Incremental},
};

// A single number stands for all three axes: 1.2 becomes {1.2, 1.2, 1.2}. Other values are read as
// a Vector3.
Vector3 EndValue(const nlohmann::json& v) {
  if (v.is_number()) {
    float f = v.get<float>();
    return {f, f, f};
  }
  return v.get<Vector3>();
}

// Initializing this constant is what performs the registration; its value is not read.
const bool kRegistered = [] {
  using T = AuthoredTween;
  ComponentRegistry::Register<T>("AuthoredTween")
      .Field("id", &T::id)
      .Field("kind", [](T& t, const nlohmann::json& v) { t.kind = ByName(v, kKinds, "tween kind"); })
      .Field("to", [](T& t, const nlohmann::json& v) { t.endValue = EndValue(v); })
      .Field("duration", &T::duration)
      .Field("delay", &T::delay)
      .Field("ease",
             [](T& t, const nlohmann::json& v) {
               auto ease = EaseFromName(v.get<std::string>());
               if (!ease) throw std::invalid_argument("unknown ease \"" + v.get<std::string>() + "\"");
               t.ease = *ease;
             })
      .Field("loops", &T::loops)
      .Field("loopType", [](T& t, const nlohmann::json& v) { t.loopType = ByName(v, kLoopTypes, "loop type"); })
      .Field("beyond360", &T::beyond360)
      .Field("autoPlay", &T::autoPlay);
  return true;
}();

}  // namespace

// Members are listed by hand so that tween_ can be left out and start empty; sharing it would let
// one component's destruction kill the other's tween. A new setting has to be added here too, or
// copies fall back to its default.
AuthoredTween::AuthoredTween(const AuthoredTween& other)
    : Cloneable<AuthoredTween, Behaviour>(other),
      id(other.id),
      kind(other.kind),
      endValue(other.endValue),
      duration(other.duration),
      delay(other.delay),
      ease(other.ease),
      loops(other.loops),
      loopType(other.loopType),
      beyond360(other.beyond360),
      autoPlay(other.autoPlay) {}

void AuthoredTween::Awake() {
  switch (kind) {
    case Kind::Move: tween_ = Tweens::Move(transform(), endValue, duration); break;
    case Kind::LocalRotate:
      tween_ = Tweens::LocalRotate(transform(), endValue, duration,
                                   beyond360 ? RotateMode::FastBeyond360 : RotateMode::Fast);
      break;
    case Kind::Scale: tween_ = Tweens::Scale(transform(), endValue, duration); break;
  }
  // Without SetAutoKill(false) a completed tween could not be restarted by its id.
  tween_->SetId(id).SetTarget(gameObject()).SetEase(ease).SetDelay(delay).SetLoops(loops, loopType).SetAutoKill(false);
  if (!autoPlay) tween_->Pause();
}

void AuthoredTween::OnDestroy() {
  // The pointer is empty until Awake has run, hence the test.
  if (tween_) tween_->Kill();
  tween_.reset();
}

}  // namespace Engine
