// The effect track of skill timelines: where its clips put their effects, how the effects
// follow and vanish, how their particles follow the clip time, and the scripted multi-hit
// effect of the Towers clips.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "SkillFixture.h"
#include "core/GameManager.h"
#include "engine/render/ParticleSystem.h"
#include "engine/timeline/PlayableDirector.h"
#include "skill/Attachable.h"
#include "skill/AutoRemoveEffect.h"
#include "skill/EffectPlayableBehaviour.h"
#include "skill/EffectTrack.h"
#include "skill/FxBeam.h"
#include "skill/ISize.h"
#include "skill/SkillEffectPlayer.h"

namespace {

using Engine::GameObject;
using Engine::Transform;
using Engine::Vector3;
using Vorn::Skill::EffectPlayable;
using Vorn::Skill::EffectPlayableBehaviour;
using Vorn::Skill::ParentType;

constexpr const char* kSpark = "e1000000000000000000000000000001";
constexpr const char* kFlash = "e1000000000000000000000000000002";
constexpr const char* kBeam = "e1000000000000000000000000000004";
constexpr const char* kVolley = "e1000000000000000000000000000005";

// A tower slot's unit that counts its hits.
class HitTower : public Engine::Cloneable<HitTower, Attachable> {
 public:
  void OnHit(GameObject* shown) override {
    ++hits;
    lastShown = shown;
  }
  int hits = 0;
  GameObject* lastShown = nullptr;
};

class EffectTrackTest : public SkillFixture {
 protected:
  void SetUp() override {
    SkillFixture::SetUp();
    for (const char* guid : {kSpark, kFlash, kBeam, kVolley}) ASSERT_NE(Pooled(guid), nullptr) << guid;
    unit = GameObject::Create("unit")->AddComponent<Attachable>();
    for (float x : {-1.0f, 1.0f}) {
      GameObject* m = GameObject::Create("muzzle");
      m->transform()->SetParent(unit->transform());
      m->transform()->set_localPosition({x, 1, 0});
      unit->bullets.emplace_back(m->transform());
    }
  }
  void TearDown() override {
    timeline.reset();
    SkillFixture::TearDown();
  }
  // Plays a one-clip effect timeline (clip from 0 to `length`) on the unit.
  EffectPlayable& PlayClip(ParentType type, const char* guid, double length = 1,
                           std::function<void(EffectPlayable&)> set = nullptr) {
    timeline = std::make_unique<Engine::TimelineAsset>();
    auto track = std::make_shared<Vorn::Skill::EffectTrack>();
    auto clip = std::make_shared<EffectPlayable>();
    clip->parentType = type;
    clip->effect = Engine::AssetReference(guid);
    if (set) set(*clip);
    track->AddClip({0, length, "", clip});
    timeline->AddTrack(track);
    unit->TimelinePlayer()->Play(timeline.get());
    return *clip;
  }
  EffectPlayableBehaviour& Behaviour() {
    auto* b = unit->TimelinePlayer()->playableGraph()->GetRootPlayable(0).GetInput(0).GetInput(0).GetBehaviour<EffectPlayableBehaviour>();
    if (b == nullptr) throw std::logic_error("no effect behaviour");
    return *b;
  }
  std::vector<GameObject*> Tracked() {
    std::vector<GameObject*> out;
    if (Behaviour().effectNodes())
      for (const auto& node : *Behaviour().effectNodes()) out.push_back(node.get());
    return out;
  }
  Transform* Enemy(Vector3 at, int id) {
    GameObject* go = GameObject::Create("enemy");
    go->transform()->set_position(at);
    unit->AddTarget(id, go->transform());
    return go->transform();
  }

  Attachable* unit = nullptr;
  std::unique_ptr<Engine::TimelineAsset> timeline;
};

TEST_F(EffectTrackTest, OnlyTheLowestLayerBitFromOneToThirtyCounts) {
  const std::pair<int, int> masks[] = {{0, 0}, {1, 0}, {1 << 31, 0}, {(1 << 3) | (1 << 5), 3}, {(1 << 30) | 1, 30}};
  for (const auto& [mask, layer] : masks) EXPECT_EQ(EffectPlayable::LayerOf(mask), layer) << mask;
  PlayClip(ParentType::Self, kSpark, 1, [](EffectPlayable& c) { c.layer = (1 << 3) | (1 << 5); });
  Step();
  ASSERT_EQ(Tracked().size(), 1u);
  EXPECT_EQ(Tracked()[0]->layer(), 3);
  EXPECT_EQ(Tracked()[0]->transform()->GetChild(0)->gameObject()->layer(), 3);
  // A timeline's clip may name its layers.
  const auto read = Engine::TimelineAsset::Read(nlohmann::json::parse(R"({"tracks": [{"type": "Vorn.Skill.EffectTrack",
      "clips": [{"asset": {"type": "Vorn.Skill.EffectPlayable", "layer": ["Bullet"], "parentType": "AimLine"}}]}]})"),
                                                "layers");
  auto* clip = dynamic_cast<EffectPlayable*>(read->GetTracks()[0]->GetClips()[0]->asset.get());
  EXPECT_EQ(clip->layer, 1 << 8);
  EXPECT_EQ(clip->parentType, ParentType::AimLine);
  EXPECT_EQ(clip->OwningClip, read->GetTracks()[0]->GetClips()[0].get());
  EXPECT_EQ(read->GetTracks()[0]->GetClips()[0]->displayName, "特效");
}

