#pragma once
// The standard easing curves: each maps the part of a loop that has passed (0..1) to the part
// of the way the value has gone. 0 maps to 0 and 1 to 1; the back and elastic curves overshoot
// in between. A tween that sets no ease uses kDefaultEase.
#include <optional>
#include <string_view>

namespace Engine {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

float Evaluate(Ease ease, float t);

// The ease of that name ("OutQuad"), for descriptions; nothing for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace Engine
