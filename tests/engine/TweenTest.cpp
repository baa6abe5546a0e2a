// The tweening library: eases, delays, loops, rotations beyond 360, material and plain values,
// the completion list, pause, kills and restarts by id and target, authored tween components.
#include <gmock/gmock.h>

#include "SceneFixture.h"
#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneDescription.h"
#include "engine/tween/AuthoredTween.h"
#include "engine/tween/Tweens.h"

using namespace Engine;
using namespace EngineTest;

namespace {

// Gives each test a fresh object with its transform, and one float member that plain value tweens
// can drive. Tweens made by Value write to that member through a captured this, so two of them
// alive together overwrite each other, and none may be stepped once the fixture is gone.
class TweenTest : public SceneFixture {
 protected:
  // The base set-up has to come first, because the object is created in the scene it prepares.
  void SetUp() override {
    SceneFixture::SetUp();
    go = GameObject::Create("mover");
    t = go->transform();
  }
  // A plain float tween on `value`, linear unless changed.
  std::shared_ptr<Tween> Value(float end, float duration) {
    // The tween gets no start value here: it reads one through the getter when it starts, so what
    // the member holds at that moment decides where it begins.
    auto tw = Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration);
    tw->SetEase(Ease::Linear);
    return tw;
  }
  GameObject* go = nullptr;
  Transform* t = nullptr;
  float value = 0;
};

TEST(EaseTest, CurvesStartAtZeroEndAtOneAndKeepTheirShape) {
  // Each entry gives the eased value at half time. InQuad is 0.5 squared, 0.25, and OutQuad
  // mirrors it as 1 - 0.25 = 0.75. The Back curves leave the range 0 to 1 on purpose: InBack dips
  // to -0.0877 and OutBack overshoots to 1.0877.
  const std::pair<Ease, float> halfway[] = {
      {Ease::Linear, 0.5f},     {Ease::InQuad, 0.25f},   {Ease::OutQuad, 0.75f},   {Ease::InOutQuad, 0.5f},
      {Ease::InCubic, 0.125f},  {Ease::OutCubic, 0.875f}, {Ease::InQuart, 0.0625f}, {Ease::InQuint, 0.03125f},
      {Ease::InSine, 0.29289f}, {Ease::OutSine, 0.70711f}, {Ease::InExpo, 0.03125f}, {Ease::OutExpo, 0.96875f},
      {Ease::InCirc, 0.13397f}, {Ease::OutBounce, 0.76563f}, {Ease::InBounce, 0.23438f}, {Ease::InOutBounce, 0.5f},
      {Ease::InBack, -0.08770f}, {Ease::OutBack, 1.08770f}, {Ease::InOutSine, 0.5f}, {Ease::InOutCubic, 0.5f},
  };
  for (auto [ease, mid] : halfway) {
    SCOPED_TRACE(static_cast<int>(ease));
    // The ends are compared without slack, which matters for the exponential curves: a bare
    // 2^(10(x - 1)) would give about 0.00098 at 0 instead of 0.
    EXPECT_FLOAT_EQ(Evaluate(ease, 0), 0);
    EXPECT_FLOAT_EQ(Evaluate(ease, 1), 1);
    EXPECT_NEAR(Evaluate(ease, 0.5f), mid, 1e-4);
  }
  // This walk covers eases that the table leaves out. It relies on Linear being the first and
  // InOutBounce the last enumerator with no gaps between, so an ease added outside that range
  // would go unchecked here.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    EXPECT_NEAR(Evaluate(Ease(e), 0), 0, 1e-6) << e;
    EXPECT_NEAR(Evaluate(Ease(e), 1), 1, 1e-6) << e;
  }
  // Names are matched with their case, and an unknown one gives an empty optional instead of a
  // default ease, which leaves the caller to report it.
  EXPECT_EQ(EaseFromName("OutQuad"), Ease::OutQuad);
  EXPECT_EQ(EaseFromName("outquad"), std::nullopt);
}