TEST_F(EffectTrackTest, MuzzleEffectsRideTheMuzzlesAndSelfEffectsStayWhereTheyAppeared) {
  PlayClip(ParentType::Bullet, kFlash);
  Step();
  auto tracked = Tracked();
  ASSERT_EQ(tracked.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(tracked[i]->transform()->parent(), unit->bullets[i].get());
    EXPECT_EQ(tracked[i]->transform()->localPosition(), Vector3::zero);
  }
  // The level-up muzzles for a clip that asks for them.
  unit->lvUpBullets = {unit->bullets[1]};
  PlayClip(ParentType::Bullet, kFlash, 1, [](EffectPlayable& c) { c.isLvUp = true; });
  Step();
  ASSERT_EQ(Tracked().size(), 1u);
  EXPECT_EQ(Tracked()[0]->transform()->parent(), unit->bullets[1].get());

  PlayClip(ParentType::Self, kFlash);
  Step();
  ASSERT_EQ(Tracked().size(), 1u);
  GameObject* self = Tracked()[0];
  unit->transform()->set_position({5, 0, 0});
  Step();
  EXPECT_EQ(self->transform()->position(), Vector3::zero);
}

TEST_F(EffectTrackTest, TargetEffectsAppearOnEveryEntryAndThenStandOnTheOneTarget) {
  Transform* first = Enemy({1, 0, 0}, 1);
  Enemy({2, 0, 0}, 2);
  Enemy({3, 0, 0}, 3);
  unit->set_Target(first);
  PlayClip(ParentType::Target, kFlash);
  Step();  // entered (one effect on each entry) and processed in the same evaluation
  auto tracked = Tracked();
  ASSERT_EQ(tracked.size(), 3u);
  for (auto* effect : tracked) EXPECT_EQ(effect->transform()->position(), Vector3(1, 0, 0));
  // Entering alone puts them on the entries.
  Behaviour().Remove();
  Behaviour().OnBehaviourPlay(Engine::Playable(), Engine::FrameData{});
  ASSERT_EQ(Tracked().size(), 3u);
  EXPECT_EQ(Tracked()[1]->transform()->position(), Vector3(2, 0, 0));
  EXPECT_EQ(Tracked()[2]->transform()->position(), Vector3(3, 0, 0));
  tracked = Tracked();
  Step();
  for (auto* effect : tracked) EXPECT_EQ(effect->transform()->position(), Vector3(1, 0, 0));
  first->set_position({7, 0, 7});
  Step();
  EXPECT_EQ(tracked[2]->transform()->position(), Vector3(7, 0, 7));
  // The target gone: every effect of the clip goes that frame, and no new one comes.
  unit->set_Target(nullptr);
  Step();
  for (auto* effect : tracked) EXPECT_FALSE(effect->activeInHierarchy());
  EXPECT_FALSE(Behaviour().effectNodes());
  EXPECT_EQ(Behaviour().LoadEffect(unit->transform()), nullptr);
}

TEST_F(EffectTrackTest, LockedTargetEffectsStayAtTheirPositionsUntilTheClipIsLeft) {
  unit->set_TargetPos({4, 0, 4});
  PlayClip(ParentType::Target, kFlash, 0.3, [](EffectPlayable& c) { c.lockWithPos = true; });
  Step();
  ASSERT_EQ(Tracked().size(), 1u);  // an empty list: one at the aim position
  GameObject* effect = Tracked()[0];
  EXPECT_EQ(effect->transform()->position(), Vector3(4, 0, 4));
  unit->set_Target(nullptr);  // the target dies
  Step();
  EXPECT_TRUE(effect->activeInHierarchy());
  EXPECT_EQ(effect->transform()->position(), Vector3(4, 0, 4));
  Step(0.1f, 4);  // past the clip's end
  EXPECT_FALSE(effect->activeInHierarchy());

  // With entries: at the positions recorded when they were added, entry 0 included.
  Transform* moving = Enemy({1, 0, 0}, 1);
  Enemy({2, 0, 0}, 2);
  moving->set_position({9, 9, 9});
  PlayClip(ParentType::Target, kFlash, 1, [](EffectPlayable& c) { c.lockWithPos = true; });
  Step();
  ASSERT_EQ(Tracked().size(), 2u);
  EXPECT_EQ(Tracked()[0]->transform()->position(), Vector3(1, 0, 0));
}

