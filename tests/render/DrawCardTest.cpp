// The card-draw presentation: single draws with their effects, hidden slots and timeline; ten
// draws with their animator state and end reports; skips, shown cards and sounds.
#include "RenderFixture.h"
#include "core/SoundMgr.h"
#include "engine/animation/Animator.h"
#include "engine/app/Application.h"
#include "engine/audio/RuntimeManager.h"
#include "engine/timeline/TimelineAsset.h"
#include "render/DrawCard.h"

namespace {
using namespace Engine;

class DrawCardTest : public RenderTest::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    draw = GameObject::Create("DrawCard")->AddComponent<DrawCard>();
    for (const char* name : {"red", "green", "blue"}) {
      auto* t = GameObject::CreateTemplate(std::string("fx_") + name);
      t->set_layer(8);
      GameObject::Create("spark")->transform()->SetParent(t->transform());
      draw->colors.emplace_back(t);
      auto* e = GameObject::CreateTemplate(std::string("end_") + name);
      e->set_layer(9);
      draw->endColors.emplace_back(e);
    }
    timeline = TimelineAsset::Read(nlohmann::json::parse(R"({"tracks": [{"type": "AnimationTrack", "clips": [
        {"start": 0, "duration": 10, "asset": {"type": "AnimationPlayableAsset", "state": "Idle"}}]}]})"),
                                   "DrawCard");
    draw->timelinePlayer = GameObject::Create("timeline")->AddComponent<PlayableDirector>();
    draw->timelinePlayer->set_playableAsset(timeline.get());
    auto* ten = GameObject::Create("tenDraw");
    auto* anim = ten->AddComponent<Animator>();
    auto controller = std::make_shared<AnimatorController>();
    AnimatorControllerLayer layer;
    layer.name = "Base";
    layer.states = {{"Idle", 1, 1, true}, {"Draw_card_10Lian", 7, 1, false}};
    controller->layers.push_back(layer);
    anim->set_runtimeAnimatorController(controller);
    draw->tenDraw = ten;
    draw->drawAnim = anim;
    draw->onStop = [this] { ++stops; };
    draw->onShowCard = [this](int i) { shown.push_back(i); };
  }
  // n card slots as the scene builds them: per slot a slot object > holder > drawing node, an
  // end holder > end node, the slot's interface object and its interface effect.
  void Slots(int n, int endSlots = -1) {
    if (endSlots < 0) endSlots = n;
    for (int i = 0; i < n; ++i) {
      auto* slot = GameObject::Create("slot" + std::to_string(i));
      auto* holder = GameObject::Create("holder");
      holder->transform()->SetParent(slot->transform());
      auto* node = GameObject::Create("fx");
      node->transform()->SetParent(holder->transform());
      draw->FxNodes.emplace_back(node->transform());
      draw->menu.emplace_back(GameObject::Create("menu" + std::to_string(i)));
      draw->menuEffect.emplace_back(GameObject::Create("menuFx" + std::to_string(i)));
    }
    for (int i = 0; i < endSlots; ++i) {
      auto* end = GameObject::Create("end" + std::to_string(i));
      auto* node = GameObject::Create("endFx");
      node->transform()->SetParent(end->transform());
      draw->FxEndNodes.emplace_back(node->transform());
    }
  }
  std::vector<bool> Shown() const {
    std::vector<bool> out;
    for (std::size_t i = 0; i < draw->menu.size(); ++i) {
      const bool menu = draw->menu[i]->activeSelf();
      const bool end = i < draw->FxEndNodes.size() ? draw->FxEndNodes[i]->parent()->gameObject()->activeSelf() : menu;
      const bool effect = draw->menuEffect[i]->activeSelf();
      EXPECT_EQ(menu, end) << i;
      EXPECT_EQ(menu, effect) << i;
      out.push_back(menu);
    }
    return out;
  }
  static std::string EffectOn(const Ref<Transform>& node) {
    if (node->childCount() == 0) return "";
    return node->GetChild(node->childCount() - 1)->gameObject()->name();
  }

  std::unique_ptr<TimelineAsset> timeline;
  DrawCard* draw = nullptr;
  int stops = 0;
  std::vector<int> shown;
};

