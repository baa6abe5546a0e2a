#include "core/UpdateHub.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Recorder {
  std::vector<std::string> calls;
  OnUpdateHandler Named(const std::string& name) {
    return OnUpdateHandler([this, name](float) { calls.push_back(name); });
  }
};

struct Ticker {
  int ticks = 0;
  void Tick(float) { ++ticks; }
};

TEST(UpdateHub, CallsHandlersInOrderOfSubscriptionWithTheFrameTime) {
  UpdateHub hub;
  std::vector<float> seen;
  hub.Add(OnUpdateHandler([&](float dt) { seen.push_back(dt); }));
  hub.Add(OnUpdateHandler([&](float dt) { seen.push_back(dt * 2); }));
  hub.Invoke(0.5f);
  EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.0f}));
}

TEST(UpdateHub, RemoveTakesTheLastEqualSubscriptionAndIgnoresAbsentOnes) {
  UpdateHub hub;
  Ticker a, b;
  hub.Add(OnUpdateHandler::Bind<&Ticker::Tick>(&a));
  hub.Add(OnUpdateHandler::Bind<&Ticker::Tick>(&b));
  hub.Add(OnUpdateHandler::Bind<&Ticker::Tick>(&a));
  hub.Remove(OnUpdateHandler::Bind<&Ticker::Tick>(&a));  // built anew: equal by identity
  EXPECT_EQ(hub.Count(), 2u);
  hub.Remove(OnUpdateHandler([](float) {}));  // never subscribed
  EXPECT_EQ(hub.Count(), 2u);
  hub.Invoke(0);
  EXPECT_EQ(a.ticks, 1);
  EXPECT_EQ(b.ticks, 1);
  hub.Remove(OnUpdateHandler::Bind<&Ticker::Tick>(&a));
  hub.Remove(OnUpdateHandler::Bind<&Ticker::Tick>(&b));
  EXPECT_TRUE(hub.Empty());
}

TEST(UpdateHub, ACopyIsEqualToItsOriginalButNotToAnotherLambda) {
  OnUpdateHandler one([](float) {});
  OnUpdateHandler copy = one;
  OnUpdateHandler other([](float) {});
  EXPECT_EQ(one, copy);
  EXPECT_FALSE(one == other);
}

TEST(UpdateHub, AThrowingHandlerEndsThePassAndTheNextPassStartsAgain) {
  UpdateHub hub;
  Recorder r;
  hub.Add(r.Named("before"));
  hub.Add(OnUpdateHandler([](float) { throw std::runtime_error("boom"); }));
  hub.Add(r.Named("after"));
  for (int frame = 0; frame < 3; ++frame) EXPECT_THROW(hub.Invoke(0), std::runtime_error);
  EXPECT_EQ(r.calls, (std::vector<std::string>{"before", "before", "before"}));
}

TEST(UpdateHub, APassWorksOnTheListAsItWasWhenItBegan) {
  UpdateHub hub;
  Recorder r;
  auto late = r.Named("late");
  auto added = r.Named("added");
  hub.Add(OnUpdateHandler([&](float) {
    r.calls.push_back("first");
    hub.Remove(late);
    hub.Add(added);
  }));
  hub.Add(late);
  hub.Invoke(0);
  EXPECT_EQ(r.calls, (std::vector<std::string>{"first", "late"}));
  r.calls.clear();
  hub.Invoke(0);
  EXPECT_EQ(r.calls, (std::vector<std::string>{"first", "added"}));
}

TEST(UpdateHub, AHandlerRemovedAndFreedDuringAPassIsStillSafeToCallInThatPass) {
  UpdateHub hub;
  int calls = 0;
  auto owner = std::make_shared<Ticker>();
  auto handler = OnUpdateHandler::BindGuarded<&Ticker::Tick>(owner.get(), owner);
  hub.Add(OnUpdateHandler([&](float) {
    ++calls;
    hub.Remove(handler);
    handler = {};
    owner.reset();  // the object behind the later handler is gone
  }));
  hub.Add(handler);
  hub.Invoke(0);  // must not reach the freed ticker (the sanitizer build checks this)
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(hub.Count(), 1u);
}

TEST(UpdateHub, EmptyHandlersAreNotSubscribedAndClearDropsAll) {
  UpdateHub hub;
  hub.Add(OnUpdateHandler());
  EXPECT_TRUE(hub.Empty());
  hub.Add(OnUpdateHandler([](float) {}));
  hub.Add(OnUpdateHandler([](float) {}));
  hub.Clear();
  EXPECT_TRUE(hub.Empty());
  hub.Invoke(0);
}

}  // namespace
