/*
 * Plays a transition described in JSON and checks the values it writes, its completion callback
 * and the ways to end it early. SetUp builds the panel and fetches its "show" transition and the
 * two parts that it changes. Engine::step then moves time forward, and the tests read the results
 * straight from the parts. TearDown removes the packages and resets the engine, so no running
 * tween reaches the next test.
 */
#include <gtest/gtest.h>

#include "engine/loop/Engine.h"
#include "engine/ui/UIComponent.h"
#include "engine/ui/UIPackage.h"
#include "engine/ui/UITween.h"

using namespace Engine::UI;

namespace {

const char* kPackage = R"({
  "items": {
    "Panel": {
      "children": [{"name": "card", "kind": "label"}, {"name": "badge", "kind": "text", "visible": false}],
      "transitions": [
        {"name": "show", "items": [
          {"target": "badge", "property": "visible", "time": 0.5, "to": 1},
          {"target": "card", "property": "x", "time": 0, "duration": 1, "from": 0, "to": 100, "ease": "linear"},
          {"property": "y", "time": 0.2, "duration": 0.5, "from": 10, "to": 20, "ease": "quadOut"}
        ]}
      ]
    }
  }
})";

// Members are public because the case lambdas below reach them through a UITransitionTest
// reference, which protected access from a derived test class would not allow.
class UITransitionTest : public ::testing::Test {
 public:
  void SetUp() override {
    UIPackage::AddPackage("Anim", kPackage);
    panel = std::dynamic_pointer_cast<UIComponent>(UIPackage::CreateObject("Anim", "Panel"));
    ASSERT_NE(panel, nullptr);
    show = panel->GetTransition("show");
    ASSERT_NE(show, nullptr);
    card = panel->GetChild("card");
    badge = panel->GetChild("badge");
  }
  void TearDown() override {
    UIPackage::RemoveAllPackages();
    Engine::Reset();
  }
  std::shared_ptr<UIComponent> panel;
  UITransition* show = nullptr;
  std::shared_ptr<UIObject> card, badge;
};

TEST_F(UITransitionTest, ItemsChangeTheirPartsOnTimeAndTheEndCallsBack) {
  EXPECT_EQ(panel->GetTransition("missing"), nullptr);
  EXPECT_FLOAT_EQ(show->totalDuration(), 1);
  int completions = 0;
  show->Play([&] { ++completions; });
  EXPECT_TRUE(show->playing());

  Engine::step(0.25f);
  EXPECT_FLOAT_EQ(card->x, 25);
  EXPECT_FALSE(badge->visible);
  // At 0.25 s the y item is 0.05 s into its 0.5 s, a fraction of 0.1 before easing.
  EXPECT_FLOAT_EQ(panel->y, 10 + 10 * EaseFraction(UIEase::QuadOut, 0.1f));
  Engine::step(0.5f);
  EXPECT_FLOAT_EQ(card->x, 75);
  EXPECT_TRUE(badge->visible);
  EXPECT_FLOAT_EQ(panel->y, 20);
  EXPECT_EQ(completions, 0);
  Engine::step(0.5f);
  EXPECT_FLOAT_EQ(card->x, 100);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(show->playing());
}

TEST_F(UITransitionTest, StopKillAndDisposeEndItWithoutTheCallbackUnlessAsked) {
  struct Case {
    const char* what;
    void (*end)(UITransitionTest&);
    float cardX;
    int completions;
  } cases[] = {
      {"stop at the end", [](UITransitionTest& t) { t.show->Stop(); }, 100, 0},
      {"stop with callback", [](UITransitionTest& t) { t.show->Stop(true, true); }, 100, 1},
      {"stop where it is", [](UITransitionTest& t) { t.show->Stop(false); }, 50, 0},
      {"kill all interface tweens", [](UITransitionTest&) { UITween::KillAll(); }, 50, 0},
      {"dispose the component", [](UITransitionTest& t) { t.panel->Dispose(); }, 50, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs a fresh panel, since the one before may have been stopped partway or
    // disposed.
    SetUp();
    int completions = 0;
    show->Play([&] { ++completions; });
    Engine::step(0.5f);
    c.end(*this);
    EXPECT_FALSE(show->playing());
    // A step longer than the rest of the transition shows that nothing moves or calls back after
    // the end.
    Engine::step(1);
    EXPECT_FLOAT_EQ(card->x, c.cardX);
    EXPECT_EQ(completions, c.completions);
  }
}

TEST_F(UITransitionTest, PlayingAgainStartsOverWithoutThePreviousCompletion) {
  int first = 0, second = 0;
  show->Play([&] { ++first; });
  Engine::step(0.5f);
  show->Play([&] { ++second; });
  // Play writes the start values at once, before any step.
  EXPECT_FLOAT_EQ(card->x, 0);
  Engine::step(2);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(UITransitionTest, DescriptionsWithBadItemsAreRefused) {
  const char* bad[] = {
      R"({"items": {"P": {"transitions": [{"name": "t", "items": [{"property": "colour"}]}]}}})",
      R"({"items": {"P": {"transitions": [{"name": "t", "items": [{"property": "x", "ease": "bouncy"}]}]}}})",
      R"({"items": {"P": {"transitions": [{"name": "t", "items": [{"property": "x", "time": -1}]}]}}})",
  };
  for (const char* text : bad) {
    UIPackage::AddPackage("Bad", text);
    // AddPackage accepts these texts; the bad property, ease or negative time is found when the
    // item is built.
    EXPECT_THROW(UIPackage::CreateObject("Bad", "P"), std::invalid_argument) << text;
  }
}

}  // namespace
