#pragma once
// Routines: C++20 coroutines owned by a component and stepped once per frame.
//
//   Engine::Routine Blink(Light* light) {
//     for (;;) {
//       light->set_enabled(!light->enabled());
//       co_await Engine::WaitForSeconds{0.5f};
//     }
//   }
//   auto handle = component->StartRoutine(Blink(light));
//
// StartRoutine runs the body at once, up to its first co_await. After that the routine is
// resumed in the frame's Routines phase once its wait is over (end-of-frame waits in the
// EndOfFrame phase). A routine can only await the waits below, a RoutineHandle (until that
// routine ends) or another Routine (which runs nested, on the same owner, until it ends).
// A routine dies silently when its owner is destroyed or its object is deactivated; disabling
// the component alone does not stop it. An exception escaping a routine ends it and is written
// to the engine log.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <stdexcept>
#include <utility>

namespace Engine {

class Component;
struct RoutineState;

// Resumes in the next frame.
struct NextFrame {};
// Resumes `count` frames later (at least one).
struct WaitFrames {
  int count = 1;
};
// Resumes once `seconds` of scaled game time have passed, never before the next frame.
struct WaitForSeconds {
  float seconds = 0;
};
// The same in real time (Time::realtimeSinceStartup).
struct WaitForSecondsRealtime {
  float seconds = 0;
};
// Checked at once, then polled once per frame until the predicate holds.
struct WaitUntil {
  std::function<bool()> predicate;
};
// Resumes in the EndOfFrame phase of this frame (of the next one when awaited there).
struct WaitForEndOfFrame {};

// Names a started routine. A default handle names nothing.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  // True until the routine finishes, fails or is stopped.
  bool IsRunning() const;
  std::uint64_t id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }
  friend bool operator==(RoutineHandle a, RoutineHandle b) { return a.id_ == b.id_; }

 private:
  friend class RoutineScheduler;
  explicit RoutineHandle(std::uint64_t id) : id_(id) {}
  std::uint64_t id_ = 0;
};

// What a suspended routine waits for; set by the awaiters, read by the scheduler.
struct RoutineWait {
  enum class Kind { None, Frames, Seconds, Realtime, Until, Routine, EndOfFrame };
  Kind kind = Kind::None;
  std::int64_t frame = 0;  // the frame in which the wait began
  std::int64_t frames = 0;
  double until = 0;
  std::function<bool()> predicate;
  RoutineHandle other;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  // A routine cannot be rewound.
  [[noreturn]] void Reset() const { throw std::logic_error("not supported"); }

  struct promise_type {
    RoutineWait wait;
    RoutineState* state = nullptr;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    struct Awaiter {
      promise_type* promise;
      bool ready;
      bool await_ready() const noexcept { return ready; }
      void await_suspend(Handle) const noexcept {}
      void await_resume() const noexcept {}
    };
    Awaiter await_transform(NextFrame);
    Awaiter await_transform(WaitFrames w);
    Awaiter await_transform(WaitForSeconds w);
    Awaiter await_transform(WaitForSecondsRealtime w);
    Awaiter await_transform(WaitUntil w);
    Awaiter await_transform(WaitForEndOfFrame);
    Awaiter await_transform(RoutineHandle other);
    // Starts the nested routine on this routine's owner and waits for it to end.
    Awaiter await_transform(Routine nested);
  };

 private:
  friend class RoutineScheduler;
  explicit Routine(Handle h) : handle_(h) {}
  Handle release() { return std::exchange(handle_, {}); }
  Handle handle_;
};

}  // namespace Engine
