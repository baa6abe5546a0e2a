// Coin flights: bursts one after another, flights released together, straight and arc paths,
// arrival callbacks.
#include <cmath>

#include "RenderFixture.h"
#include "engine/physics/LayerMask.h"
#include "engine/random/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/DisplayObject.h"
#include "engine/ui/UIPackage.h"
#include "engine/ui/UIRoot.h"
#include "render/CoinAnimation.h"

namespace {
using namespace Engine;
using namespace Engine::UI;

constexpr float kDt = 1.0f / 64;  // exact in binary: frame times add up without drift

// Records what a flight reports: the order, time and position of starts and arrivals, and how
// often the final callback came. Index i in the callbacks is also the coin's index in objects.
class CoinFlight : public RenderTest::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    // A fixed seed makes the random burst directions the same in each run.
    Random::InitState(7);
    // Coin is the package's one item, so asking for another name must fail.
    UIPackage::AddPackage("Reward", R"({"items": {"Coin": {"kind": "component", "size": [32, 32]}}})");
    NewCamera("Main Camera", true);
    panel = std::make_shared<UIComponent>();
    UIRoot::Ins().AddChild(panel);
    coins = GameObject::Create("coins")->AddComponent<CoinAnimation>();
  }
  void TearDown() override {
    UIPackage::RemoveAllPackages();
    RenderFixture::TearDown();
  }
  // Sixty-four frames make one second.
  void Frames(int n) { Step(kDt, n); }
  // Plays and returns the coins' scene objects, in order.
  std::vector<Ref<GameObject>> Launch(bool arc, Vector3 target, float targetScale = 0.5f) {
    // The panel may already hold coins; only children added from here on belong to this launch.
    const int before = panel->numChildren();
    auto single = [this](int i) {
      arrived.push_back(i);
      arrivedAt.push_back(Time::time);
      // objects is filled after Play returns, so this relies on arrivals coming in later frames;
      // at() throws if one came sooner. The index fits only while earlier launches added no coins.
      arrivalPositions.push_back(objects.at(static_cast<std::size_t>(i))->transform()->position());
    };
    auto all = [this] { ++allDone; };
    auto start = [this](int i) {
      started.push_back(i);
      startedAt.push_back(Time::time);
    };
    if (arc) coins->PlayActivePointAnimation(single, all, target, "Reward", "Coin", panel, 1.5f, start, targetScale);
    else coins->Play(single, all, target, "Reward", "Coin", panel, 1.5f, start, targetScale);
    for (int i = before; i < panel->numChildren(); ++i)
      objects.emplace_back(panel->children()[static_cast<std::size_t>(i)]->displayObject()->gameObject());
    return objects;
  }

  std::shared_ptr<UIComponent> panel;
  CoinAnimation* coins = nullptr;
  // These references do not keep the objects alive: they compare equal to null once a coin is
  // destroyed.
  std::vector<Ref<GameObject>> objects;
  std::vector<int> started, arrived;
  std::vector<double> startedAt, arrivedAt;
  std::vector<Vector3> arrivalPositions;
  int allDone = 0;
};

