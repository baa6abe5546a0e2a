/*
 * Maps progress from 0 to 1 onto eased progress, and ease names onto their values. Most families
 * are written once as an "in" curve, from which Evaluate derives the "out" and "in-out" forms by
 * mirroring. The bounce is the exception: its "out" form is the base and the others come from it.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace Engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
// About 2.595, a stronger pull back for the in-out form, whose halves are each drawn at half
// height.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas that meet at height 1. Since n is d squared, the first reaches 1 at t = 1/d; the
// later ones shift t to their own lowest point, at heights 0.75, 0.9375 and 0.984375, and the last
// ends at 1 when t is 1.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
  if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
  return t -= 2.625f / d, n * t * t + 0.984375f;
}

// The in-out form of a curve: the in curve over the first half, the out curve mirrored over
// the second.
template <class In>
float InOut(float t, In in) {
  // With the square curve, 0.25 gives 0.5² / 2 = 0.125 and 0.75 gives 1 - 0.125 = 0.875. The
  // halves join at 0.5 because the in curve ends at 1.
  return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

float Power(float t, int n) { return std::pow(t, static_cast<float>(n)); }

float InElastic(float t) {
  // The ends are given exactly; at 0 the formula would leave about -0.0005.
  if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
  return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
}

// A new ease needs an entry here to be found by name and a case in Evaluate to have its own curve.
constexpr std::pair<const char*, Ease> kNames[] = {
    {"Linear", Ease::Linear},         {"InSine", Ease::InSine},         {"OutSine", Ease::OutSine},
    {"InOutSine", Ease::InOutSine},   {"InQuad", Ease::InQuad},         {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},   {"InCubic", Ease::InCubic},       {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic}, {"InQuart", Ease::InQuart},       {"OutQuart", Ease::OutQuart},
    {"InOutQuart", Ease::InOutQuart}, {"InQuint", Ease::InQuint},       {"OutQuint", Ease::OutQuint},
    {"InOutQuint", Ease::InOutQuint}, {"InExpo", Ease::InExpo},         {"OutExpo", Ease::OutExpo},
    {"InOutExpo", Ease::InOutExpo},   {"InCirc", Ease::InCirc},         {"OutCirc", Ease::OutCirc},
    {"InOutCirc", Ease::InOutCirc},   {"InElastic", Ease::InElastic},   {"OutElastic", Ease::OutElastic},
    {"InOutElastic", Ease::InOutElastic}, {"InBack", Ease::InBack},     {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},   {"InBounce", Ease::InBounce},     {"OutBounce", Ease::OutBounce},
    {"InOutBounce", Ease::InOutBounce},
};

}  // namespace

float Evaluate(Ease ease, float t) {
  // Progress outside the range is clamped, and both ends are exact for every ease, so a finished
  // motion lands on its end value without rounding error.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  auto in = [](int n) { return [n](float x) { return Power(x, n); }; };
  // Turns a curve around both axes: for the square curve, 0.25 gives 1 - 0.75² = 0.4375.
  auto out = [](auto f, float x) { return 1 - f(1 - x); };
  auto sine = [](float x) { return 1 - std::cos(x * kPi / 2); };
  // The power alone would give about 0.001 at 0 rather than 0.
  auto expo = [](float x) { return x <= 0 ? 0.0f : std::pow(2.0f, 10 * x - 10); };
  auto circ = [](float x) { return 1 - std::sqrt(1 - x * x); };
  // Negative while x is below about 0.63, so results may leave the range 0 to 1; the "out" form
  // overshoots 1 in the same way.
  auto back = [](float x) { return x * x * ((kBack + 1) * x - kBack); };
  auto bounce = [](float x) { return 1 - OutBounce(1 - x); };
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return sine(t);
    case Ease::OutSine: return out(sine, t);
    case Ease::InOutSine: return InOut(t, sine);
    case Ease::InQuad: return in(2)(t);
    case Ease::OutQuad: return out(in(2), t);
    case Ease::InOutQuad: return InOut(t, in(2));
    case Ease::InCubic: return in(3)(t);
    case Ease::OutCubic: return out(in(3), t);
    case Ease::InOutCubic: return InOut(t, in(3));
    case Ease::InQuart: return in(4)(t);
    case Ease::OutQuart: return out(in(4), t);
    case Ease::InOutQuart: return InOut(t, in(4));
    case Ease::InQuint: return in(5)(t);
    case Ease::OutQuint: return out(in(5), t);
    case Ease::InOutQuint: return InOut(t, in(5));
    case Ease::InExpo: return expo(t);
    case Ease::OutExpo: return out(expo, t);
    case Ease::InOutExpo: return InOut(t, expo);
    case Ease::InCirc: return circ(t);
    case Ease::OutCirc: return out(circ, t);
    case Ease::InOutCirc: return InOut(t, circ);
    case Ease::InElastic: return InElastic(t);
    case Ease::OutElastic: return out(InElastic, t);
    case Ease::InOutElastic: return InOut(t, InElastic);
    case Ease::InBack: return back(t);
    case Ease::OutBack: return out(back, t);
    case Ease::InOutBack:
      return InOut(t, [](float x) { return x * x * ((kBackInOut + 1) * x - kBackInOut); });
    case Ease::InBounce: return bounce(t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return InOut(t, bounce);
  }
  // Reached only by a value that matches no case, which then eases linearly.
  return t;
}

// The name must match exactly, including case. An unknown one gives an empty result and leaves the
// error to the caller.
std::optional<Ease> EaseFromName(std::string_view name) {
  for (auto& [text, ease] : kNames)
    if (name == text) return ease;
  return std::nullopt;
}

}  // namespace Engine
