#include "engine/random/Random.h"

#include <algorithm>
#include <mutex>
#include <random>

namespace Engine {
namespace {

class Xorshift128 {
 public:
  explicit Xorshift128(std::uint32_t seed) { Seed(seed); }

  // Spreads one word over the four words of state. The state is never all zero (xorshift
  // would then stay at zero): a zero word makes the next one 1.
  void Seed(std::uint32_t seed) {
    s_[0] = seed;
    for (int i = 1; i < 4; ++i) s_[i] = s_[i - 1] * 1812433253u + 1u;
  }

  std::uint32_t Next() {
    std::uint32_t t = s_[0] ^ (s_[0] << 11);
    s_[0] = s_[1];
    s_[1] = s_[2];
    s_[2] = s_[3];
    s_[3] = s_[3] ^ (s_[3] >> 19) ^ t ^ (t >> 8);
    return s_[3];
  }

 private:
  std::uint32_t s_[4];
};

std::mutex generatorMutex;

Xorshift128& Generator() {
  static Xorshift128 generator(std::random_device{}());
  return generator;
}

std::uint32_t NextWord() {
  std::lock_guard lock(generatorMutex);
  return Generator().Next();
}

}  // namespace

void Random::InitState(std::int32_t seed) {
  std::lock_guard lock(generatorMutex);
  Generator().Seed(static_cast<std::uint32_t>(seed));
}

float Random::value() {
  constexpr std::uint32_t kMantissa = 0x7FFFFFu;
  return static_cast<float>(NextWord() & kMantissa) / static_cast<float>(kMantissa);
}

float Random::Range(float a, float b) {
  // Rounding of the product may step just past an end; the ends are part of the promise.
  const float r = a + (b - a) * value();
  return std::clamp(r, std::min(a, b), std::max(a, b));
}

int Random::Range(int a, int b) {
  if (a == b) return a;
  const std::uint64_t span =
      a < b ? static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a)
            : static_cast<std::uint64_t>(static_cast<std::int64_t>(a) - b);
  const std::int64_t offset = static_cast<std::int64_t>(NextWord() % span);
  return static_cast<int>(a < b ? a + offset : a - offset);
}

}  // namespace Engine