TEST_F(TweenTest, MoveUsesTheDefaultOutQuadAndEndsExactly) {
  t->set_position({0, 0, 0});
  auto tw = Tweens::Move(t, {4, 0, 0}, 1.0f);
  EXPECT_EQ(tw->ease(), Ease::OutQuad);
  Step(0.1f, 5);
  EXPECT_NEAR(t->position().x, 3.0f, 1e-4) << "out-quad is three quarters of the way at half time";
  Step(0.1f, 5);
  EXPECT_FLOAT_EQ(t->position().x, 4);
  EXPECT_TRUE(tw->IsComplete());
  EXPECT_FALSE(tw->IsActive()) << "auto-killed once complete";
  // The handle held by the test keeps the tween object readable after the auto-kill, while the
  // library itself no longer counts it.
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, DelayCountsFromPlayAndTheStartValueIsReadWhenItEnds) {
  int starts = 0;
  auto tw = Tweens::Move(t, {10, 0, 0}, 1.0f);
  tw->SetEase(Ease::Linear).SetDelay(0.3f).OnStart([&] { ++starts; });
  Step(0.1f, 2);
  t->set_position({6, 0, 0});  // moved during the delay: the tween starts from here
  EXPECT_EQ(starts, 0);
  // The third frame uses up the delay exactly, 3 x 0.1 = 0.3, so the tween starts here with no
  // time left over to move.
  Step(0.1f);
  EXPECT_EQ(starts, 1);
  Step(0.1f, 5);
  // Half of the way from 6 to 10 is 8. Had the start been read when the tween was made, at 0, this
  // would be 5.
  EXPECT_NEAR(t->position().x, 8.0f, 1e-4);
  Step(0.1f, 5);
  EXPECT_EQ(starts, 1);
  EXPECT_FLOAT_EQ(t->position().x, 10);
}

TEST_F(TweenTest, LoopKindsRestartYoyoAndIncrement) {
  struct Case {
    LoopType type;
    float at1_5;  // after one and a half loops
    float atEnd;  // after all three loops
  };
  // With an end of 2 and one second per loop, 1.5 s is halfway through the second loop: Restart is
  // at 1 going up, Yoyo at 1 coming down, and Incremental at 2 + 1 = 3. Three loops end Yoyo at
  // the far end, because the count is odd, and bring Incremental to 3 x 2 = 6.
  const Case cases[] = {
      {LoopType::Restart, 1.0f, 2.0f},
      {LoopType::Yoyo, 1.0f, 2.0f},
      {LoopType::Incremental, 3.0f, 6.0f},
  };
  for (auto c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // The tween reads its start from this member, so the end value left by the case before would
    // shift the whole run.
    value = 0;
    auto tw = Value(2, 1.0f);
    tw->SetLoops(3, c.type);
    Step(0.1f, 15);
    EXPECT_NEAR(value, c.at1_5, 1e-4);
    Step(0.1f, 15);
    EXPECT_NEAR(value, c.atEnd, 1e-4);
    EXPECT_TRUE(tw->IsComplete());
  }
  value = 0;
  auto yoyo = Value(2, 1.0f);
  yoyo->SetLoops(2, LoopType::Yoyo);
  // Restart and Yoyo give the same numbers in the table above, and this run tells them apart: 0.3
  // into the second loop Yoyo is at 2 - 0.6 = 1.4, where Restart would be at 0.6.
  Step(0.1f, 13);
  EXPECT_NEAR(value, 1.4f, 1e-4) << "on its way back";
  Step(0.1f, 7);
  EXPECT_NEAR(value, 0, 1e-4) << "an even count of yoyo loops ends at the start";
}

