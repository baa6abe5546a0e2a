#include "core/UpdateHub.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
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

// The hub against the plainest model of its rules: a list where adding appends, removing takes
// the last equal subscription, and a pass walks a copy of the list as it was when the pass
// began. Random subscriptions, removals (of present and absent handlers, some subscribed more
// than once) and edits made from inside a pass, over many frames.
TEST(UpdateHub, RandomEditsFollowTheRulesOfAPlainList) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 rng(seed);
    constexpr int kTargets = 30;
    std::vector<int> calls;
    struct Target {
      std::vector<int>* calls;
      int id;
      void Tick(float) { calls->push_back(id); }
    };
    std::vector<Target> targets;
    for (int i = 0; i < kTargets; ++i) targets.push_back({&calls, i});
    auto handlerOf = [&](int id) { return OnUpdateHandler::Bind<&Target::Tick>(&targets[static_cast<std::size_t>(id)]); };

    UpdateHub hub;
    std::vector<int> model;  // ids in subscription order; -1 stands for the editor below
    std::vector<std::function<void()>> duringPass;
    const auto edit = [&] {
      const int id = static_cast<int>(rng() % kTargets);
      if (rng() % 3 == 0) {
        hub.Remove(handlerOf(id));
        auto last = std::find(model.rbegin(), model.rend(), id);
        if (last != model.rend()) model.erase(std::next(last).base());
      } else {
        hub.Add(handlerOf(id));
        model.push_back(id);
      }
    };
    // A handler that makes the edits queued for it when the pass reaches it.
    hub.Add(OnUpdateHandler([&](float) {
      calls.push_back(-1);
      for (auto& e : duringPass) e();
      duringPass.clear();
    }));
    model.push_back(-1);

    for (int frame = 0; frame < 60; ++frame) {
      const int before = static_cast<int>(rng() % 40);
      for (int i = 0; i < before; ++i) edit();
      const int inside = static_cast<int>(rng() % 6);
      for (int i = 0; i < inside; ++i) duringPass.push_back(edit);
      // The edits the editor makes change the model as well; the pass must walk the model as it
      // was before them.
      const std::vector<int> expected = model;
      calls.clear();
      hub.Invoke(0);
      ASSERT_EQ(calls, expected) << "frame " << frame;
      ASSERT_EQ(hub.Count(), model.size());
    }
  }
}

TEST(UpdateHub, ManySubscriptionsKeepTheirOrderThroughRemovals) {
  struct Target {
    std::vector<int>* calls;
    int id;
    void Tick(float) { calls->push_back(id); }
  };
  std::vector<int> calls;
  std::vector<Target> targets;
  for (int i = 0; i < 10000; ++i) targets.push_back({&calls, i});
  UpdateHub hub;
  for (auto& t : targets) hub.Add(OnUpdateHandler::Bind<&Target::Tick>(&t));
  // Every handler but each seventh taken off, first to last, then some put back at the end.
  std::vector<int> expected;
  for (auto& t : targets) {
    if (t.id % 7 == 0) expected.push_back(t.id);
    else hub.Remove(OnUpdateHandler::Bind<&Target::Tick>(&t));
  }
  for (int id : {3, 1, 2}) {
    hub.Add(OnUpdateHandler::Bind<&Target::Tick>(&targets[static_cast<std::size_t>(id)]));
    expected.push_back(id);
  }
  hub.Invoke(0);
  EXPECT_EQ(calls, expected);
  EXPECT_EQ(hub.Count(), expected.size());
}

}  // namespace
