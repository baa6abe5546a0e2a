#include "engine/task/TaskWaits.h"

#include <cmath>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <string>

#include "engine/core/MainThread.h"
#include "engine/loop/Engine.h"
#include "engine/loop/FrameHooks.h"
#include "engine/loop/Time.h"
#include "engine/task/MainThreadQueue.h"
#include "engine/task/TaskCompletionSource.h"

namespace Engine::Tasks {
namespace {

struct Wait {
  // True when the wait is over; may throw to fail the task. None: over at the first check.
  std::function<bool()> done;
  TaskCompletionSource<void> source;
};

// One list of waits, checked by snapshot: waits added while a check runs wait for the next.
class WaitList {
 public:
  void Add(Wait wait) {
    std::lock_guard lock(mutex_);
    waits_.push_back(std::move(wait));
  }

  void Check() {
    std::deque<Wait> batch;
    {
      std::lock_guard lock(mutex_);
      batch.swap(waits_);
    }
    std::deque<Wait> keep;
    for (auto& wait : batch) {
      bool finished = false;
      try {
        finished = !wait.done || wait.done();
      } catch (...) {
        wait.source.TrySetException(std::current_exception());
        continue;
      }
      if (finished)
        wait.source.TrySetResult();
      else
        keep.push_back(std::move(wait));
    }
    std::lock_guard lock(mutex_);
    // Waits from earlier frames keep their place ahead of the ones added meanwhile.
    for (auto it = keep.rbegin(); it != keep.rend(); ++it) waits_.push_front(std::move(*it));
  }

  void Clear() {
    std::deque<Wait> dropped;
    std::lock_guard lock(mutex_);
    dropped.swap(waits_);
    // `dropped` is destroyed after the lock is released (declared first): cancelling resumes
    // awaiting coroutines, which may start new waits.
  }

 private:
  std::mutex mutex_;
  std::deque<Wait> waits_;
};

// Never destroyed, like the main-thread queue: waits pending at exit are left alone.
WaitList& FrameWaits() {
  static auto* list = new WaitList;
  return *list;
}

WaitList& EndOfFrameWaits() {
  static auto* list = new WaitList;
  return *list;
}

// `begin` runs on the main thread when the wait begins and gives the test of its end (a
// delay reads its start time there).
Task<void> StartWith(WaitList& list, std::function<std::function<bool()>()> begin) {
  TaskCompletionSource<void> source;
  auto task = source.task();
  auto add = [&list, begin = std::move(begin), source]() mutable {
    list.Add(Wait{begin(), std::move(source)});
  };
  if (IsMainThread())
    add();
  else
    MainThreadQueue::Post(std::move(add));
  return task;
}

Task<void> Start(WaitList& list, std::function<bool()> done) {
  return StartWith(list, [done = std::move(done)]() mutable { return std::move(done); });
}

double Now(DelayType type) {
  switch (type) {
    case DelayType::Unscaled:
      return Time::unscaledTime;
    case DelayType::Realtime:
      return Time::realtimeSinceStartup();
    case DelayType::Scaled:
      break;
  }
  return Time::time;
}

// Sums of float frame times drift by a few ulps; a frame that lands on the mark counts.
constexpr double kTimeSlack = 1e-7;

const bool kHooked = [] {
  FrameHooks::Add(FramePhase::Tasks, RunTaskPhase);
  FrameHooks::Add(FramePhase::EndOfFrame, RunEndOfFramePhase);
  AddResetHandler(CancelPending);
  return true;
}();

}  // namespace

Task<void> DelaySeconds(double seconds, DelayType type) {
  if (!(seconds >= 0))
    throw std::out_of_range("delay must not be negative, got " + std::to_string(seconds) + " s");
  return StartWith(FrameWaits(), [seconds, type]() -> std::function<bool()> {
    const double start = Now(type);
    return [start, seconds, type] { return Now(type) - start >= seconds - kTimeSlack; };
  });
}

Task<void> Delay(int milliseconds, DelayType type) {
  if (milliseconds < 0)
    throw std::out_of_range("delay must not be negative, got " + std::to_string(milliseconds) +
                            " ms");
  return DelaySeconds(milliseconds / 1000.0, type);
}

Task<void> NextFrame() {
  return Start(FrameWaits(), std::function<bool()>());
}

Task<void> WaitUntil(std::function<bool()> predicate) {
  if (!predicate) throw std::invalid_argument("WaitUntil needs a predicate");
  return Start(FrameWaits(), std::move(predicate));
}

Task<void> WaitForEndOfFrame() {
  return Start(EndOfFrameWaits(), std::function<bool()>());
}

Task<void> Yield() {
  TaskCompletionSource<void> source;
  auto task = source.task();
  MainThreadQueue::Post([source]() mutable { source.TrySetResult(); });
  return task;
}

void RunTaskPhase() {
  MainThreadQueue::Drain();
  FrameWaits().Check();
}

void RunEndOfFramePhase() { EndOfFrameWaits().Check(); }

void CancelPending() {
  MainThreadQueue::Clear();
  FrameWaits().Clear();
  EndOfFrameWaits().Clear();
}

}  // namespace Engine::Tasks