TEST_F(TweenTest, EndlessLoopsNeverCompleteByThemselves) {
  bool completed = false;
  auto tw = Value(1, 0.5f);
  tw->SetLoops(-1, LoopType::Incremental).OnComplete([&] { completed = true; });
  Step(0.1f, 30);
  // Three seconds hold six loops of 0.5 s, and each adds 1. The tolerance is wider than elsewhere
  // because thirty float steps add up.
  EXPECT_NEAR(value, 6, 1e-3);
  EXPECT_FALSE(completed);
  EXPECT_TRUE(tw->IsPlaying());
  EXPECT_TRUE(std::isinf(tw->Duration()));
  // An endless tween left running would go on writing the value that the cases below share.
  tw->Kill();

  // Completing an endless tween ends the loop it is in.
  struct Case {
    LoopType type;
    float end;
  };
  // 0.7 s is 1.4 loops, so completing finishes the second one: Restart ends at 1, Yoyo is back at
  // 0, and Incremental reaches 1 + 1 = 2.
  for (auto c : {Case{LoopType::Restart, 1}, Case{LoopType::Yoyo, 0}, Case{LoopType::Incremental, 2}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    value = 0;
    auto endless = Value(1, 0.5f);
    endless->SetLoops(-1, c.type);
    Step(0.1f, 7);  // in the second loop
    endless->Kill(true);
    EXPECT_NEAR(value, c.end, 1e-5);
  }
  value = 0;
  // With a duration of 0 there is no loop length to divide the elapsed time by, so this case has
  // to be settled apart from the loop arithmetic.
  auto instant = Value(1, 0);
  instant->SetLoops(-1);
  Step(0.1f, 3);
  EXPECT_FLOAT_EQ(value, 1) << "an endless tween without duration sits at its end value";
}

TEST_F(TweenTest, LocalRotationTakesAnglesBeyond360Literally) {
  struct Case {
    RotateMode mode;
    Vector3 end;
    float quarterY;  // the angle a quarter of the way, as the tween writes it
  };
  // FastBeyond360 takes the angle as written, so a quarter of 720 is 180 and a quarter of 270 is
  // 67.5. Fast turns the short way: 270 becomes -90, a quarter of that is -22.5, which reads as
  // 337.5, and 720 comes down to no turn.
  const Case cases[] = {
      {RotateMode::FastBeyond360, {0, 720, 0}, 180},  // two whole turns
      {RotateMode::FastBeyond360, {0, 270, 0}, 67.5f},
      {RotateMode::Fast, {0, 270, 0}, 337.5f},  // the short way: −90
      {RotateMode::Fast, {0, 720, 0}, 0},       // no turn at all
  };
  for (auto c : cases) {
    SCOPED_TRACE(c.end.y);
    t->set_localEulerAngles({0, 0, 0});
    auto tw = Tweens::LocalRotate(t, c.end, 1.0f, c.mode);
    tw->SetEase(Ease::Linear);
    Step(0.25f);
    // Both sides are brought into 0 to 360 before they are compared, since the same direction may
    // be written as -22.5 or 337.5. Adding 360 first keeps the remainder from being negative.
    EXPECT_NEAR(std::fmod(t->localEulerAngles().y + 360.0f, 360.0f), std::fmod(c.quarterY + 360.0f, 360.0f), 1e-2);
    // Finishing the tween here keeps it from turning the same transform during the next case.
    tw->Kill(true);
  }
}

TEST_F(TweenTest, AnEndlessIncrementalSpinKeepsItsSpeedPastEveryTurn) {
  // A turntable: one second per step of 30 degrees, each loop going on from the last.
  t->set_localEulerAngles({10, 350, 0});
  // The angles are read back from the transform so that x and z of the end match what it reports,
  // and only y has a way to go.
  const Vector3 from = t->localEulerAngles();
  // The end is 350 + 30 = 380 degrees, past a full turn, so the mode must take it literally.
  auto spin = Tweens::LocalRotate(t, {from.x, from.y + 30, from.z}, 1.0f, RotateMode::FastBeyond360);
  spin->SetLoops(-1, LoopType::Incremental).SetEase(Ease::Linear).SetId(4711);
  bool completed = false;
  spin->OnComplete([&] { completed = true; });
  Step(0.25f, 54);  // 13.5 s: 405 degrees on
  const Vector3 now = t->localEulerAngles();
  EXPECT_NEAR(now.x, 10, 1e-2);
  // 13.5 loops of 30 degrees make 405, and 350 + 405 = 755 leaves 35 after two whole turns.
  EXPECT_NEAR(now.y, std::fmod(350.0f + 405.0f, 360.0f), 1e-2);
  EXPECT_NEAR(now.z, 0, 1e-2);
  EXPECT_TRUE(spin->IsActive());
  EXPECT_TRUE(spin->IsPlaying());

  // Killed by its integer id, without completing: it stops where it is.
  EXPECT_EQ(Tweens::Kill(Tween::Id{4711}), 1);
  EXPECT_FALSE(spin->IsActive());
  EXPECT_FALSE(spin->IsPlaying());
  // Another second would turn a live spin by 30 degrees, so an unchanged angle shows that the kill
  // took hold.
  Step(0.5f, 2);
  EXPECT_NEAR(t->localEulerAngles().y, now.y, 1e-3);
  EXPECT_FALSE(completed);
}

TEST_F(TweenTest, AKillDuringTheDelayNeverStartsOrCompletes) {
  int starts = 0, completions = 0;
  auto tw = Tweens::Move(t, {5, 0, 0}, 1.0f);
  tw->SetDelay(1.0f).SetId(9).OnStart([&] { ++starts; }).OnComplete([&] { ++completions; });
  Step(0.25f, 2);
  EXPECT_TRUE(tw->IsActive());
  EXPECT_TRUE(tw->IsPlaying()) << "waiting out its delay counts as playing";
  EXPECT_EQ(Tweens::KillTarget(t), 1);
  // Two more seconds would cover the remaining 0.5 s of delay and the whole 1 s move, so a tween
  // that survived the kill would have both started and completed by now.
  Step(0.25f, 8);
  EXPECT_EQ(starts, 0);
  EXPECT_EQ(completions, 0);
  EXPECT_FLOAT_EQ(t->position().x, 0);
  EXPECT_EQ(Tweens::Kill(Tween::Id{9}), 0) << "a killed tween is no longer found";
}

TEST_F(TweenTest, AValueRampDrivesAStepThatReadsItEveryFrame) {
  // A spin that speeds up from rest: the update callback reads the ramped value.
  float speed = 0, angle = 0;
  auto ramp = Tweens::To([&] { return speed; }, [&](float v) { speed = v; }, 90, 1.0f);
  ramp->SetEase(Ease::Linear).OnUpdate([&] { angle += speed * Time::deltaTime; });
  // With no target to match, KillTarget cannot reach such a tween. It is stopped through its
  // handle, its id or KillAll.
  EXPECT_EQ(ramp->target(), nullptr) << "value tweens have no target";
  Step(0.25f, 4);
  EXPECT_FLOAT_EQ(speed, 90);
  // The update callback runs after the setter in the same frame, so the first frame already counts
  // 22.5 and the sum is 225 x 0.25 = 56.25. Called before the setter, it would see 0, 22.5, 45 and
  // 67.5 and give 33.75.
  EXPECT_NEAR(angle, (22.5f + 45 + 67.5f + 90) * 0.25f, 1e-3);
  EXPECT_TRUE(ramp->IsComplete());
}

TEST_F(TweenTest, ScaleMaterialAndPlainValues) {
  // A single number scales the three axes alike: from 1 to 3, half time is at 2.
  auto sc = Tweens::Scale(t, 3.0f, 0.5f);
  sc->SetEase(Ease::Linear);
  auto material = std::make_shared<Material>(Shader::Find("Standard"));
  material->SetFloat("_Alpha", 1);
  material->SetColor("_Color", Color(0, 0, 0, 1));
  // The returned handle is dropped at once, here and in the two calls below. The library keeps a
  // running tween alive by itself, so callers need a handle only to control it later.
  Tweens::Float(material, "_Alpha", 0, 0.5f)->SetEase(Ease::Linear);
  Tweens::Color(material, "_Color", Color(1, 0.5f, 0, 1), 0.5f)->SetEase(Ease::Linear);
  Vector3 v;
  Tweens::To([&] { return v; }, [&](Vector3 x) { v = x; }, Vector3(2, 4, 6), 0.5f)->SetEase(Ease::Linear);
  Step(0.25f);
  EXPECT_THAT(t->localScale(), Near3(Vector3(2, 2, 2), 1e-4));
  EXPECT_NEAR(material->GetFloat("_Alpha"), 0.5f, 1e-4);
  EXPECT_NEAR(material->GetColor("_Color").g, 0.25f, 1e-4);
  EXPECT_THAT(v, Near3(Vector3(1, 2, 3), 1e-4));
  Step(0.25f);
  EXPECT_THAT(t->localScale(), Near3(Vector3(3, 3, 3), 1e-6));
  // Exact equality holds at the end because the end value itself is written, not an interpolation
  // that comes close to it.
  EXPECT_EQ(material->GetColor("_Color"), Color(1, 0.5f, 0, 1));
}

TEST_F(TweenTest, TheCompletionListRunsInOrderAndACallbackCanRemoveItself) {
  std::vector<std::string> calls;
  auto tw = Value(1, 0.2f);
  // A kill drops the callbacks, so the tween must outlive its completion for the list to be
  // counted and run a second time.
  tw->SetAutoKill(false);
  int self = 0;
  // The token is known only after AddCompletion returns, so the callback takes the variable by
  // reference and reads it when it runs. The handle is also taken by reference, since a copy
  // stored in the tween's own list would make the tween own itself.
  self = tw->AddCompletion([&] {
    calls.push_back("once");
    tw->RemoveCompletion(self);
  });
  int later = tw->AddCompletion([&] { calls.push_back("later"); });
  tw->AddCompletion([&] {
    calls.push_back("always");
    tw->RemoveCompletion(later + 10);  // unknown tokens change nothing
  });
  Step(0.1f, 2);
  EXPECT_THAT(calls, testing::ElementsAre("once", "later", "always"));
  EXPECT_EQ(tw->completionCount(), 2u);

  calls.clear();
  // A restart keeps the registered callbacks, so the two that are left run again, ahead of the one
  // added next.
  tw->Restart();
  tw->AddCompletion([&] {
    calls.push_back("remover");
    // By the time this runs, "later" has already been called in this round, so the removal shows
    // only in rounds that follow.
    tw->RemoveCompletion(later);
  });
  Step(0.1f, 2);
  EXPECT_THAT(calls, testing::ElementsAre("later", "always", "remover"));

  // A callback that removes one that has not run yet keeps it from running.
  calls.clear();
  auto other = Value(1, 0.1f);
  int second = 0;
  // The second token is still 0 when this callback is made, but it is set before the step below
  // runs the list.
  other->AddCompletion([&] { other->RemoveCompletion(second); });
  second = other->AddCompletion([&] { calls.push_back("second"); });
  Step(0.1f);
  EXPECT_TRUE(calls.empty());
}

TEST_F(TweenTest, APausedTweenNeverCompletesUntilPlayedAgain) {
  bool done = false;
  auto tw = Value(1, 0.2f);
  tw->OnComplete([&] { done = true; });
  Step(0.1f);
  tw->Pause();
  EXPECT_FALSE(tw->IsPlaying());
  // A whole second passes, five times the duration, and the value must stay at the half reached
  // before the pause.
  Step(0.1f, 10);
  EXPECT_FALSE(done);
  EXPECT_NEAR(value, 0.5f, 1e-4);
  tw->Play();
  // The time already played is kept over the pause, so the missing 0.1 s is enough to complete.
  Step(0.1f);
  EXPECT_TRUE(done);
}

TEST_F(TweenTest, KillsByIdTargetAndAllWithOrWithoutCompleting) {
  auto* other = GameObject::Create("other")->transform();
  int completions = 0;
  auto count = [&] { ++completions; };
  auto a = Tweens::Move(t, {1, 0, 0}, 1.0f);
  a->SetId("fly").OnComplete(count);
  auto b = Tweens::Move(other, {1, 0, 0}, 1.0f);
  b->SetId(7).OnComplete(count);
  auto c = Value(5, 1.0f);
  c->SetId("fly").OnComplete(count);
  auto d = Tweens::Scale(other, 2.0f, 1.0f);
  d->OnComplete(count);
  Step(0.1f);

  // The scale tween above was given no id, and an empty id must not pick it up.
  EXPECT_EQ(Tweens::Kill(Tween::Id{}), 0) << "no id matches nothing";
  EXPECT_EQ(Tweens::Kill(Tween::Id{"7"}), 0) << "a text id is not an integer id";
  // The id alone decides: one match moves a transform and the other is a plain value tween without
  // a target.
  EXPECT_EQ(Tweens::Kill(Tween::Id{"fly"}, true), 2);
  EXPECT_FLOAT_EQ(t->position().x, 1) << "completing applies the end value";
  EXPECT_FLOAT_EQ(value, 5);
  EXPECT_EQ(completions, 2);

  const float before = other->position().x;
  EXPECT_EQ(Tweens::KillTarget(other), 2);
  EXPECT_FLOAT_EQ(other->position().x, before);
  EXPECT_EQ(completions, 2);
  EXPECT_FALSE(b->IsActive());
  EXPECT_FALSE(d->IsActive());

  // The earlier four are gone by now, so KillAll finds just these two and the count rises from 2
  // to 4.
  Value(1, 1.0f)->OnComplete(count);
  Value(1, 1.0f)->OnComplete(count);
  EXPECT_EQ(Tweens::KillAll(true), 2);
  EXPECT_EQ(completions, 4);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  a->Kill(true);
  EXPECT_EQ(completions, 4) << "a killed tween does not complete again";

  // The use count shows who still holds the integer: each callback keeps its own copy, so it falls
  // back to 1 only when both callbacks have been destroyed.
  auto held = std::make_shared<int>(0);
  auto holder = Value(1, 1.0f);
  holder->OnComplete([held] {}).OnUpdate([held] {});
  Step(0.1f);
  holder->Kill();
  EXPECT_EQ(held.use_count(), 1) << "a killed tween lets go of its callbacks";
  EXPECT_EQ(holder->completionCount(), 0u);

  auto selfKilling = Value(1, 0.1f);
  // This update runs in the frame that also reaches the end, 0.1 s of 0.1 s, so the kill has to
  // win over a completion due in the same frame.
  selfKilling->OnUpdate([&, held] { selfKilling->Kill(); });
  selfKilling->OnComplete([&] { ++completions; });
  Step(0.1f);
  EXPECT_EQ(completions, 4) << "killed from its own update: no completion";
  EXPECT_EQ(held.use_count(), 1);
}

TEST_F(TweenTest, RestartByTargetAndIdPlaysFromTheStartWithTheDelay) {
  auto* other = GameObject::Create("other")->transform();
  auto mine = Tweens::Move(t, {10, 0, 0}, 0.5f);
  // Without this the tween would be killed on completion and Restart would find nothing.
  mine->SetId("go").SetDelay(0.2f).SetEase(Ease::Linear).SetAutoKill(false);
  auto sameIdOtherTarget = Tweens::Move(other, {10, 0, 0}, 0.5f);
  sameIdOtherTarget->SetId("go").SetAutoKill(false);
  // 0.8 s covers the delay of 0.2 s and the move of 0.5 s, 0.7 s together.
  Step(0.1f, 8);
  ASSERT_TRUE(mine->IsComplete());
  EXPECT_FLOAT_EQ(t->position().x, 10);

  // Target and id must both match. The other tween has the same id on another transform and stays
  // complete.
  EXPECT_EQ(Tweens::Restart(t, Tween::Id{"go"}), 1);
  EXPECT_EQ(Tweens::Restart(t, Tween::Id{"stay"}), 0);
  EXPECT_FLOAT_EQ(t->position().x, 0) << "back at the start value";
  EXPECT_TRUE(sameIdOtherTarget->IsComplete());
  Step(0.1f, 2);
  EXPECT_FLOAT_EQ(t->position().x, 0) << "waiting out the delay again";
  Step(0.1f, 3);
  // Three of five frames into the move give 0.6 x 10 = 6.
  EXPECT_NEAR(t->position().x, 6, 1e-4);

  Tweens::Restart(t, Tween::Id{"go"}, false);
  Step(0.1f);
  // One frame of 0.1 s out of 0.5 s gives 2, where counting the delay again would leave it at 0.
  EXPECT_NEAR(t->position().x, 2, 1e-4) << "no delay this time";
}

TEST_F(TweenTest, ADestroyedTargetEndsItsTweensSilently) {
  bool done = false;
  auto tw = Tweens::Move(t, {1, 0, 0}, 0.3f);
  tw->OnComplete([&] { done = true; });
  Step(0.1f);
  Object::DestroyImmediate(go);
  // The 0.5 s here is more than the 0.2 s that was left, so a tween still alive would have
  // completed.
  Step(0.1f, 5);
  EXPECT_FALSE(done);
  EXPECT_FALSE(tw->IsActive());
  // A new transform may be given the address of a destroyed one, and it must not inherit the old
  // one's tweens.
  EXPECT_EQ(Tweens::KillTarget(GameObject::Create("new")->transform()), 0);

  EXPECT_THROW(Tweens::Move(nullptr, {}, 1), std::invalid_argument);
  EXPECT_THROW(Tweens::Float(nullptr, "_Alpha", 1, 1), std::invalid_argument);
}

TEST_F(TweenTest, TweensRunOnScaledTimeAndNewOnesMoveFromTheNextFrame) {
  // At half speed a frame of 0.1 s moves tweens by 0.05 s, so three frames bring the first to 0.15
  // / 0.2 = 0.75 and the fourth completes it.
  Time::timeScale = 0.5f;
  auto first = Value(1, 0.2f);
  std::shared_ptr<Tween> second;
  float other = 0;
  first->OnComplete([&] {
    second = Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1, 0.1f);
    second->SetEase(Ease::Linear);
  });
  Step(0.1f, 3);
  EXPECT_NEAR(value, 0.75f, 1e-4);
  Step(0.1f);
  ASSERT_TRUE(second);
  EXPECT_FLOAT_EQ(other, 0) << "made during the phase: first moves next frame";
  Step(0.1f);
  EXPECT_NEAR(other, 0.5f, 1e-4);
}

