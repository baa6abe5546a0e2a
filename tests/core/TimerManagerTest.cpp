#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/TimerManager.h"

namespace {

// The tick length as the manager computes it: 20 * 0.001 in single precision.
const float kTick = static_cast<float>(TimerManager::jiffies_msec) * 0.001f;

// Steps a manager exactly one tick at a time and counts the steps.
struct Clock {
  TimerManager& tm;
  int steps = 0;
  void Ticks(int n) {
    for (int i = 0; i < n; ++i, ++steps) tm.tick(kTick);
  }
  // The number of single-tick steps until the flag turns true, at most limit.
  int Until(const bool& flag, int limit) {
    int n = 0;
    while (!flag && n < limit) {
      Ticks(1);
      ++n;
    }
    return n;
  }
};

}  // namespace

TEST(TimerManager, SerialNumbersStartAtOneAndAgainAfterClear) {
  TimerManager::Ins().Clear();
  EXPECT_EQ(TimerManager::Add(100, [](int) {}), 1);
  EXPECT_EQ(TimerManager::Add(100, [](int) {}), 2);
  TimerManager::Ins().Clear();
  EXPECT_EQ(TimerManager::Ins().liveTimers(), 0u);
  EXPECT_EQ(TimerManager::Add(100, [](int) {}), 1);
  TimerManager::Ins().Clear();
}

TEST(TimerManager, OneShotDelaysFallDueAtTheirTick) {
  struct Case {
    int delay;
    int tick;
  };
  for (Case c : {Case{0, 1}, {19, 1}, {-5, 1}, {20, 2}, {500, 26}, {5119, 256}, {5120, 257}, {7000, 351}}) {
    SCOPED_TRACE(c.delay);
    TimerManager tm;
    bool fired = false;
    int seen = 0;
    int sn = tm.add(c.delay, [&](int s) {
      fired = true;
      seen = s;
    });
    Clock clock{tm};
    EXPECT_EQ(clock.Until(fired, 2000), c.tick);
    EXPECT_EQ(seen, sn);
    EXPECT_EQ(tm.liveTimers(), 0u);
  }
}

TEST(TimerManager, StepsHandOnWholeTicksAndCarryTheRest) {
  TimerManager tm;
  int runs = 0;
  tm.add(0, 20, [&](int) {
    ++runs;
    return true;
  });
  // The tick length is 20 * 0.001 in single precision, slightly above 0.02.
  tm.tick(0.02f);
  EXPECT_EQ(runs, 0);
  tm.tick(0.0001f);
  EXPECT_EQ(runs, 1);

  TimerManager big;
  std::vector<int> order;
  for (int d : {60, 0, 40, 20}) big.add(d, [&, d](int) { order.push_back(d); });
  big.tick(0.1f);
  EXPECT_EQ(order, (std::vector<int>{0, 20, 40, 60}));
  EXPECT_LT(big.pileSeconds(), 0.02f);
  EXPECT_GT(big.pileSeconds(), 0.0199f);

  TimerManager five;
  int cyclic = 0, last = 0;
  five.add(0, 20, [&](int) { return ++cyclic > 0; });
  five.add(80, [&](int) { ++last; });
  five.tick(0.12f);
  EXPECT_EQ(cyclic, 1);
  EXPECT_EQ(last, 1);
}

TEST(TimerManager, CyclicTimersStopOnFalseOrNoCycle) {
  struct Case {
    int cycle;
    int stopAfterRuns;
    int expectedRuns;
    bool stillLive;
  };
  // 100 ticks: a 100 ms cycle runs at ticks 1, 7, 13, ... (period counted from the run).
  for (Case c : {Case{100, 3, 3, false}, {0, 99, 1, false}, {-10, 99, 1, false}, {100, 99, 17, true}}) {
    SCOPED_TRACE(c.cycle);
    TimerManager tm;
    int runs = 0;
    tm.add(0, c.cycle, [&](int) { return ++runs < c.stopAfterRuns; });
    Clock{tm}.Ticks(100);
    EXPECT_EQ(runs, c.expectedRuns);
    EXPECT_EQ(tm.liveTimers(), c.stillLive ? 1u : 0u);
  }
}

TEST(TimerManager, ARepeatingTimerCountsItsPeriodFromTheStepItRanIn) {
  TimerManager tm;
  std::vector<int> at;
  Clock clock{tm};
  tm.add(0, 500, [&](int) {
    at.push_back(clock.steps);
    return at.size() < 3;
  });
  clock.Ticks(60);
  // Ran at the first tick, then 26 ticks after each run.
  EXPECT_EQ(at, (std::vector<int>{0, 26, 52}));
}

TEST(TimerManager, DeletingFromInsideHandlers) {
  TimerManager tm;
  std::vector<std::string> ran;
  int second = 0;
  tm.add(0, [&](int) {
    ran.push_back("first");
    tm.del(second);
  });
  second = tm.add(0, [&](int) { ran.push_back("second"); });
  int self = 0;
  self = tm.add(0, 20, [&](int sn) {
    ran.push_back("self");
    tm.del(sn);
    return true;
  });
  Clock{tm}.Ticks(10);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "self"}));
  tm.del(self);
  tm.del(12345);
  EXPECT_EQ(tm.liveTimers(), 0u);
}

