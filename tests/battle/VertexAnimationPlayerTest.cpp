// The vertex-animation player: clips shown through the clip table, clip times and rates,
// states with their chained clips and timed show and hide lists, finish callbacks, pool reuse,
// and bakes read from the catalogue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/AnimatedMeshAnimator.h"
#include "battle/MaterialPropertyBlockController.h"
#include "engine/SceneFixture.h"
#include "engine/catalog/Catalog.h"
#include "engine/random/Random.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using Engine::GameObject;

namespace {

// Frame counts chosen so that clip lengths are exact in binary: 31 frames last 1 s, 16 frames
// 0.5 s. Frame steps of 0.125 s are exact too.
std::vector<AnimationFrameInfo> Clips() {
  // Each entry gives name, first frame, last frame, frame count, rate and loop flag. The count
  // includes both ends, so attack covers 46 - 31 + 1 = 16 frames, and its length is the 15 steps
  // between them at 30 a second, 0.5 s. Only attack sets a rate. Many checks below tell the clips
  // apart by first frame alone, so those values must stay distinct.
  return {{"run", 0, 30, 31, 0, true},
          {"attack", 31, 46, 16, 2, false},
          {"idle", 47, 62, 16, 0, true},
          {"dead", 63, 78, 16, 0, false},
          {"born", 79, 94, 16, 0, false}};
}

// Builds units in code and reads back what the player wrote to the renderer; the tests move time
// on with the scene fixture's Step.
class VertexAnimationPlayerTest : public EngineTest::SceneFixture {
 protected:
  // A unit with a renderer, the clip table and the player (states given before it wakes).
  MaterialPropertyBlockController* MakeUnit(std::vector<AniState> states = {}, const std::string& name = "unit") {
    GameObject* go = GameObject::Create(name);
    // The object stays inactive while it is put together, so that the player first becomes enabled
    // with its renderer, clips and states in place. On an active object it would wake while its
    // state table is still empty.
    go->SetActive(false);
    go->AddComponent<Engine::MeshRenderer>();
    auto* table = go->AddComponent<AnimatedMeshAnimator>();
    auto* player = go->AddComponent<MaterialPropertyBlockController>();
    table->Setup(Clips(), player);
    player->aniStates = std::move(states);
    go->SetActive(true);
    return player;
  }
  // Reads from the renderer's property block, so a test sees what reaches the shader and not just
  // the player's own fields. The unit must have a renderer, since the pointer is not checked here.
  static float Shader(MaterialPropertyBlockController* player, const char* property) {
    return player->Renderer()->propertyBlock().GetFloat(property);
  }
  static float StartFrame(MaterialPropertyBlockController* player) { return Shader(player, "_StartFrame"); }
};

TEST_F(VertexAnimationPlayerTest, TheClipTableShowsAClipOrItsFallbackAndFailsWithoutEither) {
  auto* player = MakeUnit({{"Idle", "idle", "", {}, {}}});
  auto* table = player->GetComponent<AnimatedMeshAnimator>();
  struct Case {
    const char* name;
    const char* fallback;
    float startFrame, frameCount;
  } cases[] = {{"Attack", "run", 0, 31}, {"attack", "run", 31, 16}, {"missing", "dead", 63, 16}};
  for (const auto& c : cases) {
    const AnimationFrameInfo& clip = table->Play(c.name, 0.25f, c.fallback);
    EXPECT_EQ(clip.StartFrame, c.startFrame) << c.name;
    EXPECT_EQ(StartFrame(player), c.startFrame) << c.name << ": applied to the renderer";
    EXPECT_EQ(Shader(player, "_FrameCount"), c.frameCount) << c.name;
    EXPECT_EQ(Shader(player, "_OffsetSeconds"), 0.25f) << c.name;
  }
  EXPECT_TRUE(table->IsPlaying());
  EXPECT_THROW(table->Play("missing", 0, "absent"), std::runtime_error);
  EXPECT_EQ(StartFrame(player), 63) << "a failed lookup writes nothing";
  table->Stop();
  EXPECT_EQ(StartFrame(player), 0);
  // The run also begins at frame 0, so it is the count of 1 that tells a stopped table from one
  // showing the run.
  EXPECT_EQ(Shader(player, "_FrameCount"), 1);
  EXPECT_FALSE(table->IsPlaying());
}

// The start offset comes from the engine's random generator, so several seeds are tried and each
// must give a time inside the 1 s clip.
TEST_F(VertexAnimationPlayerTest, AnEmptyStateTableStartsTheLoopingRunAtARandomOffset) {
  for (int seed : {1, 2, 3, 4}) {
    Engine::Random::InitState(seed);
    auto* player = MakeUnit();
    EXPECT_TRUE(player->loop);
    EXPECT_EQ(player->length(), 1.0f);
    EXPECT_GE(player->time(), 0.0f) << "wrapped into the clip";
    EXPECT_LT(player->time(), 1.0f);
    EXPECT_EQ(StartFrame(player), 0);
    const float start = player->time();
    Step(0.125f);
    EXPECT_EQ(player->time(), start + 0.125f);
    // With no state table there is no first state to restart, so switching the unit off and on has
    // to leave the clip time alone.
    player->gameObject()->SetActive(false);
    player->gameObject()->SetActive(true);
    EXPECT_EQ(player->time(), start + 0.125f) << "enabling again plays nothing new";
    // These 32 steps add 4 s to the 0.125 s already played. That is several times the clip's
    // length, yet neither the player's time nor the offset sent to the shader is wrapped.
    Step(0.125f, 32);
    EXPECT_EQ(player->time(), start + 4.125f) << "a looping clip's time grows without bound";
    EXPECT_EQ(Shader(player, "_OffsetSeconds"), start + 4.125f);
  }
}

TEST_F(VertexAnimationPlayerTest, StatesPlayTheirClipAtItsRateAndChainTheNextClipOnce) {
  // A state holds its name, its clip, the clip to chain, then the objects to show and the objects
  // to hide, each with a delay. An empty chained clip means that none follows.
  auto* player = MakeUnit({{"Idle", "idle", "", {}, {}}, {"Attack", "attack", "idle", {}, {}}});
  EXPECT_EQ(StartFrame(player), 47) << "the first state plays when the unit is enabled";
  EXPECT_TRUE(player->loop);

  player->PlayState("Attack");
  EXPECT_EQ(StartFrame(player), 31);
  EXPECT_FALSE(player->loop);
  // The rate speeds up the clip's time and leaves the reported length alone. At rate 2 a step of
  // 0.125 s adds 0.25 s, so two steps reach 0.5 s and a third one finishes the clip.
  EXPECT_EQ(player->length(), 0.5f);
  EXPECT_EQ(player->speed(), 2.0f);
  EXPECT_EQ(player->time(), 0.0f);
  ASSERT_TRUE(player->onFinish) << "the state chains its next clip";
  Step(0.125f);
  EXPECT_EQ(player->time(), 0.25f) << "frame time × rate";
  EXPECT_EQ(Shader(player, "_OffsetSeconds"), 0.25f);
  Step(0.125f);
  EXPECT_EQ(player->time(), 0.5f);
  EXPECT_EQ(StartFrame(player), 31) << "the clip ends on the frame that finds it at its end";
  Step(0.125f);
  EXPECT_EQ(StartFrame(player), 47) << "the next clip plays";
  EXPECT_TRUE(player->loop) << "with its own loop flag";
  EXPECT_EQ(player->speed(), 1.0f) << "a rate of 0 plays at 1";
  // The frame that switches clips adds none of its own time to the new clip; the step after it is
  // the first to advance it.
  EXPECT_EQ(player->time(), 0.0f);
  EXPECT_FALSE(player->onFinish) << "the next clip installs no further callback";
  Step(0.125f);
  EXPECT_EQ(player->time(), 0.125f);

  player->PlayState("Nope");
  EXPECT_EQ(StartFrame(player), 47) << "an unknown state changes nothing";
}

TEST_F(VertexAnimationPlayerTest, ANextCallbackStaysInstalledUntilAClipThatDoesNotLoopEnds) {
  std::vector<AniState> states = {{"Run", "run", "dead", {}, {}}, {"Born", "born", "", {}, {}}};
  auto* player = MakeUnit(states);
  // Twenty steps are 2.5 s, more than twice the run's length, so an end check that ignored the
  // loop flag would have called back by now.
  Step(0.125f, 20);
  EXPECT_EQ(StartFrame(player), 0) << "a looping clip never ends, its next clip waits";
  player->PlayState("Born");
  EXPECT_EQ(StartFrame(player), 79);
  ASSERT_TRUE(player->onFinish) << "a state without next leaves the earlier callback";
  // Born lasts 0.5 s at rate 1: four steps bring it to its end, and the fifth finds it there and
  // runs the callback left by Run.
  Step(0.125f, 5);
  EXPECT_EQ(StartFrame(player), 63) << "and it plays the earlier state's next clip";
}

// The player has to empty its callback field before it makes the call. Emptying it afterwards
// would throw away the callback that the first one installs, and not emptying it at all would run
// the same one again.
TEST_F(VertexAnimationPlayerTest, ACallbackInstalledByTheFinishCallbackIsKept) {
  auto* player = MakeUnit({{"Attack", "attack", "", {}, {}}});
  std::vector<std::string> calls;
  player->onFinish = [&] {
    calls.push_back("first");
    // Restarting the state puts the clip time back to 0, so the second callback has to wait for a
    // whole clip of its own, again three steps.
    player->PlayState("Attack");
    player->onFinish = [&] { calls.push_back("second"); };
  };
  Step(0.125f, 3);
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  Step(0.125f, 3);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  // The second callback starts no clip, so the attack just stays at its end, and the frames that
  // keep finding it there must not call anything.
  Step(0.125f, 3);
  EXPECT_EQ(calls.size(), 2u) << "each callback runs once";
}

TEST_F(VertexAnimationPlayerTest, ShowAndHideListsRunOnGameTimeAndStopWithTheNextStateOrWhenInactive) {
  GameObject* spark = GameObject::Create("spark");
  GameObject* shield = GameObject::Create("shield");
  spark->SetActive(false);
  auto* player = MakeUnit({{"Idle", "idle", "", {}, {}},
                           {"Attack", "attack", "", {{0.25f, spark}}, {{0.5f, shield}}},
                           {"Born", "born", "", {}, {}}});
  player->PlayState("Attack");
  // At rate 2 the clip time is already 0.25 s after this step, but only 0.125 s of game time has
  // passed. The spark is still hidden, so the delays are not scaled by the clip's rate.
  Step(0.125f);
  EXPECT_FALSE(spark->activeSelf());
  Step(0.125f);
  EXPECT_TRUE(spark->activeSelf()) << "shown after its delay";
  EXPECT_TRUE(shield->activeSelf());
  Step(0.25f);
  EXPECT_FALSE(shield->activeSelf()) << "hidden after its delay";

  // Both objects go back to how they began, so that a wait acting during the next second would
  // show as a change.
  spark->SetActive(false);
  shield->SetActive(true);
  player->PlayState("Attack");
  player->PlayState("Born");
  // One second is longer than both of Attack's delays, so a wait that outlived the switch to Born
  // would have acted by now.
  Step(0.25f, 4);
  EXPECT_FALSE(spark->activeSelf()) << "a new state stops the old state's waits";
  EXPECT_TRUE(shield->activeSelf());

  player->PlayState("Attack");
  // The show list still holds the pointer when the wait ends, so the player has to find out that
  // the object is gone before it shows it.
  Engine::Object::DestroyImmediate(spark);
  EXPECT_NO_THROW(Step(0.25f, 2)) << "a destroyed object is skipped";

  GameObject* flag = GameObject::Create("flag");
  flag->SetActive(false);
  // Entry 1 is Attack. Its show list still names the destroyed spark, so a live object takes that
  // place before the state is played again.
  player->aniStates[1].showWithTime[0].gameObject = flag;
  player->PlayState("Attack");
  player->gameObject()->SetActive(false);
  // A state played while the unit is inactive does not last: activation starts the first state
  // over it, hence frame 47 and not born's 79.
  player->PlayState("Born");
  player->gameObject()->SetActive(true);
  EXPECT_EQ(StartFrame(player), 47) << "the unit came back in its first state";
  Step(0.25f, 4);
  EXPECT_FALSE(flag->activeSelf()) << "the waits stopped while the unit was inactive";
}

TEST_F(VertexAnimationPlayerTest, PoolReuseStartsTheFirstStateAndACopyTakesNoCallback) {
  auto* player = MakeUnit({{"Idle", "idle", "", {}, {}}, {"Attack", "attack", "", {}, {}}});
  // Moving the original off its first state makes the copy's frame telling: 31 would mean that it
  // took over the running attack, 47 that it began with its own first state.
  player->PlayState("Attack");
  bool called = false;
  player->onFinish = [&] { called = true; };
  GameObject* copy = Engine::Object::Instantiate(player->gameObject());
  auto* copied = copy->GetComponent<MaterialPropertyBlockController>();
  EXPECT_FALSE(copied->onFinish) << "the callback belongs to whoever started the original's clip";
  // If the copy kept the original's renderer pointer, its clips would be written to the original's
  // property block.
  EXPECT_EQ(copied->Renderer(), copy->GetComponent<Engine::Renderer>()) << "the copy draws on its own renderer";
  EXPECT_EQ(copied->Renderer()->propertyBlock().GetFloat("_StartFrame"), 47) << "a copy is enabled: first state";

  player->gameObject()->SetActive(false);  // back to the pool
  // Eight steps are far more than the three in which an active player would finish the attack and
  // call back.
  Step(0.125f, 8);
  EXPECT_FALSE(called) << "an inactive player does not advance";
  player->gameObject()->SetActive(true);
  EXPECT_EQ(StartFrame(player), 47);
  EXPECT_EQ(player->time(), 0.0f);
}

TEST_F(VertexAnimationPlayerTest, AnObjectWithoutClipTableOrRendererPlaysNothingVisible) {
  GameObject* go = GameObject::Create("bare");
  // The object is already active, so the player wakes here without states, clips or renderer and
  // has to cope with the lack of each.
  auto* player = go->AddComponent<MaterialPropertyBlockController>();
  EXPECT_EQ(player->Renderer(), nullptr);
  EXPECT_NO_THROW(player->Apply());
  player->aniStates = {{"Idle", "idle", "", {}, {}}};
  bool called = false;
  player->onFinish = [&] { called = true; };
  player->PlayState("Idle");
  // With no clip table the length is 0, so the time stands at the end from the start and the first
  // step runs the callback. Code that waits for a state to finish is not left waiting.
  EXPECT_EQ(player->length(), 0.0f);
  Step(0.125f);
  EXPECT_TRUE(called) << "without clips a state ends at once";
}

// --- monster animations

TEST_F(VertexAnimationPlayerTest, MonsterAnimationsPickTheirClipLoopAndCallback) {
  auto* player = MakeUnit();
  int calls = 0;
  player->Play(MonsterAni::Die, [&] { ++calls; });
  EXPECT_EQ(StartFrame(player), 63);
  EXPECT_FALSE(player->loop);
  EXPECT_EQ(player->time(), 0.0f);
  // The dead clip plays at rate 1, so four steps of 0.125 s bring it exactly to its 0.5 s.
  Step(0.125f, 4);
  EXPECT_EQ(calls, 0) << "the clip reaches its end on this frame";
  Step(0.125f);
  EXPECT_EQ(calls, 1) << "the first frame that finds the clip at its end";
  Step(0.125f, 4);
  EXPECT_EQ(calls, 1);

  bool earlier = false;
  player->onFinish = [&] { earlier = true; };
  // The table marks attack as not looping, and the last argument overrides that. Eight steps at
  // rate 2 are 2 s of clip time, four times the clip's length, without a call.
  player->Play(MonsterAni::Attack, [&] { ++calls; }, true);
  EXPECT_TRUE(player->loop);
  Step(0.125f, 8);
  EXPECT_EQ(calls, 1) << "a looping clip never calls back";
  player->Play(MonsterAni::Run, [&] { ++calls; });
  EXPECT_EQ(StartFrame(player), 0);
  EXPECT_TRUE(player->loop) << "the run always loops";
  EXPECT_LT(player->time(), 1.0f);
  // The table marks idle as looping, but Play goes by its own argument, which is not given here,
  // so the clip counts as one that ends. Its empty callback replaces the one set by hand above,
  // which is dropped without being called.
  player->Play(MonsterAni::Idle);
  ASSERT_TRUE(player->onFinish == nullptr) << "a clip that does not loop takes its (absent) callback";
  EXPECT_FALSE(earlier);
  player->Play(MonsterAni::Out);
  EXPECT_EQ(StartFrame(player), 0) << "no \"out\" clip: the run";
  EXPECT_EQ(player->length(), 1.0f);
}

TEST_F(VertexAnimationPlayerTest, PlayOnADisabledPlayerEnablesItAndATableEndsInItsFirstState) {
  auto* player = MakeUnit({{"Idle", "idle", "", {}, {}}});
  player->set_enabled(false);
  // The chosen clip is applied before the player is enabled, so the first state then replaces
  // born: frame 47 and not 79.
  player->Play(MonsterAni::Born);
  EXPECT_TRUE(player->enabled());
  EXPECT_EQ(StartFrame(player), 47) << "enabling plays the first state";
  // The same call with an empty state table: enabling again starts neither a state nor the run, so
  // nothing replaces born.
  auto* bare = MakeUnit();
  bare->set_enabled(false);
  bare->Play(MonsterAni::Born);
  EXPECT_EQ(StartFrame(bare), 79) << "without states the chosen clip stays";
}

TEST_F(VertexAnimationPlayerTest, DieFlyPushesAwayFromThePointUntilTheUnitIsDisabled) {
  // The push is turned by a random angle, so a fixed seed keeps the landing point the same from
  // run to run.
  Engine::Random::InitState(5);
  auto* player = MakeUnit();
  auto* table = player->GetComponent<AnimatedMeshAnimator>();
  auto clips = Clips();
  clips.push_back({"deadFly", 95, 110, 16, 0, false});
  Engine::Transform* t = player->transform();

  player->Play(MonsterAni::DieFly, nullptr, false, {0, 0, -1}, 2);
  EXPECT_EQ(StartFrame(player), 63) << "without a \"deadFly\" clip: \"dead\", in place";
  Step(0.125f, 8);
  EXPECT_EQ(t->position(), Engine::Vector3::zero);

  // The table is set up again on a living unit. From here it has a deadFly clip of 16 frames,
  // which lasts 0.5 s.
  table->Setup(clips, player);
  player->Play(MonsterAni::DieFly, nullptr, false, Engine::Vector3::zero, 2);
  EXPECT_EQ(StartFrame(player), 95);
  Step(0.125f, 8);
  EXPECT_EQ(t->position(), Engine::Vector3::zero) << "a zero point plays in place";

  player->Play(MonsterAni::DieFly, nullptr, false, {0, 0, -1}, 2);
  // Five steps are 0.625 s, past the clip's 0.5 s. The unit starts at the origin with the point at
  // z = -1, so straight away is +z; a turn of 90 degrees brings z down to 0 but not below it, and
  // the tolerance covers rounding.
  Step(0.125f, 5);
  const Engine::Vector3 landed = t->position();
  EXPECT_NEAR(landed.magnitude(), 2.0f, 1e-4f) << "r units away once the clip's length is over";
  EXPECT_GE(landed.z, -1e-4f) << "away from the point, turned by at most 90 degrees";

  // Back at the origin, any movement in the single step below shows as a position other than zero.
  t->set_position(Engine::Vector3::zero);
  player->Play(MonsterAni::DieFly, nullptr, false, {0, 0, -1}, 2);
  Step(0.125f);
  const Engine::Vector3 early = t->position();
  EXPECT_NE(early, Engine::Vector3::zero);
  player->gameObject()->SetActive(false);  // back to the pool early
  player->gameObject()->SetActive(true);
  // A push that survived would carry the unit on towards its 2 units in this time. Without the
  // stop, a unit taken from the pool again would slide on from its previous use.
  Step(0.125f, 5);
  EXPECT_EQ(t->position(), early) << "the push ended with the disable step";
}

// Spawns templates from a test catalogue, so that the clips come through the loader and not from a
// list written in code.
class BakedClipsTest : public EngineTest::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    auto load = Engine::Catalog::LoadContentCatalogAsync(std::string(VORN_TEST_FIXTURES) + "/battle/catalog.json");
    ASSERT_TRUE(load.WaitForCompletion()) << load.error();
    // This gives up just the load handle; the tests still find the catalogue's keys afterwards.
    Engine::Catalog::Release(load);
  }
  // Waits until the template is loaded and instantiated. A failed load is reported here and gives
  // null, so callers assert the result before they use it.
  static GameObject* Spawn(const std::string& key) {
    auto load = Engine::Catalog::InstantiateAsync(key, Engine::Vector3::zero, Engine::Quaternion::identity);
    GameObject* go = load.WaitForCompletion();
    EXPECT_TRUE(go) << load.error();
    return go;
  }
};

