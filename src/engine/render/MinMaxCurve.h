#pragma once
// A value a particle system draws per particle or over its cycle: a constant, a random value
// between two constants, a curve, or a random value between two curves. Curves are evaluated
// at the normalised cycle time (0 to 1) and scaled by the multiplier.
#include "engine/math/AnimationCurve.h"

namespace Engine {

enum class ParticleSystemCurveMode : int { Constant = 0, Curve = 1, TwoCurves = 2, TwoConstants = 3 };

struct MinMaxCurve {
  ParticleSystemCurveMode mode = ParticleSystemCurveMode::Constant;
  float constant = 0;
  float constantMin = 0;
  float constantMax = 0;
  AnimationCurve curve;  // the curve of the Curve mode; also the maximum curve of TwoCurves
  AnimationCurve curveMin;
  float curveMultiplier = 1;

  MinMaxCurve() = default;
  MinMaxCurve(float value) : constant(value) {}
  MinMaxCurve(float min, float max) : mode(ParticleSystemCurveMode::TwoConstants), constantMin(min), constantMax(max) {}
  MinMaxCurve(float multiplier, AnimationCurve c)
      : mode(ParticleSystemCurveMode::Curve), curve(std::move(c)), curveMultiplier(multiplier) {}
  MinMaxCurve(float multiplier, AnimationCurve min, AnimationCurve max)
      : mode(ParticleSystemCurveMode::TwoCurves), curve(std::move(max)), curveMin(std::move(min)), curveMultiplier(multiplier) {}

  const AnimationCurve& curveMax() const { return curve; }

  // The value at normalised time `time`; `lerp` (0 to 1) picks between the two ends of the
  // random modes (the headless layer draws no random numbers).
  float Evaluate(float time, float lerp = 0.5f) const;
};

}  // namespace Engine
