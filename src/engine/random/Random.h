#pragma once
// The engine's shared pseudo-random generator (xorshift128). One sequence for the whole
// engine: the same seed gives the same numbers on every machine, so tests and replays can
// pin it with InitState.
#include <cstdint>

namespace Engine {

class Random {
 public:
  static void InitState(std::int32_t seed);

  // A number in [0, 1], both ends included.
  static float value();
  // A number in [a, b], both ends included; a > b gives one in [b, a].
  static float Range(float a, float b);
  // An integer in [a, b), b excluded; a == b gives a; a > b gives one in (b, a].
  static int Range(int a, int b);
};

}  // namespace Engine