TEST(TimerManager, TimersAddedByAHandlerRunInALaterStep) {
  TimerManager tm;
  int inner = 0;
  tm.add(0, [&](int) { tm.add(0, [&](int) { ++inner; }); });
  tm.tick(0.05f);
  EXPECT_EQ(inner, 0);
  tm.tick(0.021f);
  EXPECT_EQ(inner, 1);
}

TEST(TimerManager, LongDelaysCascadeDownTheCoarseWheels) {
  TimerManager tm;
  // 30 minutes: placed on wheel 2, handed down to wheel 1 and 0 as the finer wheels wrap.
  const int deadline = 30 * 60 * 1000;
  int firedAt = -1;
  tm.add(deadline, [&](int) { firedAt = tm.now(); });
  // One-second frames: a cascade measures the remaining delay from the end of the frame, so
  // the timer runs in the frame that reaches its deadline.
  for (int i = 0; i < 2000 && firedAt < 0; ++i) tm.tick(1.0f);
  EXPECT_GE(firedAt, deadline);
  EXPECT_LT(firedAt, deadline + 1000);
}

TEST(TimerManager, TheLargestDelayIsAcceptedWithoutOverflow) {
  TimerManager tm;
  tm.tick(10.0f);
  bool fired = false;
  tm.add(2147483647, [&](int) { fired = true; });
  tm.add(2147483647, 2147483647, [&](int) { return true; });
  EXPECT_EQ(tm.liveTimers(), 2u);
  tm.tick(3600.0f);
  EXPECT_FALSE(fired);
}

TEST(TimerManager, AThrowingHandlerLeavesTheRestForTheNextStep) {
  TimerManager tm;
  std::vector<std::string> ran;
  int bad = tm.add(0, [&](int) {
    ran.push_back("bad");
    throw std::runtime_error("handler failed");
  });
  tm.add(0, [&](int) { ran.push_back("left over"); });
  tm.add(30, [&](int) { ran.push_back("next step"); });
  EXPECT_THROW(tm.tick(0.021f), std::runtime_error);
  EXPECT_EQ(tm.liveTimers(), 3u);
  tm.tick(0.021f);
  EXPECT_EQ(ran, (std::vector<std::string>{"bad", "left over", "next step"}));
  EXPECT_EQ(tm.liveTimers(), 1u);
  tm.del(bad);
  EXPECT_EQ(tm.liveTimers(), 0u);
}

TEST(TimerManager, ClearInsideAHandlerEndsTheStepSafely) {
  TimerManager::Ins().Clear();
  std::vector<int> ran;
  TimerManager::Add(0, [&](int sn) {
    ran.push_back(sn);
    TimerManager::Ins().Clear();
  });
  TimerManager::Add(0, [&](int sn) { ran.push_back(sn); });
  TimerManager::Tick(0.05f);
  EXPECT_EQ(ran, std::vector<int>{1});
  // A fresh shared instance: its clock and serials start again.
  EXPECT_EQ(TimerManager::Ins().now(), 0);
  EXPECT_EQ(TimerManager::Add(0, [](int) {}), 1);
  TimerManager::Ins().Clear();
}

TEST(TimerManager, AMissingHandlerIsDroppedWithoutStoppingOthers) {
  TimerManager tm;
  int runs = 0;
  tm.add(0, 20, TimerManager::Handler{});
  tm.add(0, [&](int) { ++runs; });
  tm.tick(0.021f);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(tm.liveTimers(), 0u);
}

TEST(TimerManager, HugeAndBrokenStepsNeitherHangNorPoisonTheClock) {
  TimerManager tm;
  int runs = 0;
  tm.add(1000, [&](int) { ++runs; });
  tm.tick(std::numeric_limits<float>::quiet_NaN());
  tm.tick(std::numeric_limits<float>::infinity());
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(tm.now(), 0);
  // Far beyond the point where one tick no longer changes the pile in single precision.
  tm.tick(400000.0f);
  EXPECT_EQ(runs, 1);
  EXPECT_LT(tm.pileSeconds(), kTick);
  EXPECT_GE(tm.pileSeconds(), 0.0f);
  tm.add(0, [&](int) { ++runs; });
  tm.tick(kTick);
  EXPECT_EQ(runs, 2);
}

TEST(TimerManager, TimersAddedAfterTheThirtyTwoBitMillisecondClockStillFire) {
  TimerManager tm;
  // 30 days of game time in bulk steps, then a timer placed beyond 2^31 ms.
  for (int i = 0; i < 30; ++i) tm.tick(86400.0f);
  bool fired = false;
  tm.add(100, [&](int) { fired = true; });
  Clock{tm}.Ticks(10);
  EXPECT_TRUE(fired);
}

TEST(TimerManager, AnEmptyWheelAdvancesExactlyAsAFullOne) {
  TimerManager empty, busy;
  busy.add(2000000000, [](int) {});
  for (int i = 0; i < 21; ++i) {
    empty.tick(100.0f);
    busy.tick(100.0f);
  }
  for (int delay : {0, 7000, 400000}) {
    SCOPED_TRACE(delay);
    bool a = false, b = false;
    empty.add(delay, [&](int) { a = true; });
    busy.add(delay, [&](int) { b = true; });
    Clock ca{empty}, cb{busy};
    EXPECT_EQ(ca.Until(a, 30000), cb.Until(b, 30000));
  }
}
