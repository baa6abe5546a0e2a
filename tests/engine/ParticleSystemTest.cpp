/*
 * Drives curves and particle systems with fixed time steps and compares clock, particle count and
 * play state with values worked out by hand. The curve tests need no scene. The others build
 * systems through one helper, which configures an object while it is inactive and then activates
 * it. Counts that depend on where an emission falls within a step are given a tolerance of one.
 */
#include "engine/render/ParticleSystem.h"

#include "SceneFixture.h"

using namespace Engine;

namespace {
class ParticleSystemTest : public EngineTest::SceneFixture {
 protected:
  // A system that emits `rate` particles a second living `lifetime` seconds.
  ParticleSystem* Make(float duration, bool loop, float rate, float lifetime, bool playOnAwake = true) {
    auto* go = GameObject::Create("fx");
    // Activation is what starts a play-on-awake system, so the object stays inactive until its
    // settings are in place. Otherwise it would begin with the defaults.
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main().duration = duration;
    ps->main().loop = loop;
    ps->main().startLifetime = lifetime;
    ps->main().playOnAwake = playOnAwake;
    ps->emission().rateOverTime = rate;
    go->SetActive(true);
    return ps;
  }
};
}  // namespace

TEST(AnimationCurveTest, EvaluatesBetweenKeysAndHoldsTheEnds) {
  // The line runs from (0, 0) to (2, 4), so time 1 gives 2; outside the keys the nearest end value
  // holds.
  AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
  EXPECT_FLOAT_EQ(line.Evaluate(1), 2);
  EXPECT_FLOAT_EQ(line.Evaluate(-1), 0);
  EXPECT_FLOAT_EQ(line.Evaluate(3), 4);
  AnimationCurve steps({{1, 5}, {0, 1}});  // sorted on construction
  EXPECT_FLOAT_EQ(steps.keys()[0].time, 0);
  EXPECT_FLOAT_EQ(steps.Evaluate(0.5f), 3);  // flat tangents: symmetric in the middle
  // AddKey returns the index the key takes in time order: 0.5 falls between the keys at 0 and 1.
  EXPECT_EQ(steps.AddKey(0.5f, 9), 1);
  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(1), 0);
}

TEST(MinMaxCurveTest, EveryModeEvaluates) {
  EXPECT_FLOAT_EQ(MinMaxCurve(3).Evaluate(0.2f), 3);
  // The second argument blends between the two bounds, 0 giving the lower and 1 the upper.
  EXPECT_FLOAT_EQ(MinMaxCurve(1, 2).Evaluate(0, 0), 1);
  EXPECT_FLOAT_EQ(MinMaxCurve(1, 2).Evaluate(0, 1), 2);
  // The first argument scales the curve: 2 × 0.5 = 1.
  MinMaxCurve curve(2, AnimationCurve::Linear(0, 0, 1, 1));
  EXPECT_EQ(curve.mode, ParticleSystemCurveMode::Curve);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 1);
  MinMaxCurve two(1, AnimationCurve::Constant(0, 1, 2), AnimationCurve::Constant(0, 1, 4));
  EXPECT_EQ(two.mode, ParticleSystemCurveMode::TwoCurves);
  // Without a blend argument the result lies midway between the curves: (2 + 4) / 2 = 3.
  EXPECT_FLOAT_EQ(two.Evaluate(0.5f), 3);
  EXPECT_FLOAT_EQ(two.curveMax().Evaluate(0), 4);
}