TEST_F(EffectTrackTest, AimLinesJoinEachMuzzleToTheTargetLiftedByHalfItsHeight) {
  Transform* enemy = Enemy({0, 0, 8}, 1);
  enemy->gameObject()->AddComponent<SizedTarget>()->size = Vector3{1, 3, 1};
  unit->set_Target(enemy);
  PlayClip(ParentType::AimLine, kBeam);
  Step();
  ASSERT_EQ(Tracked().size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    auto* beam = Tracked()[i]->GetComponent<FxBeam>();
    ASSERT_NE(beam, nullptr);
    EXPECT_EQ(beam->Src(), unit->bullets[i].get());
    EXPECT_EQ(beam->Target(), enemy);
    EXPECT_FLOAT_EQ(beam->fixY, 1.5f);
  }
  // No muzzles is a fault of the content; without a target nothing is spawned at all.
  unit->bullets.clear();
  Engine::LogCapture faults;
  PlayClip(ParentType::AimLine, kBeam);
  Step();
  EXPECT_TRUE(faults.Contains(Engine::LogType::Exception, "子弹口不能为空"));
  unit->set_Target(nullptr);
  PlayClip(ParentType::AimLine, kBeam);
  Step();
  EXPECT_FALSE(Behaviour().effectNodes());
}

TEST_F(EffectTrackTest, ParticlesFollowTheClipTimeAndRestartWhenItRunsBackOrIsMovedFromOutside) {
  PlayClip(ParentType::Self, kSpark, 2);
  Step(0.1f);  // entered at 0
  Step(0.1f, 3);
  ASSERT_EQ(Tracked().size(), 1u);
  auto* ps = Tracked()[0]->GetComponent<Engine::ParticleSystem>();
  EXPECT_NEAR(ps->time(), 0.3f, 1e-5);
  EXPECT_TRUE(ps->isPaused());  // the clip drives it, not the frame's particle step
  EXPECT_EQ(ps->particleCount(), 10);  // its burst at 0
  EXPECT_EQ(Behaviour().particleCount(), 2u);  // its own system and its child's

  auto* player = unit->TimelinePlayer();
  player->set_time(0.1);  // back in time: restarted and simulated to the new time
  player->Evaluate();
  EXPECT_NEAR(ps->time(), 0.1f, 1e-5);
  ps->set_time(0.9f);  // moved from outside
  Step(0.1f);
  EXPECT_NEAR(ps->time(), 0.2f, 1e-5);
  player->set_time(1.9);  // a long jump forward in steps of the largest frame time
  player->Evaluate();
  EXPECT_NEAR(ps->time(), 1.0f, 1e-5);  // the spark's cycle ends at 1 s
  auto* sub = Tracked()[0]->transform()->GetChild(0)->gameObject()->GetComponent<Engine::ParticleSystem>();
  EXPECT_NEAR(sub->time(), 1.9f, 1e-4);

  // The stepping itself: from the start, then in pieces no longer than the largest frame time.
  Engine::GameObject* loose = GameObject::Create("loose");
  auto* free = loose->AddComponent<Engine::ParticleSystem>();
  free->main().duration = 10;
  EffectPlayableBehaviour::Simulate(free, 1.25f, true);
  EXPECT_NEAR(free->time(), 1.25f, 1e-5);
  EffectPlayableBehaviour::Simulate(free, 0.5f, false);
  EXPECT_NEAR(free->time(), 1.75f, 1e-5);
  EffectPlayableBehaviour::Simulate(free, 0.25f, true);
  EXPECT_NEAR(free->time(), 0.25f, 1e-5);
}

TEST_F(EffectTrackTest, EffectsThatRunByThemselvesOutliveTheClip) {
  PlayClip(ParentType::Self, kSpark, 0.2, [](EffectPlayable& c) { c.notCtrlTime = true; });
  Step();
  EXPECT_TRUE(Tracked().empty());
  GameObject* spawned = nullptr;
  for (auto* go : Engine::Object::FindObjectsOfType<GameObject>())
    if (go->name().rfind("Spark", 0) == 0 && go->GetComponent<AutoRemoveEffect>() != nullptr) spawned = go;
  ASSERT_NE(spawned, nullptr);
  auto* ps = spawned->GetComponent<Engine::ParticleSystem>();
  Step(0.1f, 5);  // the clip is over, the graph stopped
  EXPECT_TRUE(spawned->activeInHierarchy());
  EXPECT_FALSE(ps->isPaused());  // its particles run at their own pace
  EXPECT_EQ(unit->TimelinePlayer()->state(), Engine::PlayState::Playing);  // a held timeline
  unit->TimelinePlayer()->Stop();
  EXPECT_TRUE(spawned->activeInHierarchy());
}

