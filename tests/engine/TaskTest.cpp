/*
 * Checks tasks: coroutines that start at once, wait for frames, time, other tasks or threads, and
 * end with a value, an error or a cancellation. The tests drive frames by hand under a manual
 * clock, so a wait can be measured as a number of frames. Work from other threads reaches the main
 * thread in a later frame, through a queue. Failures that nobody reads are logged, so several
 * tests capture the log and control when the last reference to a task goes away.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/MainThread.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/loop/FrameHooks.h"
#include "engine/loop/Time.h"
#include "engine/task/MainThreadQueue.h"
#include "engine/task/Task.h"
#include "engine/task/TaskCompletionSource.h"
#include "engine/task/TaskWaits.h"
#include "engine/task/ThreadPool.h"
#include "engine/task/ThreadSwitch.h"
#include "engine/task/WhenAll.h"

using namespace Engine;
using namespace Engine::Tasks;

namespace {

// Drives whole frames under a manual clock.
class TaskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Kept as a member as well as handed to Time, since Frame moves it forward.
    clock_ = std::make_shared<ManualClock>();
    Time::SetClock(clock_);
    Time::Reset();
  }
  void TearDown() override {
    Engine::Reset();
    // The clock is shared by the whole program, so the real one is put back for whatever runs
    // next.
    Time::SetClock(std::make_shared<RealClock>());
    Time::Reset();
  }
  void Frame(float dt = 1.0f / 30) {
    // Clock and engine move by the same amount, so waits on real time and waits on frame time can
    // be compared in one table. The clock moves first, so the frame already sees the new time.
    clock_->Advance(dt);
    Engine::step(dt);
  }
  // Frames until the task is done (at most `limit`); returns how many ran.
  template <class T>
  int FramesUntilDone(const Task<T>& task, float dt, int limit = 100) {
    // Returns 0 for a task that is already done. A result equal to the limit may mean that the
    // task never finished, which the paused delay below makes use of.
    int frames = 0;
    while (!task.IsCompleted() && frames < limit) {
      Frame(dt);
      ++frames;
    }
    return frames;
  }
  // Runs frames until `done` holds, giving pool threads a moment between frames.
  void FramesUntil(const std::function<bool()>& done) {
    // The cap keeps a lost wake-up from hanging the run. The short sleep gives the pool real time
    // to work, since the manual clock alone does not.
    for (int i = 0; i < 2000 && !done(); ++i) {
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A failed ASSERT leaves this helper but not the calling test, which goes on to its next line.
    ASSERT_TRUE(done());
  }

  std::shared_ptr<ManualClock> clock_;
};

// The task is taken by value, so the coroutine's frame holds it for as long as it waits.
Task<int> Twice(Task<int> inner) { co_return 2 * co_await inner; }

Task<void> Throws(std::string text) {
  throw std::runtime_error(text);
  // Never reached, but its presence makes the function a coroutine. Without it the exception would
  // leave the call itself instead of being stored in the returned task.
  co_return;
}

Task<void> HopToMain(std::vector<int>* arrivals, int n) {
  // Called on the main thread this goes on at once; called on another thread, the rest is queued
  // for a later frame.
  co_await SwitchToMainThread();
  arrivals->push_back(n);
}

}  // namespace

TEST_F(TaskTest, CoroutineRunsAtOnceUntilItsFirstWaitAndResumesWhenTheWaitEnds) {
  TaskCompletionSource<int> source;
  std::vector<std::string> trace;
  // The captures live in the lambda object and not in the coroutine's frame, so run must stay
  // alive until the coroutine has finished. The same holds for the other capturing coroutine
  // lambdas below.
  auto run = [&]() -> Task<int> {
    trace.push_back("start");
    int v = co_await source.task();
    trace.push_back("resumed " + std::to_string(v));
    co_return v + 1;
  };
  Task<int> task = run();
  EXPECT_EQ(trace, std::vector<std::string>{"start"});
  EXPECT_FALSE(task.IsCompleted());
  // Result does not block: asking too early is an error.
  EXPECT_THROW(task.Result(), std::logic_error);
  // Setting the result resumes the waiting coroutine inside this call, so 41 + 1 can be read on
  // the next line without a frame.
  source.TrySetResult(41);
  EXPECT_EQ(task.Result(), 42);
  EXPECT_FALSE(source.TrySetResult(5)) << "a task finishes once";
  EXPECT_EQ(Twice(FromResult(4)).Result(), 8);
}

TEST_F(TaskTest, ScaledAndRealDelaysUnderTheManualClock) {
  // With 0.1 s a frame, 250 ms is not reached after two frames (200 ms) but is after three. At
  // half speed a frame adds 50 ms of scaled time, so 300 ms takes six; the unscaled and realtime
  // rows ignore the scale and take three. In the last row 100 is the limit of FramesUntilDone and
  // not a finish.
  struct Case {
    int ms;
    DelayType type;
    float timeScale;
    float dt;
    int frames;  // frames until done
  } cases[] = {
      {0, DelayType::Scaled, 1, 0.1f, 1},      // zero waits for the next frame
      {100, DelayType::Scaled, 1, 0.1f, 1},
      {250, DelayType::Scaled, 1, 0.1f, 3},
      {300, DelayType::Scaled, 1, 0.1f, 3},    // landing on the mark counts
      {300, DelayType::Scaled, 0.5f, 0.1f, 6},  // scaled time runs at half speed
      {300, DelayType::Unscaled, 0.5f, 0.1f, 3},
      {300, DelayType::Realtime, 0.5f, 0.1f, 3},
      {300, DelayType::Scaled, 0, 0.1f, 100},  // paused game time never gets there
  };
  for (const auto& c : cases) {
    Time::timeScale = c.timeScale;
    auto task = Delay(c.ms, c.type);
    EXPECT_EQ(FramesUntilDone(task, c.dt), c.frames) << c.ms << " ms, type "
                                                     << static_cast<int>(c.type);
    // Drops the delay that is still waiting after the paused row, so that it is not left for later
    // tests.
    CancelPending();
  }
}

TEST_F(TaskTest, NegativeDelayFailsNamingTheValue) {
  try {
    // A plain call throws straight away and returns no task.
    Delay(-250);
    FAIL() << "expected out_of_range";
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("-250"), std::string::npos) << e.what();
  }
  // Inside a coroutine the same exception is caught by the task, so it shows up as a fault and is
  // thrown again by Result.
  auto awaiting = []() -> Task<void> { co_await Delay(-1); };
  auto task = awaiting();
  ASSERT_TRUE(task.IsFaulted());
  EXPECT_THROW(task.Result(), std::out_of_range);
}

TEST_F(TaskTest, FrameWaitsFinishAtTheirPointOfTheFrame) {
  std::vector<std::string> trace;
  int hookToken = FrameHooks::Add(FramePhase::LateUpdate, [&] { trace.push_back("late"); });
  int polls = 0;
  bool ready = true;  // already true: still not finished within the call
  auto until = WaitUntil([&] {
    ++polls;
    return ready;
  });
  // The predicate has not been asked yet, although it would already hold: the first check belongs
  // to the next frame.
  EXPECT_EQ(polls, 0);
  // The first frame resumes at "next frame", then the hook writes "late", then "end of frame"
  // follows. The NextFrame begun at that point ends in the second frame, again before the hook.
  auto run = [&]() -> Task<void> {
    co_await NextFrame();
    trace.push_back("next frame");
    co_await WaitForEndOfFrame();
    trace.push_back("end of frame");
    co_await NextFrame();
    trace.push_back("frame after");
  };
  auto task = run();
  Frame();
  EXPECT_TRUE(until.IsCompleted());
  EXPECT_EQ(polls, 1);
  Frame();
  // The hook writes to a local of this test and would outlive it if it were not removed.
  FrameHooks::Remove(hookToken);
  // Frame waits finish in the task phase, before the late-frame steps.
  EXPECT_EQ(trace, (std::vector<std::string>{"next frame", "late", "end of frame",
                                             "frame after", "late"}));
  EXPECT_TRUE(task.IsCompleted());
}

TEST_F(TaskTest, WaitUntilPollsOncePerFrameAndFailsWithThePredicate) {
  int polls = 0;
  // Holds on the third call and on no other, so both a second poll in one frame and a skipped
  // frame would change the counts below.
  auto until = WaitUntil([&] { return ++polls == 3; });
  EXPECT_EQ(FramesUntilDone(until, 0.1f), 3);
  EXPECT_EQ(polls, 3);

  auto failing = WaitUntil([]() -> bool { throw std::runtime_error("bad predicate"); });
  // The predicate's exception must be stored in the task and not come out of the frame.
  Frame();
  ASSERT_TRUE(failing.IsFaulted());
  EXPECT_THROW(failing.Result(), std::runtime_error);
}

TEST_F(TaskTest, WaitStartedDuringACheckIsFirstCheckedNextFrame) {
  int secondPolls = 0;
  Task<void> second;
  auto first = NextFrame();
  // The callback runs while the engine is going through its waits, so it adds a new one in the
  // middle of the check. That one must be left for the next frame, hence 0 polls now and 1 after
  // it.
  first.OnCompleted([&](const Task<void>&) {
    second = WaitUntil([&] {
      ++secondPolls;
      return true;
    });
  });
  Frame();
  ASSERT_TRUE(second.valid());
  EXPECT_EQ(secondPolls, 0);
  Frame();
  EXPECT_EQ(secondPolls, 1);
  EXPECT_TRUE(second.IsCompleted());
}

TEST_F(TaskTest, MainThreadQueueRunsInPostingOrderAtTheNextDrain) {
  std::vector<int> order;
  MainThreadQueue::Post([&] {
    order.push_back(1);
    // Leaving this item to the next drain keeps a task that posts itself again from holding one
    // frame forever.
    MainThreadQueue::Post([&] { order.push_back(4); });  // posted during a drain: next one
  });
  // The thread starts after item 1 was posted and is joined before the frame, so the order 1, 2, 3
  // is certain.
  std::thread([&] {
    MainThreadQueue::Post([&] { order.push_back(2); });
    MainThreadQueue::Post([] { throw std::runtime_error("queue item failed"); });
    MainThreadQueue::Post([&] { order.push_back(3); });
  }).join();
  // Captured from here because the throwing item runs inside Frame. Its error is logged, and item
  // 3 behind it still runs.
  LogCapture log;
  Frame();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(log.Contains(LogType::Error, "queue item failed"));
  Frame();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(TaskTest, SwitchToThePoolAndBackKeepsOrderOnTheMainThread) {
  constexpr int kJobs = 8;
  std::mutex mutex;
  std::vector<int> arrivals;  // order of arrival back on the main thread
  // Atomic because several pool threads may count at the same time.
  std::atomic<int> onPool{0};
  // The jobs spin on this flag once they are on the pool, so none can finish before WhenAll has
  // been set up.
  std::atomic<bool> release{false};
  auto job = [&](int i) -> Task<int> {
    co_await SwitchToThreadPool();
    EXPECT_FALSE(IsMainThread());
    EXPECT_TRUE(ThreadPool::IsPoolThread());
    ++onPool;
    while (!release) std::this_thread::yield();
    co_await SwitchToMainThread();
    EXPECT_TRUE(IsMainThread());
    std::lock_guard lock(mutex);
    arrivals.push_back(i);
    co_return i * i;
  };
  std::vector<Task<int>> tasks;
  for (int i = 0; i < kJobs; ++i) tasks.push_back(job(i));
  auto all = WhenAll(tasks);
  // Must come before the wait for frames: with the flag unset the jobs would spin on, and no task
  // could complete.
  release = true;
  // Jobs come back through the main thread's queue, which is emptied by running frames, so merely
  // sleeping here would not be enough.
  FramesUntil([&] { return all.IsCompleted(); });
  EXPECT_EQ(onPool, kJobs);
  // Only the number is checked, as the order of arrival depends on the pool. The results, by
  // contrast, follow the order of the task list: 0, 1, 4 and so on up to 49.
  EXPECT_EQ(arrivals.size(), static_cast<std::size_t>(kJobs));
  std::vector<int> expected;
  for (int i = 0; i < kJobs; ++i) expected.push_back(i * i);
  EXPECT_EQ(all.Result(), expected);

  // Already on the main thread, the switch continues at once.
  bool ranAtOnce = false;
  auto stay = [&]() -> Task<void> {
    co_await SwitchToMainThread();
    ranAtOnce = true;
  };
  stay();
  EXPECT_TRUE(ranAtOnce);
}

TEST_F(TaskTest, HandBackFromOnePoolThreadArrivesInPostingOrder) {
  // Posts from one thread reach the main thread in the order made.
  std::vector<int> arrivals;
  std::thread([&] {
    // Forget lets go of the tasks, yet the coroutines still run on to the end. They hold a pointer
    // to arrivals, which must therefore outlive them.
    for (int i = 0; i < 5; ++i) HopToMain(&arrivals, i).Forget();
  }).join();
  // Joining the thread shows that all five were posted, but nothing runs until the main thread has
  // a frame.
  EXPECT_TRUE(arrivals.empty());
  Frame();
  EXPECT_EQ(arrivals, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(TaskTest, WhenAllWaitsForEveryTaskAndReportsTheFirstFailureInOrder) {
  // The sources finish in the order c, a, b, but the result is still 1, 2, 3, because values are
  // placed by position in the list.
  TaskCompletionSource<int> a, b, c;
  auto all = WhenAll(std::vector<Task<int>>{a.task(), b.task(), c.task()});
  c.TrySetResult(3);
  a.TrySetResult(1);
  EXPECT_FALSE(all.IsCompleted());
  b.TrySetResult(2);
  EXPECT_EQ(all.Result(), (std::vector<int>{1, 2, 3}));

  // An empty list has nothing to wait for, so its result can be read at once.
  EXPECT_TRUE(WhenAll(std::vector<Task<int>>{}).Result().empty());

  LogCapture log;
  {
    // The inner scope destroys the sources and the combined task before the log is checked, since
    // an unread failure is reported when its task is dropped.
    TaskCompletionSource<void> x, y, z;
    auto failing = WhenAll(std::vector<Task<void>>{x.task(), y.task(), z.task()});
    // The third task fails first in time, but the second comes earlier in the list, so "second" is
    // the error reported. The combined task can't know this until x has finished too.
    z.TrySetException(std::make_exception_ptr(std::runtime_error("third")));
    y.TrySetException(std::make_exception_ptr(std::runtime_error("second")));
    EXPECT_FALSE(failing.IsCompleted()) << "still waits for the first";
    x.TrySetResult();
    try {
      failing.Result();
      FAIL();
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "second");
    }
  }
  EXPECT_FALSE(log.Contains("Unhandled")) << "the failures were read by the combined task";
}

TEST_F(TaskTest, UnobservedFailuresAreLoggedOnceObservedOnesNever) {
  // Each row makes a task and lets go of it within run. A failure counts as observed once Result,
  // Exception or an awaiting coroutine has read it; cancellation and success are not failures and
  // log nothing.
  struct Case {
    const char* name;
    std::function<void()> run;
    bool logged;
  } cases[] = {
      {"dropped", [] { Throws("dropped"); }, true},
      {"forgotten", [] { Throws("forgotten").Forget(); }, true},
      {"read", [] { EXPECT_THROW(Throws("read").Result(), std::runtime_error); }, false},
      {"exception read", [] { EXPECT_TRUE(Throws("exception read").Exception()); }, false},
      {"awaited", [] {
         auto outer = []() -> Task<void> {
           try {
             co_await Throws("awaited");
           } catch (const std::runtime_error&) {
           }
         };
         outer();
       }, false},
      {"canceled", [] { TaskCompletionSource<int> source; source.TrySetCanceled(); }, false},
      {"succeeded", [] { FromResult(1); }, false},
  };
  for (const auto& c : cases) {
    // A fresh capture for each row, so the count of entries below belongs to that row alone.
    LogCapture log;
    c.run();
    EXPECT_EQ(log.Contains(LogType::Error, "Unhandled error in a task"), c.logged) << c.name;
    if (c.logged) {
      EXPECT_TRUE(log.Contains(c.name)) << c.name;
      EXPECT_EQ(log.Entries().size(), 1u) << c.name;
    }
  }
}

TEST_F(TaskTest, ForgottenFailureIsLoggedWhenItHappensLater) {
  TaskCompletionSource<void> source;
  auto later = [&]() -> Task<void> {
    co_await source.task();
    throw std::runtime_error("late failure");
  };
  LogCapture log;
  // The task is still waiting when it is forgotten, so there is no error to report yet.
  later().Forget();
  EXPECT_FALSE(log.Contains("late failure"));
  // The coroutine resumes and throws inside this call, so the entry is there without a frame.
  source.TrySetResult();
  EXPECT_TRUE(log.Contains(LogType::Error, "late failure"));
}

TEST_F(TaskTest, OnCompletedReportsValueOrErrorOnTheMainThread) {
  struct Seen {
    bool called = false, mainThread = false;
    int value = 0;
    std::string error;
  };
  // The callback keeps a reference to seen, so each Seen must outlive the task it watches.
  auto watch = [](const Task<int>& task, Seen& seen) {
    task.OnCompleted([&seen](const Task<int>& t) {
      seen.called = true;
      seen.mainThread = IsMainThread();
      // Reading the exception also marks the failure as observed, which is why the log stays free
      // of "Unhandled" at the end.
      if (auto e = t.Exception()) {
        try {
          std::rethrow_exception(e);
        } catch (const std::exception& ex) {
          seen.error = ex.what();
        }
      } else {
        seen.value = t.Result();
      }
    });
  };
  Seen done, failed, fromPool;
  watch(FromResult(7), done);
  EXPECT_TRUE(done.called) << "already done on the main thread: at once";
  EXPECT_EQ(done.value, 7);

  LogCapture log;
  TaskCompletionSource<int> failing;
  watch(failing.task(), failed);
  failing.TrySetException(std::make_exception_ptr(std::runtime_error("boom")));
  EXPECT_EQ(failed.error, "boom");

  TaskCompletionSource<int> pooled;
  watch(pooled.task(), fromPool);
  // The task finishes on this other thread, but the callback is queued for the main thread and
  // runs in the next frame.
  std::thread([&] { pooled.TrySetResult(9); }).join();
  EXPECT_FALSE(fromPool.called) << "finished elsewhere: handed to the main thread";
  Frame();
  EXPECT_TRUE(fromPool.called);
  EXPECT_TRUE(fromPool.mainThread);
  EXPECT_EQ(fromPool.value, 9);
  // Lets go of the failed task before the log is checked; an unobserved failure would be reported
  // at this point.
  failing = {};
  EXPECT_FALSE(log.Contains("Unhandled"));
}

TEST_F(TaskTest, CancelingPendingWaitsEndsTheirAwaitersSilently) {
  // Sets its flag when a coroutine's frame is torn down, which shows that locals are cleaned up
  // even though no further line of the body runs.
  struct Guard {
    bool* destroyed;
    ~Guard() { *destroyed = true; }
  };
  LogCapture log;
  bool resumed = false, caught = false, innerDestroyed = false, outerDestroyed = false;
  bool called = false;
  auto inner = [&]() -> Task<int> {
    Guard guard{&innerDestroyed};
    try {
      // This wait can't end by itself, so cancellation is the only way out.
      co_await WaitUntil([] { return false; });
      resumed = true;
    } catch (...) {
      // Would be reached if cancellation were thrown into the coroutine as an exception. It is
      // not: the frame is destroyed instead, so even a catch-all can't swallow it.
      caught = true;
    }
    co_return 1;
  };
  auto outer = [&]() -> Task<int> {
    Guard guard{&outerDestroyed};
    int v = co_await inner();
    resumed = true;
    co_return v;
  };
  auto task = outer();
  task.OnCompleted([&](const Task<int>&) { called = true; });
  Frame();
  // Cancels the inner wait; that ends inner, which in turn ends outer, so the caller's task is
  // canceled as well.
  CancelPending();
  EXPECT_FALSE(resumed) << "no code of a canceled coroutine runs";
  EXPECT_FALSE(caught);
  EXPECT_TRUE(innerDestroyed) << "but its locals are destroyed";
  EXPECT_TRUE(outerDestroyed) << "and the cancellation travels up the chain";
  EXPECT_TRUE(task.IsCanceled());
  // Completion callbacks are not called for a canceled task; code that must know has to ask
  // IsCanceled or Result.
  EXPECT_FALSE(called);
  EXPECT_THROW(task.Result(), TaskCanceledError);

  // Awaiting a task that is already canceled ends the awaiting coroutine canceled too.
  auto later = [&]() -> Task<int> { co_return co_await task; };
  EXPECT_TRUE(later().IsCanceled());
  EXPECT_FALSE(log.Contains("Unhandled"));
}

TEST_F(TaskTest, WaitsStartedOnAPoolThreadBeginOnTheMainThread) {
  Task<void> delay;
  // The join makes it certain that delay has been assigned before the main thread reads it.
  std::thread([&] { delay = Delay(100); }).join();
  // The first frame merely registers the delay. The next two add 50 ms each and reach 100 ms, so
  // it takes three frames.
  EXPECT_EQ(FramesUntilDone(delay, 0.05f), 3) << "registered in the first frame, then 100 ms";
}

TEST_F(TaskTest, PoolJobFailureIsLoggedAndThePoolKeepsWorking) {
  LogCapture log;
  std::mutex mutex;
  std::condition_variable cv;
  bool ran = false;
  // The exception must end neither the worker thread nor the program, or the second job might not
  // run.
  ThreadPool::Post([] { throw std::runtime_error("pool job failed"); });
  ThreadPool::Post([&] {
    std::lock_guard lock(mutex);
    ran = true;
    cv.notify_all();
  });
  std::unique_lock lock(mutex);
  // These are real threads, so the wait is in real time, with five seconds as the upper limit. The
  // predicate also covers the case where the job has run before the wait begins.
  ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(5), [&] { return ran; }));
  lock.unlock();
  // The second job may finish before the first when two threads share the work. Joining the pool
  // makes sure that the first job's error has been logged before it is looked for.
  ThreadPool::Shutdown();  // joins after the queue is empty
  EXPECT_TRUE(log.Contains(LogType::Error, "pool job failed"));
  EXPECT_GE(ThreadPool::ThreadCount(), 2u);
}