TEST_F(ParticleSystemTest, PlaysOnEnableEmitsByRateAndLoops) {
  ParticleSystem* ps = Make(1, true, 10, 0.5f);
  EXPECT_TRUE(ps->isPlaying());
  Step(0.1f, 3);
  EXPECT_NEAR(ps->time(), 0.3f, 1e-4);
  EXPECT_EQ(ps->particleCount(), 3);
  Step(0.1f, 7);  // one second: particles older than 0.5 s have died, the cycle wrapped
  EXPECT_NEAR(ps->time(), 0.0f, 1e-4);
  // At 10 particles a second living 0.5 s, about 5 are alive at once.
  EXPECT_NEAR(ps->particleCount(), 5, 1);
  EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, OneShotStopsEmittingAtItsEndAndPlayingWhenTheLastParticleDies) {
  ParticleSystem* ps = Make(0.5f, false, 0, 1);
  ps->emission().bursts = {ParticleBurst(0, 4), ParticleBurst(0.25f, 2)};
  ps->Play();  // already playing: no second burst at 0
  Step(0.1f);
  EXPECT_EQ(ps->particleCount(), 0);  // bursts need a fresh Play after the list is set
  // Play on a running system doesn't restart it, so it has to be stopped first for the burst at 0
  // to fire.
  ps->Stop();
  ps->Play();
  EXPECT_EQ(ps->particleCount(), 4);
  // Time 0.3 has passed the burst at 0.25, which adds 2 to the first 4.
  Step(0.3f);
  EXPECT_EQ(ps->particleCount(), 6);
  // At 0.6 the 0.5 s cycle is over, but particles that live 1 s remain.
  Step(0.3f);
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying());  // until the last particle has died
  // At 1.1 the four born at 0 have died; the two from the second burst follow in the next step, at
  // 1.35.
  Step(0.25f, 2);
  EXPECT_EQ(ps->particleCount(), 2);
  Step(0.25f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTest, StartDelayPassesBeforeTheCycleAndTheCapHolds) {
  ParticleSystem* ps = Make(10, true, 100, 5, false);
  ps->main().startDelay = 0.5f;
  ps->main().maxParticles = 20;
  ps->Play();
  // These two steps use up exactly the 0.5 s delay, so the cycle's own clock still reads 0.
  Step(0.25f, 2);
  EXPECT_FLOAT_EQ(ps->time(), 0);
  EXPECT_EQ(ps->particleCount(), 0);
  Step(0.5f);
  EXPECT_EQ(ps->particleCount(), 20);  // 50 due, capped
}

TEST_F(ParticleSystemTest, StopClearPauseAndSimulate) {
  ParticleSystem* ps = Make(2, true, 10, 5);
  Step(0.25f, 2);
  ASSERT_NEAR(ps->particleCount(), 5, 1);
  // Takes the actual count, since the check above allows one either way and the later comparisons
  // are exact.
  int count = ps->particleCount();
  ps->Pause();
  Step(0.25f, 2);
  EXPECT_TRUE(ps->isPaused());
  EXPECT_EQ(ps->particleCount(), count);
  ps->Play();  // resumes, does not restart
  EXPECT_NEAR(ps->time(), 0.5f, 1e-4);
  ps->Stop();
  Step(0.25f, 2);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), count);  // stopping lets the particles live on
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);
  ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);

  // Simulate advances the system within the call and leaves it paused. One second at 10 a second
  // gives about 10, none of them old enough to die.
  ps->Simulate(1.0f);
  EXPECT_TRUE(ps->isPaused());
  EXPECT_NEAR(ps->time(), 1.0f, 1e-3);
  EXPECT_NEAR(ps->particleCount(), 10, 1);
  // Restarting with no time to simulate brings the system back to its empty beginning.
  ps->Simulate(0, true, true);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FLOAT_EQ(ps->time(), 0);
}

TEST_F(ParticleSystemTest, WithChildrenReachesActiveDescendantsOnly) {
  ParticleSystem* parent = Make(1, true, 0, 1, false);
  ParticleSystem* child = Make(1, true, 0, 1, false);
  ParticleSystem* hidden = Make(1, true, 0, 1, false);
  child->transform()->SetParent(parent->transform());
  hidden->transform()->SetParent(parent->transform());
  hidden->gameObject()->SetActive(false);
  // Passing false leaves descendants alone; the default, used next, includes them.
  parent->Play(false);
  EXPECT_FALSE(child->isPlaying());
  parent->Play();
  EXPECT_TRUE(child->isPlaying());
  EXPECT_FALSE(hidden->isPlaying());
  parent->Stop();
  EXPECT_FALSE(child->isPlaying());
}

TEST_F(ParticleSystemTest, DeactivatingStopsAndClears) {
  ParticleSystem* ps = Make(1, true, 10, 5);
  Step(0.5f);
  // The particles live 5 s and would outlast a plain Stop, so a count of 0 shows that deactivation
  // also clears.
  ps->gameObject()->SetActive(false);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 0);
  ps->gameObject()->SetActive(true);  // plays on awake again, from the start
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_FLOAT_EQ(ps->time(), 0);
}
