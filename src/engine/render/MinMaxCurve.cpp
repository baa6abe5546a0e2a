/*
 * Evaluates a value by its mode; only the curve modes use time and only the two-ended modes use
 * lerp.
 */
#include "engine/render/MinMaxCurve.h"

namespace Engine {

float MinMaxCurve::Evaluate(float time, float lerp) const {
  switch (mode) {
    case ParticleSystemCurveMode::Constant:
      return constant;
    case ParticleSystemCurveMode::TwoConstants:
      return constantMin + (constantMax - constantMin) * lerp;
    case ParticleSystemCurveMode::Curve:
      return curve.Evaluate(time) * curveMultiplier;
    case ParticleSystemCurveMode::TwoCurves: {
      float lo = curveMin.Evaluate(time), hi = curve.Evaluate(time);
      // Blends, then scales: ends 2 and 4 at lerp 0.5 with multiplier 3 give 9.
      return (lo + (hi - lo) * lerp) * curveMultiplier;
    }
  }
  return 0;
}

}  // namespace Engine