TEST_F(TweenTest, AFailingCallbackIsLoggedAndTheOthersGoOn) {
  LogCapture log;
  Value(1, 0.1f)->OnUpdate([] { throw std::runtime_error("bad step"); });
  float other = 0;
  // Made after the failing tween, this one must still get its step in the same frame. It keeps the
  // default ease, which makes no difference because only the end value is checked.
  Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1, 0.1f);
  Step(0.1f);
  EXPECT_TRUE(log.Contains(LogType::Exception, "bad step"));
  EXPECT_FLOAT_EQ(other, 1);
}

TEST_F(TweenTest, EngineResetDropsEveryTweenWithoutCompleting) {
  bool done = false;
  Value(1, 1.0f)->OnComplete([&] { done = true; });
  // The completion callback refers to a local of this test, so a tween that outlived the reset
  // could write to a variable that is gone.
  Engine::Reset();
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  EXPECT_FALSE(done);
}

// Scale takes one number and LocalRotate takes three angles, with beyond360 needed for the 540.
// The first entry leaves autoPlay out and so plays by itself.
const char* kPulse = R"({"name": "pulse", "components": [
  {"type": "AuthoredTween", "id": "grow", "kind": "Scale", "to": 2, "duration": 0.4, "ease": "Linear"},
  {"type": "AuthoredTween", "id": "spin", "kind": "LocalRotate", "to": [0, 540, 0], "beyond360": true,
   "duration": 1, "delay": 0.5, "loops": 2, "loopType": "Yoyo", "autoPlay": false}
]})";

