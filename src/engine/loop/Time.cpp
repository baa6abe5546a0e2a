/*
 * Keeps the engine's two time lines: per-frame values that BeginFrame advances, and real seconds
 * read from a replaceable clock. The mutex guards the clock and its start-up offset only; the
 * frame fields are plain statics written without a lock.
 */
#include "engine/loop/Time.h"

#include <algorithm>
#include <mutex>

namespace Engine {
namespace {
std::mutex& ClockMutex() {
  static std::mutex m;
  return m;
}
std::shared_ptr<Clock>& CurrentClock() {
  static std::shared_ptr<Clock> clock = std::make_shared<RealClock>();
  return clock;
}
double& StartupOffset() {
  static double offset = 0;
  return offset;
}
}  // namespace

double RealClock::Now() const {
  using namespace std::chrono;
  // Fixed by the first call, so a RealClock counts from its first reading.
  static const auto origin = steady_clock::now();
  return duration<double>(steady_clock::now() - origin).count();
}

float Time::deltaTime = 0;
float Time::unscaledDeltaTime = 0;
double Time::time = 0;
double Time::unscaledTime = 0;
float Time::timeScale = 1;
float Time::maximumDeltaTime = 1.0f / 3.0f;
std::int64_t Time::frameCount = 0;

double Time::realtimeSinceStartup() {
  std::lock_guard lock(ClockMutex());
  return CurrentClock()->Now() - StartupOffset();
}

void Time::SetClock(std::shared_ptr<Clock> clock) {
  std::lock_guard lock(ClockMutex());
  CurrentClock() = std::move(clock);
  // The new clock is read at once, so it must not be null. Real time restarts at 0 whatever that
  // clock shows.
  StartupOffset() = CurrentClock()->Now();
}

Clock& Time::GetClock() {
  std::lock_guard lock(ClockMutex());
  return *CurrentClock();
}

void Time::Reset() {
  deltaTime = unscaledDeltaTime = 0;
  time = unscaledTime = 0;
  timeScale = 1;
  maximumDeltaTime = 1.0f / 3.0f;
  frameCount = 0;
  std::lock_guard lock(ClockMutex());
  StartupOffset() = CurrentClock()->Now();
}

void Time::BeginFrame(float unscaledDelta) {
  // A negative or NaN delta becomes 0, so time never runs back here.
  unscaledDelta = std::max(0.0f, unscaledDelta);
  unscaledDeltaTime = unscaledDelta;
  // The cap comes before the scale: 0.5 s at timeScale 2 gives 1/3 * 2 = 0.667, while
  // unscaledDeltaTime stays 0.5.
  deltaTime = std::min(unscaledDelta, maximumDeltaTime) * timeScale;
  time += deltaTime;
  unscaledTime += unscaledDelta;
  ++frameCount;
}

}  // namespace Engine