TEST_F(CoinFlight, CoinsBurstOneAfterAnotherAndFlyWhenReleased) {
  EXPECT_EQ(CoinAnimation::Ins.get(), coins);
  coins->initCoinNum = 3;
  coins->startingPoint = {1, 2, 5};
  auto made = Launch(false, {-4, 6, -3});
  ASSERT_EQ(made.size(), 3u);
  for (const auto& go : made) {
    EXPECT_FALSE(go->activeSelf());  // hidden at the start point until its burst
    EXPECT_EQ(go->transform()->position(), Vector3(1, 2, 5));
    EXPECT_EQ(go->layer(), LayerMask::NameToLayer("UI"));
  }
  EXPECT_FLOAT_EQ(panel->children()[0]->scaleX, 1.5f);

  Frames(64);  // one second: every burst (0.5 s each) is over, the flights wait
  EXPECT_EQ(started, (std::vector<int>{0, 1, 2}));
  // Bursts start 0.2 s apart, so the third runs from 0.4 to 0.9 s and is over within the 64
  // frames. The tolerance is one frame, since a start can only fall on a frame.
  const double at[] = {0, 0.2, 0.4};
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(startedAt[static_cast<std::size_t>(i)], at[i], kDt + 1e-6) << i;
  for (const auto& go : made) {
    EXPECT_TRUE(go->activeSelf());
    EXPECT_NEAR(Vector3::Distance(go->transform()->position(), {1, 2, 5}), 2, 1e-4f);  // the radius
  }
  EXPECT_EQ(coins->tweens.size(), 6u);  // a move and a scale each, paused
  // Another second passes without Notice, which shows that the flights wait for the release and
  // not for a timer.
  Frames(64);
  EXPECT_TRUE(arrived.empty());

  const double released = Time::time;
  coins->Notice();
  EXPECT_TRUE(coins->tweens.empty());
  coins->Notice();  // nothing left to release
  // Two seconds cover the last arrival, due 1.4 s after the release.
  Frames(64 * 2);
  EXPECT_EQ(arrived, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(allDone, 1);
  for (int i = 0; i < 3; ++i) {
    // The flights keep the stagger of the bursts: coins 0, 1 and 2 land 1.0, 1.2 and 1.4 s after
    // Notice.
    EXPECT_NEAR(arrivedAt[static_cast<std::size_t>(i)] - released, 1 + 0.2 * i, kDt + 1e-6) << i;
    const Vector3 p = arrivalPositions[static_cast<std::size_t>(i)];
    EXPECT_NEAR(p.x, -4, 1e-4f);
    EXPECT_NEAR(p.y, 6, 1e-4f);
    EXPECT_NEAR(p.z, 5, 1e-4f);  // the coin's own Z, not the target's
  }
  Frames(1);
  EXPECT_EQ(panel->numChildren(), 0);  // every coin hidden and disposed
  for (const auto& go : made) EXPECT_EQ(go, nullptr);
}

TEST_F(CoinFlight, AnArcIsParabolaYHighInTheMiddleOnTheSideOfItsBulge) {
  // The distance from s to t is 4 and the third argument is the distance covered along that line:
  // 2 is the middle, 4 the target, 0 the start. The fourth is the height, the last the side of the
  // bulge.
  const Vector3 s(0, 0, 0), t(4, 0, 0);
  EXPECT_NEAR(Vector3::Distance(CoinAnimation::ArcPoint(s, t, 2, 2, true), {2, 2, 0}), 0, 1e-5f);
  EXPECT_NEAR(Vector3::Distance(CoinAnimation::ArcPoint(s, t, 2, 2, false), {2, -2, 0}), 0, 1e-5f);
  EXPECT_NEAR(Vector3::Distance(CoinAnimation::ArcPoint(s, t, 4, 2, true), t), 0, 1e-5f);
  EXPECT_NEAR(Vector3::Distance(CoinAnimation::ArcPoint(s, t, 0, 2, true), s), 0, 1e-5f);
  // Turned toward a target straight up: the arc bulges across.
  const Vector3 up(0, 4, 0);
  EXPECT_NEAR(Vector3::Distance(CoinAnimation::ArcPoint(s, up, 4, 2, true), up), 0, 1e-4f);
  // Only the size of the bulge is checked, not whether it goes left or right.
  EXPECT_NEAR(std::fabs(CoinAnimation::ArcPoint(s, up, 2, 2, true).x), 2, 1e-4f);
}

TEST_F(CoinFlight, AnArcFlightEndsOnTheTargetAndPassesTheTopOfTheArc) {
  // With no radius the burst leaves the coin at its start point, so the arc runs along X and its
  // height can be read from Y alone.
  coins->radius = 0;
  auto made = Launch(true, {4, 0, 0});
  EXPECT_EQ(made[0]->layer(), 0);  // the arc flight leaves the toolkit's layer
  // 40 frames are 0.625 s, past the 0.5 s burst, so the flight is waiting when Notice comes.
  Frames(40);
  coins->Notice();
  float highest = 0;
  // The time limit ends the loop if the coin never lands.
  while (arrived.empty() && Time::time < 10) {
    Frames(1);
    // The coin may already be destroyed in the frame in which it lands, hence the null check.
    if (auto* go = made[0].get()) highest = std::max(highest, std::fabs(go->transform()->position().y));
  }
  ASSERT_EQ(arrived, std::vector<int>{0});
  EXPECT_NEAR(Vector3::Distance(arrivalPositions[0], {4, 0, 0}), 0, 1e-4f);
  // Positions are read once a frame and can miss the exact top, so the tolerance is wide.
  EXPECT_NEAR(highest, 2, 0.05f);
  EXPECT_EQ(allDone, 1);
}

TEST_F(CoinFlight, ACoinAlreadyOnItsTargetLandsAtOnceAndStillCallsBack) {
  // No radius and a target equal to the start point give a path of length 0, on which an arc has
  // no direction and a division by the length would give NaN.
  coins->radius = 0;
  coins->initCoinNum = 2;
  coins->startingPoint = {3, 3, 0};
  Launch(true, {3, 3, 0});
  Frames(64);  // bursts done: both are on the target
  // Both landed without a call to Notice.
  EXPECT_EQ(arrived, (std::vector<int>{0, 1}));
  EXPECT_EQ(allDone, 1);
  for (const Vector3& p : arrivalPositions) {
    EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z));
    EXPECT_EQ(p, Vector3(3, 3, 0));
  }
  // No paused flight is left behind for a later Notice to release.
  EXPECT_TRUE(coins->tweens.empty());
}

TEST_F(CoinFlight, NoCoinsNoCallbacksAndAStoppedComponentLeavesItsCoinsHidden) {
  coins->initCoinNum = 0;
  Launch(false, {1, 1, 0});
  Frames(200);
  EXPECT_EQ(panel->numChildren(), 0);
  EXPECT_TRUE(started.empty());
  // The final callback belongs to the last arrival, so a launch without coins never gives it.
  EXPECT_EQ(allDone, 0);

  coins->initCoinNum = 3;
  auto made = Launch(false, {1, 1, 0});
  // 8 frames are 0.125 s, less than the 0.2 s between two bursts.
  Frames(8);  // the first coin has burst, the second waits for 0.2 s
  coins->gameObject()->SetActive(false);
  Frames(200);
  EXPECT_EQ(started, std::vector<int>{0});
  EXPECT_FALSE(made[1]->activeSelf());
  EXPECT_FALSE(made[2]->activeSelf());
  EXPECT_TRUE(arrived.empty());
  // Nothing disposes the coins of a stopped launch; they stay on the panel.
  EXPECT_EQ(panel->numChildren(), 3);

  EXPECT_THROW(coins->Play({}, {}, {}, "Reward", "Missing", panel, 1, {}, 1), std::invalid_argument);
}

}  // namespace