TEST_F(TweenTest, AuthoredTweensComeFromDescriptionsAndRestartByObjectAndId) {
  auto* tpl = SceneDescription::ReadTemplate(kPulse, "pulse.json");
  auto* a = Object::Instantiate(tpl);
  auto* b = Object::Instantiate(tpl);
  // The components come in the order of the description, so index 0 is "grow" and index 1 is
  // "spin" from here on.
  auto grow = a->GetComponents<AuthoredTween>();
  ASSERT_EQ(grow.size(), 2u);
  EXPECT_EQ(grow[0]->id, "grow");
  EXPECT_FLOAT_EQ(grow[0]->tween()->Duration(), 0.4f);
  EXPECT_EQ(grow[1]->tween()->Delay(), 0.5f);
  EXPECT_EQ(grow[1]->tween()->Loops(), 2);
  EXPECT_EQ(grow[1]->tween()->loopType(), LoopType::Yoyo);
  EXPECT_FALSE(grow[1]->tween()->IsPlaying()) << "autoPlay off";
  EXPECT_NE(grow[0]->tween(), b->GetComponent<AuthoredTween>()->tween()) << "each copy has its own tween";

  Step(0.1f, 4);
  EXPECT_THAT(a->transform()->localScale(), Near3(Vector3(2, 2, 2), 1e-4));
  EXPECT_TRUE(grow[0]->tween()->IsComplete());
  EXPECT_TRUE(grow[0]->tween()->IsActive()) << "authored tweens stay for a restart";

  // Restarting through one copy leaves the other alone: this one goes back to scale 1 at once and
  // reaches 1 + 0.1 / 0.4 = 1.25 a frame later, while the second copy stays at 2.
  EXPECT_EQ(Tweens::Restart(a, Tween::Id{"grow"}), 1);
  EXPECT_THAT(a->transform()->localScale(), Near3(Vector3(1, 1, 1), 1e-4));
  Step(0.1f);
  EXPECT_THAT(a->transform()->localScale(), Near3(Vector3(1.25f, 1.25f, 1.25f), 1e-4));
  EXPECT_THAT(b->transform()->localScale(), Near3(Vector3(2, 2, 2), 1e-4));

  // The handle is taken before the component is destroyed, because the component cannot be asked
  // for it afterwards.
  auto spin = grow[1]->tween();
  Object::DestroyImmediate(grow[1]);
  EXPECT_FALSE(spin->IsActive()) << "destroying the component kills its tween";
}

TEST_F(TweenTest, DamagedAuthoredTweensAreRefused) {
  // Each description has one wrong field, paired with text that the message must contain, so that
  // an author can find the mistake.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"components": [{"type": "AuthoredTween", "kind": "Fly"}]})", "unknown tween kind \"Fly\""},
      {R"({"components": [{"type": "AuthoredTween", "ease": "Wobble"}]})", "unknown ease \"Wobble\""},
      {R"({"components": [{"type": "AuthoredTween", "loopType": "Back"}]})", "unknown loop type \"Back\""},
      {R"({"components": [{"type": "AuthoredTween", "duration": "long"}]})", "duration"},
  };
  for (auto& [text, fault] : cases) {
    SCOPED_TRACE(text);
    try {
      SceneDescription::ReadTemplate(text, "bad.json");
      // Reached only when the damaged text was taken. It marks the test as failed but lets the
      // remaining cases run.
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_THAT(e.what(), testing::HasSubstr(fault));
    }
  }
}

}  // namespace