TEST_F(BakedClipsTest, TemplatesTakeTheirClipsFromABakeOrInline) {
  GameObject* slime = Spawn("Slime");
  ASSERT_TRUE(slime);
  auto* table = slime->GetComponent<AnimatedMeshAnimator>();
  ASSERT_EQ(table->frameInformations().size(), 4u);
  const AnimationFrameInfo& attack = table->frameInformations()[1];
  EXPECT_EQ(attack.Name, "attack");
  EXPECT_EQ(attack.StartFrame, 31);
  EXPECT_EQ(attack.EndFrame, 46);
  EXPECT_EQ(attack.FrameCount, 16);
  EXPECT_EQ(attack.Speed, 2.0f);
  EXPECT_FALSE(attack.loop);
  EXPECT_EQ(table->frameInformations()[0].EndFrame, 30) << "the last frame defaults to start + count - 1";
  auto* player = slime->GetComponent<MaterialPropertyBlockController>();
  EXPECT_EQ(player->Renderer()->propertyBlock().GetFloat("_StartFrame"), 31) << "its first state";
  // The baked attack also runs at rate 2: two steps reach 0.5 s and the third switches to idle.
  Step(0.125f, 3);
  EXPECT_EQ(player->Renderer()->propertyBlock().GetFloat("_StartFrame"), 47) << "chained to idle";

  GameObject* byGuid = Spawn("SlimeByGuid");
  ASSERT_TRUE(byGuid);
  EXPECT_EQ(byGuid->GetComponent<AnimatedMeshAnimator>()->frameInformations().size(), 4u);
  EXPECT_TRUE(byGuid->GetComponent<MaterialPropertyBlockController>()->loop) << "no states: the run loops";

  GameObject* spark = Spawn("Spark");
  ASSERT_TRUE(spark);
  EXPECT_EQ(spark->GetComponent<AnimatedMeshAnimator>()->frameInformations()[0].StartFrame, 4);
  EXPECT_EQ(spark->GetComponent<MaterialPropertyBlockController>()->length(), 0.5f);
}

TEST_F(BakedClipsTest, ABakeThatCannotBeReadFailsItsTemplateByName) {
  auto missing = Engine::Catalog::LoadAssetAsync<GameObject>("Unbaked");
  EXPECT_EQ(missing.WaitForCompletion(), nullptr);
  // The load gives null and a text instead of throwing. The text has to carry both the bake's name
  // and the field that refers to it, so that the broken reference can be found in the data.
  EXPECT_NE(missing.error().find("NoSuchBake"), std::string::npos) << missing.error();
  EXPECT_NE(missing.error().find("FrameInformations"), std::string::npos) << missing.error();

  // Clip lengths rest on 30 frames a second, as in 15 / 30 = 0.5 s for 16 frames, so clips baked
  // at another rate would get wrong lengths if the load let them through.
  auto slow = Engine::Catalog::LoadAssetAsync<Engine::Object>("SlowBake");
  EXPECT_EQ(slow.WaitForCompletion(), nullptr);
  EXPECT_NE(slow.error().find("30 frames a second"), std::string::npos) << slow.error();
}

}  // namespace
