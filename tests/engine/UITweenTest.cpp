/*
 * Checks the easing curves and the life of a UITween: delay, updates, completion, killing and
 * failing callbacks. UITween::To registers a running tween and returns a handle for setting it up,
 * and Engine::step advances the registered tweens. That registry is static, so the fixture resets
 * the engine after each test.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/ui/UITween.h"

using namespace Engine::UI;

namespace {

class UITweenTest : public ::testing::Test {
 protected:
  void TearDown() override { Engine::Reset(); }
};

TEST_F(UITweenTest, EasesMatchTheirCurves) {
  struct Case {
    UIEase ease;
    float t, expected;
  } cases[] = {
      {UIEase::Linear, 0.25f, 0.25f},   {UIEase::QuadIn, 0.5f, 0.25f},    {UIEase::QuadOut, 0.5f, 0.75f},
      {UIEase::QuadInOut, 0.25f, 0.125f}, {UIEase::QuadInOut, 0.75f, 0.875f}, {UIEase::QuadOut, 1.5f, 1},
      {UIEase::QuadIn, -1, 0},
  };
  // Times outside 0 to 1 are clamped, so 1.5 gives 1 and -1 gives 0. QuadInOut at 0.25 is 2 * 0.25
  // * 0.25 = 0.125.
  for (const auto& c : cases) EXPECT_FLOAT_EQ(EaseFraction(c.ease, c.t), c.expected) << static_cast<int>(c.ease) << " " << c.t;
}

TEST_F(UITweenTest, RunsAfterItsDelayAndCompletesOnceAtItsEndValue) {
  std::vector<float> values;
  int completions = 0;
  auto tween = UITween::To(10, 20, 1);
  tween->SetDelay(0.5f).SetEase(UIEase::Linear);
  tween->OnUpdate([&](const UITweener& t) { values.push_back(t.value()); });
  tween->OnComplete([&] { ++completions; });

  Engine::step(0.25f);
  // No update is sent during the delay, although the value already reads as the start value.
  EXPECT_TRUE(values.empty());
  EXPECT_FLOAT_EQ(tween->value(), 10);
  Engine::step(0.5f);  // 0.25 s past the delay
  ASSERT_EQ(values.size(), 1u);
  EXPECT_FLOAT_EQ(values.back(), 12.5f);
  // The step overshoots the end, yet the last update must carry exactly 20.
  Engine::step(2);
  EXPECT_FLOAT_EQ(values.back(), 20);
  EXPECT_TRUE(tween->completed());
  Engine::step(1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(UITween::count(), 0);
}

TEST_F(UITweenTest, KillingByTargetOrAllWithAndWithoutCompleting) {
  int a = 0, b = 0;
  int completedA = 0, completedB = 0;
  auto ta = UITween::To(0, 1, 1);
  ta->SetTarget(&a).OnComplete([&] { ++completedA; });
  auto tb = UITween::To(0, 5, 1);
  tb->SetTarget(&b).OnComplete([&] { ++completedB; });
  EXPECT_TRUE(UITween::IsTweening(&a));

  // Passing true jumps to the end value and runs the completion callback within the call, with no
  // step needed.
  UITween::Kill(&a, true);
  EXPECT_EQ(completedA, 1);
  EXPECT_FLOAT_EQ(ta->value(), 1);
  EXPECT_FALSE(UITween::IsTweening(&a));
  EXPECT_TRUE(UITween::IsTweening(&b));

  UITween::KillAll();
  Engine::step(2);
  EXPECT_EQ(completedB, 0);
  EXPECT_TRUE(tb->killed());
  EXPECT_EQ(UITween::count(), 0);
}

TEST_F(UITweenTest, AFailingCallbackEndsItsTweenOnly) {
  Engine::LogCapture log;
  int updates = 0;
  auto broken = UITween::To(0, 1, 1);
  broken->OnUpdate([](const UITweener&) { throw std::runtime_error("tween broke"); });
  // The returned handle is dropped here; the registry keeps the tween alive.
  UITween::To(0, 1, 1)->OnUpdate([&](const UITweener&) { ++updates; });
  Engine::step(0.1f);
  Engine::step(0.1f);
  EXPECT_EQ(updates, 2);
  EXPECT_TRUE(broken->killed());
  EXPECT_TRUE(log.Contains("tween broke"));
  // The broken tween is gone and the healthy one, at 0.2 s of 1 s, is still running.
  EXPECT_EQ(UITween::count(), 1);
}

TEST_F(UITweenTest, EngineResetKillsTweens) {
  int completions = 0;
  UITween::To(0, 1, 1)->OnComplete([&] { ++completions; });
  Engine::Reset();
  Engine::step(2);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(UITween::count(), 0);
}

}  // namespace