TEST_F(DrawCardTest, ASingleDrawPutsEachColoursEffectsOnItsSlotAndHidesTheSlotsNotInUse) {
  Slots(5);
  Step();
  EXPECT_FALSE(draw->tenDraw->activeSelf());  // hidden at start
  draw->DrawWithColor({2, 0, 1, 1, 0}, 1, 3);
  const char* drawing[] = {"fx_blue (Clone)", "fx_red (Clone)", "fx_green (Clone)", "fx_green (Clone)", "fx_red (Clone)"};
  for (int i = 0; i < 5; ++i) {
    const auto& node = draw->FxNodes[static_cast<std::size_t>(i)];
    EXPECT_EQ(EffectOn(node), drawing[i]) << i;
    EXPECT_EQ(node->gameObject()->layer(), 8);
    Transform* copy = node->GetChild(0);
    EXPECT_EQ(copy->localPosition(), Vector3::zero);
    EXPECT_EQ(copy->localScale(), Vector3::one);
    // The copy already has the layer: what lies below it keeps its own.
    EXPECT_EQ(copy->GetChild(0)->gameObject()->layer(), 0);
    EXPECT_EQ(draw->FxEndNodes[static_cast<std::size_t>(i)]->gameObject()->layer(), 9);
  }
  EXPECT_EQ(EffectOn(draw->FxEndNodes[0]), "end_blue (Clone)");
  EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true, false, false}));
  EXPECT_EQ(draw->curIndex(), 0);
  EXPECT_EQ(draw->timelinePlayer->state(), PlayState::Playing);
  EXPECT_EQ(draw->timelinePlayer->time(), 0);

  // The next draw replaces the effects (the old ones go at the end of the frame).
  Step();
  draw->timelinePlayer->set_time(4);
  draw->timelinePlayer->Pause();
  draw->DrawWithColor({0, 0, 0, 0, 0}, 1, 5);
  EXPECT_EQ(draw->timelinePlayer->state(), PlayState::Playing);
  EXPECT_EQ(draw->timelinePlayer->time(), 0);  // started over
  Step();
  EXPECT_EQ(draw->FxNodes[0]->childCount(), 1);
  EXPECT_EQ(EffectOn(draw->FxNodes[0]), "fx_red (Clone)");
  EXPECT_EQ(Shown(), std::vector<bool>(5, true));
  draw->DrawWithColor({0, 0, 0, 0, 0}, 1, 0);
  EXPECT_EQ(Shown(), std::vector<bool>(5, false));
  draw->DrawWithColor({1, 1, 1, 1, 1}, 1, -3);
  EXPECT_EQ(Shown(), std::vector<bool>(5, false));
  EXPECT_THROW(draw->DrawWithColor({3, 0, 0, 0, 0}, 1, 5), std::out_of_range);
}

TEST_F(DrawCardTest, ColoursThatDoNotMatchTheSlotsShowNothingNew) {
  Slots(5);
  draw->DrawWithColor({0, 1, 2, 0, 1}, 1, 2);
  Step();
  draw->timelinePlayer->set_time(4);
  draw->timelinePlayer->Pause();
  draw->DrawWithColor({2, 0, 1}, 1, 3);  // five slots, three colours
  EXPECT_EQ(EffectOn(draw->FxNodes[0]), "fx_red (Clone)");  // the previous effects stay
  EXPECT_EQ(Shown(), std::vector<bool>(5, true));              // reset, nothing hidden
  EXPECT_EQ(draw->timelinePlayer->state(), PlayState::Paused);  // not started again
  EXPECT_EQ(draw->timelinePlayer->time(), 4);

  // Three end slots among five: the drawing effects come, nothing is hidden, no timeline.
  Engine::Reset();
  SetUp();
  Slots(5, 3);
  draw->DrawWithColor({2, 0, 1, 1, 0}, 1, 3);
  EXPECT_EQ(EffectOn(draw->FxNodes[0]), "fx_blue (Clone)");
  EXPECT_EQ(draw->timelinePlayer->state(), PlayState::Paused);
}

TEST_F(DrawCardTest, ThreeSlotArraysWithFiveMenuEntriesHideOnlyWhatTheArraysHold) {
  Slots(3);
  for (int i = 3; i < 5; ++i) {
    draw->menu.emplace_back(GameObject::Create("menu" + std::to_string(i)));
    draw->menuEffect.emplace_back(GameObject::Create("menuFx" + std::to_string(i)));
  }
  draw->DrawWithColor({2, 0, 1}, 1, 1);
  EXPECT_EQ(EffectOn(draw->FxNodes[0]), "fx_blue (Clone)");
  EXPECT_EQ(EffectOn(draw->FxNodes[2]), "fx_green (Clone)");
  EXPECT_TRUE(draw->menu[0]->activeSelf());
  EXPECT_FALSE(draw->menu[1]->activeSelf());
  EXPECT_FALSE(draw->menu[2]->activeSelf());
  EXPECT_TRUE(draw->menu[3]->activeSelf());  // beyond the end slots: never touched
  EXPECT_TRUE(draw->menu[4]->activeSelf());
  EXPECT_EQ(draw->timelinePlayer->state(), PlayState::Playing);
}

