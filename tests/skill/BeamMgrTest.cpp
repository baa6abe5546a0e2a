/*
 * Checks the beam registry with hand-made lines: each is stored under a key of source and target
 * id, ages on Update by the last engine step, and goes at its lifetime or on Remove. The registry
 * is one shared instance and teardown resets just the engine, so the tests leave no entries
 * behind.
 */
#include "skill/BeamMgr.h"

#include <gtest/gtest.h>

#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"

namespace {

class BeamMgrTest : public ::testing::Test {
 protected:
  void TearDown() override { Engine::Reset(); }

  // A registered line on its own object; returns the object.
  Engine::GameObject* AddLine(int src, int target, float lifetime) {
    auto* go = Engine::GameObject::Create("line");
    Fx fx;
    fx.fxBeam = go->AddComponent<FxBeam>();
    fx.time = lifetime;
    fx.srcId = src;
    fx.targetId = target;
    BeamMgr::Ins().Add(BeamMgr::Key(src, target), fx);
    return go;
  }
};

TEST_F(BeamMgrTest, KeysJoinTheTwoIds) { EXPECT_EQ(BeamMgr::Key(12, 40), "12_40"); }

TEST_F(BeamMgrTest, LinesAgeWithTheFrameTimeAndGoWhenTheirLifetimeIsReached) {
  Engine::Ref<Engine::GameObject> shortLine = AddLine(1, 2, 0.05f);
  Engine::Ref<Engine::GameObject> longLine = AddLine(3, 4, 1.0f);
  Engine::step(0.03f);
  BeamMgr::Ins().Update();
  EXPECT_NE(BeamMgr::Ins().Find("1_2"), nullptr);
  // The ages run 0.03 and then 0.06 s, so this second frame takes 1_2 past its 0.05 while 3_4
  // stays.
  Engine::step(0.03f);
  BeamMgr::Ins().Update();
  EXPECT_EQ(BeamMgr::Ins().Find("1_2"), nullptr);
  ASSERT_NE(BeamMgr::Ins().Find("3_4"), nullptr);
  EXPECT_FLOAT_EQ(BeamMgr::Ins().Find("3_4")->curTime, 0.06f);
  Engine::step(0.01f);  // the removed line's object goes at the end of a frame
  EXPECT_FALSE(shortLine.alive());
  EXPECT_TRUE(longLine.alive());
  BeamMgr::Ins().Remove(3, 4);
  EXPECT_EQ(BeamMgr::Ins().Count(), 0u);
}

TEST_F(BeamMgrTest, RemovingAnUnknownPairChangesNothing) {
  AddLine(5, 6, 1.0f);
  // Keys have a direction: 6_5 is not 5_6, so the entry must survive.
  BeamMgr::Ins().Remove(6, 5);
  EXPECT_EQ(BeamMgr::Ins().Count(), 1u);
  BeamMgr::Ins().Remove(5, 6);
}

}  // namespace
