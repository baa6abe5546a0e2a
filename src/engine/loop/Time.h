#pragma once
// Frame time. The frame loop (Engine::step) advances these once per frame; everything that
// measures game time reads them here, so tests drive time with a manual clock.
#include <chrono>
#include <cstdint>
#include <memory>

namespace Engine {

// Where real time comes from: the wall clock for the app, a hand-driven clock in tests.
class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since an arbitrary, fixed origin; never goes backwards.
  virtual double Now() const = 0;
};

class RealClock final : public Clock {
 public:
  double Now() const override;
};

class ManualClock final : public Clock {
 public:
  double Now() const override { return now_; }
  void Advance(double seconds) { now_ += seconds; }

 private:
  double now_ = 0;
};

class Time {
 public:
  // Scaled seconds of the current frame (unscaled delta × timeScale, delta capped at
  // maximumDeltaTime).
  static float deltaTime;
  static float unscaledDeltaTime;
  // Scaled seconds since start (sum of deltaTime).
  static double time;
  // Unscaled seconds since start (sum of unscaledDeltaTime).
  static double unscaledTime;
  static float timeScale;
  static float maximumDeltaTime;
  static std::int64_t frameCount;

  // Real seconds since start-up, read from the installed clock.
  static double realtimeSinceStartup();

  // The clock that real time is read from. The default is a RealClock.
  static void SetClock(std::shared_ptr<Clock> clock);
  static Clock& GetClock();

  // Back to the state at start-up (frame 0, scale 1); used between tests and on engine reset.
  static void Reset();

  // Called by the frame loop at the start of a frame with the unscaled frame time.
  static void BeginFrame(float unscaledDelta);
};

}  // namespace Engine