TEST_F(DrawCardTest, ShownCardsAreCountedAndSkipsMoveTheTimeline) {
  Slots(5);
  draw->DrawWithColor({0, 1, 2, 0, 1}, 1, 3);
  for (int i : {7, 7, 0}) draw->ShowCard(i);
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 2}));
  draw->Skip(1.5f);
  EXPECT_DOUBLE_EQ(draw->timelinePlayer->time(), 1.5);
  EXPECT_EQ(stops, 0);
  draw->DrawEnd();
  EXPECT_EQ(stops, 1);

  // The slot-count skip: only for the number in use, hiding the first slots' holders.
  draw->Skip(2);
  EXPECT_DOUBLE_EQ(draw->timelinePlayer->time(), 1.5);
  draw->Skip(3);
  EXPECT_DOUBLE_EQ(draw->timelinePlayer->time(), 7);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(draw->FxNodes[static_cast<std::size_t>(i)]->parent()->parent()->gameObject()->activeSelf(), i >= 2) << i;
  draw->ResetState();
  for (const auto& node : draw->FxNodes) EXPECT_TRUE(node->parent()->parent()->gameObject()->activeSelf());
}

TEST_F(DrawCardTest, ATenDrawReportsItsEndAfterItsAnimationOrWhenSkipped) {
  Slots(5);
  Step();  // the scene's first frame
  draw->DrawWithColor({}, 10);
  EXPECT_TRUE(draw->tenDraw->activeSelf());
  EXPECT_TRUE(draw->drawAnim->GetCurrentAnimatorStateInfo(0).IsName("Draw_card_10Lian"));  // posed at once
  EXPECT_EQ(draw->timelinePlayer->state(), PlayState::Paused);
  Step(0.1f, 72);
  EXPECT_EQ(stops, 0);
  Step(0.1f, 2);  // 7.3 s
  EXPECT_EQ(stops, 1);

  // Two ten draws half a second apart both report (the first sees the second's animation
  // past 95 % when its own 7.3 s are up).
  draw->DrawWithColor({}, 10);
  Step(0.1f, 5);
  draw->DrawWithColor({}, 10);
  Step(0.1f, 90);
  EXPECT_EQ(stops, 3);

  // A skip jumps the animation to 95 % and reports at once; its routine never reports.
  draw->DrawWithColor({}, 10);
  Step(0.1f);
  draw->Skip(2.0f);
  EXPECT_EQ(stops, 4);
  draw->drawAnim->Update(0);
  EXPECT_NEAR(draw->drawAnim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.95f, 1e-4f);
  Step(0.1f, 80);
  EXPECT_EQ(stops, 4);
  // Not in the state: the skip does nothing; any other type shows nothing.
  draw->drawAnim->Play("Idle", 0, 0);
  draw->drawAnim->Update(0);
  draw->Skip(1.0f);
  EXPECT_EQ(stops, 4);
  draw->DrawWithColor({0}, 3);
  EXPECT_TRUE(draw->tenDraw->activeSelf());
}

TEST_F(DrawCardTest, ATenDrawThatHasNotPassedNinetyFivePercentDoesNotReport) {
  auto controller = std::make_shared<AnimatorController>(*draw->drawAnim->runtimeAnimatorController());
  controller->layers[0].states[1].length = 10;
  draw->drawAnim->set_runtimeAnimatorController(controller);
  Step();
  draw->DrawWithColor({}, 10);
  Step(0.1f, 100);
  EXPECT_EQ(stops, 0);
}

TEST_F(DrawCardTest, TheTestDrawPicksAColourForEverySlotInPlayModeOnly) {
  Slots(5);
  Application::SetIsPlaying(false);
  draw->Draw();
  EXPECT_EQ(draw->FxNodes[0]->childCount(), 0);
  Application::SetIsPlaying(true);
  draw->Draw();
  for (const auto& node : draw->FxNodes) EXPECT_EQ(node->childCount(), 1);
  EXPECT_EQ(Shown(), std::vector<bool>(5, true));  // all five in use
  EXPECT_EQ(draw->type(), 1);
  Application::Reset();
}

TEST_F(DrawCardTest, StopSoundStopsTheEventInThisObjectsGroup) {
  Audio::RuntimeManager::SetEventListSource([] {
    return std::optional<std::string>(
        R"({"events": [{"path": "event:/UI/draw", "guid": "{00000000-0000-0000-0000-0000000000c1}", "loop": true}]})");
  });
  SoundMgr::ResetForTests();
  const int id = draw->gameObject()->GetInstanceID();
  SoundMgr::Ins().PlaySound(std::optional<std::string>("event:/UI/draw"), id);
  ASSERT_EQ(SoundMgr::Ins().sounds().at(id).count("event:/UI/draw"), 1u);
  draw->StopSound("event:/UI/draw");
  EXPECT_EQ(SoundMgr::Ins().sounds().at(id).count("event:/UI/draw"), 0u);
  SoundMgr::ResetForTests();
}

}  // namespace
