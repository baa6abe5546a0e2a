/*
 * Steps the engine by hand and checks when UITimers callbacks run, how they are removed, and what
 * a throwing one does to the others. Timers live in static state behind UITimers, so the fixture
 * resets the engine after each test to keep them from leaking into the next. Callbacks capture
 * locals by reference, so those locals must outlive the steps that run them.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/ui/UITimers.h"

using Engine::UI::UITimers;

namespace {

class UITimersTest : public ::testing::Test {
 protected:
  void TearDown() override { Engine::Reset(); }
};

struct RepeatCase {
  const char* what;
  float interval;
  int repeat;
  int frames;
  float frameTime;
  int expectedCalls;
  int timersLeft;
};

TEST_F(UITimersTest, CallsFollowIntervalAndRepeat) {
  // Twenty frames of 0.1 s make 2 s, room for four calls at 0.5 s: repeat 3 stops after three and
  // leaves no timer, while repeat 0 makes all four and stays registered.
  const RepeatCase cases[] = {
      {"once", 0.5f, 1, 10, 0.1f, 1, 0},
      {"three times", 0.5f, 3, 20, 0.1f, 3, 0},
      {"until removed", 0.5f, 0, 20, 0.1f, 4, 1},
      {"every frame", 0, 2, 5, 0.1f, 2, 0},
      {"not yet due", 1, 1, 9, 0.1f, 0, 1},
      // One long frame is one call, not a burst.
      {"long frame", 0.1f, 0, 1, 1, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    int calls = 0;
    UITimers::Add(c.interval, c.repeat, [&] { ++calls; });
    for (int i = 0; i < c.frames; ++i) Engine::step(c.frameTime);
    EXPECT_EQ(calls, c.expectedCalls);
    EXPECT_EQ(UITimers::count(), c.timersLeft);
    // Unfinished timers would otherwise run in the next case and write to a counter that no longer
    // exists.
    UITimers::Clear();
  }
}

TEST_F(UITimersTest, RemovalByTokenAndKeyAndDuringAStep) {
  std::vector<int> calls;
  // Captured by reference because the token is known only after the second Add returns; the
  // callback reads it during the step.
  int second = 0;
  const int key = 0;
  UITimers::Add(0.1f, 0, [&] {
    calls.push_back(1);
    UITimers::Remove(second);  // due in the same step: must not run
  });
  second = UITimers::Add(0.1f, 0, [&] { calls.push_back(2); });
  UITimers::Add(0.1f, 0, [&] { calls.push_back(3); }, &key);
  Engine::step(0.1f);
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));
  EXPECT_FALSE(UITimers::Exists(second));

  UITimers::RemoveKey(&key);
  calls.clear();
  Engine::step(0.1f);
  EXPECT_EQ(calls, (std::vector<int>{1}));
  EXPECT_EQ(UITimers::count(), 1);
}

TEST_F(UITimersTest, LastCallMayAddItselfAgainAndAddedTimersWaitForTheNextStep) {
  int calls = 0;
  std::function<void()> again = [&] {
    ++calls;
    if (calls < 3) UITimers::Add(0, 1, again);
  };
  UITimers::Add(0, 1, again);
  Engine::step(0.1f);
  // With interval 0 the re-added timer is due at once, so running it within the same step would
  // already give 3 here.
  EXPECT_EQ(calls, 1);
  Engine::step(0.1f);
  Engine::step(0.1f);
  Engine::step(0.1f);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(UITimers::count(), 0);
}

TEST_F(UITimersTest, AFailingCallbackIsLoggedAndOthersRun) {
  Engine::LogCapture log;
  int calls = 0;
  UITimers::Add(0, 0, [] { throw std::runtime_error("timer broke"); });
  UITimers::Add(0, 0, [&] { ++calls; });
  Engine::step(0.1f);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(log.Contains("timer broke"));
}

TEST_F(UITimersTest, EngineResetClearsTimers) {
  int calls = 0;
  UITimers::Add(0, 0, [&] { ++calls; });
  Engine::Reset();
  Engine::step(0.1f);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(UITimers::count(), 0);
}

}  // namespace