TEST_F(EffectTrackTest, ClipsWithoutATemplateOrWithoutAUnitSpawnWhatTheyCan) {
  // An effect nobody preloaded spawns nothing.
  PlayClip(ParentType::Self, "e1000000000000000000000000000009");
  Step();
  EXPECT_FALSE(Behaviour().effectNodes());
  // Without a firing unit only Self spawns.
  GameObject* bare = GameObject::Create("bare");
  auto* player = bare->AddComponent<Engine::PlayableDirector>();
  for (ParentType type : {ParentType::Bullet, ParentType::Target, ParentType::AimLine, ParentType::Self}) {
    timeline = std::make_unique<Engine::TimelineAsset>();
    auto track = std::make_shared<Vorn::Skill::EffectTrack>();
    auto clip = std::make_shared<EffectPlayable>();
    clip->parentType = type;
    clip->effect = Engine::AssetReference(kFlash);
    track->AddClip({0, 1, "", clip});
    timeline->AddTrack(track);
    player->Play(timeline.get());
    Step();
    auto* b = player->playableGraph()->GetRootPlayable(0).GetInput(0).GetInput(0).GetBehaviour<EffectPlayableBehaviour>();
    EXPECT_EQ(b->effectNodes() && !b->effectNodes()->empty(), type == ParentType::Self) << static_cast<int>(type);
    player->Stop();
  }
}

TEST_F(EffectTrackTest, ATowersClipPlaysTheScriptedHitsOnTheSidesTowerSlots) {
  GameObject* top = GameObject::Create("Top");
  GameObject* towers = GameObject::Create("Towers");
  towers->transform()->SetParent(top->transform());
  towers->transform()->set_position({0, 0, 10});
  GameObject* slot = GameObject::Create("slot1");
  slot->transform()->SetParent(towers->transform());
  slot->transform()->set_localPosition({3, 0, 0});
  auto* tower = slot->AddComponent<HitTower>();
  auto* gm = GameObject::Create("boot")->AddComponent<GameManager>();
  gm->set_enabled(false);  // its own start-up is not under test
  GameManager::Ins = gm;
  int vibrations = 0;
  Vorn::Skill::SkillEffectPlayer::vibrate = [&](int level) { vibrations += level; };

  PlayClip(ParentType::Towers, kVolley, 3);
  Step();
  ASSERT_EQ(Tracked().size(), 1u);
  EXPECT_EQ(vibrations, 1);
  std::vector<GameObject*> strikes;
  for (auto* go : Engine::Object::FindObjectsOfType<GameObject>(true))
    if (go->name().rfind("Strike", 0) == 0) strikes.push_back(go);
  ASSERT_EQ(strikes.size(), 2u);
  // The first waits half a second hidden on its slot, turned by 90 degrees, then hits.
  GameObject* delayed = strikes[0]->transform()->position() == Vector3(3, 0, 10) ? strikes[0] : strikes[1];
  GameObject* timed = delayed == strikes[0] ? strikes[1] : strikes[0];
  EXPECT_FALSE(delayed->activeSelf());
  EXPECT_NEAR(delayed->transform()->eulerAngles().y, 90, 1e-3);
  EXPECT_EQ(tower->hits, 0);
  Step(0.3f, 2);
  EXPECT_EQ(tower->hits, 1);
  EXPECT_NE(tower->lastShown, nullptr);
  EXPECT_EQ(tower->lastShown->name(), "Ruin");
  EXPECT_TRUE(delayed->activeSelf());
  EXPECT_NE(delayed->GetComponent<AutoRemoveEffect>(), nullptr);
  // The second names no slot: made where the template puts it, it hits nothing and is
  // destroyed after its two seconds.
  Engine::Ref<GameObject> second(timed);
  Step(0.25f, 8);
  EXPECT_FALSE(second);
  EXPECT_EQ(tower->hits, 1);
  GameManager::Ins = nullptr;
  Vorn::Skill::SkillEffectPlayer::vibrate = nullptr;
}

TEST_F(EffectTrackTest, ATowersClipWithoutItsSidesRootIsAFault) {
  unit->set_Self(true);  // looks for "Bottom/Towers", which is not there
  Engine::LogCapture faults;
  PlayClip(ParentType::Towers, kVolley, 3);
  Step();
  EXPECT_TRUE(faults.Contains(Engine::LogType::Exception, "请添加一个测试父节点"));
}

}  // namespace
