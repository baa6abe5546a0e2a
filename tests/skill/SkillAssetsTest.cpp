#include <gtest/gtest.h>

#include "engine/SceneFixture.h"
#include "engine/catalog/Catalog.h"
#include "skill/BulletAsset.h"
#include "skill/EffectTrack.h"

namespace {

class SkillAssetsTest : public EngineTest::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    auto load = Engine::Catalog::LoadContentCatalogAsync(std::string(VORN_TEST_FIXTURES) + "/skill/catalog.json");
    ASSERT_TRUE(load.WaitForCompletion()) << load.error();
    Engine::Catalog::Release(load);
  }
};

TEST_F(SkillAssetsTest, ASkillAssetComesFromTheCatalogueWithItsTemplatesAndLayers) {
  auto load = Engine::Catalog::LoadAssetAsync<Vorn::Skill::BulletAsset>("Fireball");
  Vorn::Skill::BulletAsset* asset = load.WaitForCompletion();
  ASSERT_NE(asset, nullptr) << load.error();
  EXPECT_EQ(asset->bullet.AssetGUID(), "00000000000000000000000000000001");
  EXPECT_EQ(asset->hit.AssetGUID(), "00000000000000000000000000000002");
  EXPECT_EQ(asset->getHit.AssetGUID(), "00000000000000000000000000000003");
  EXPECT_FALSE(asset->effect.RuntimeKeyIsValid());
  EXPECT_EQ(asset->layer, Vorn::Skill::EffectLayer::Bullet);
  EXPECT_EQ(asset->hitLayer, Vorn::Skill::EffectLayer::Default);
  Engine::Ref<Engine::GameObject> empty = asset->emptyEffect;
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->name(), "Empty");
  // The empty effect's template lives as long as the asset.
  Engine::Catalog::Release(load);
  EXPECT_FALSE(empty);
}

TEST_F(SkillAssetsTest, ATimelineHoldsEffectTracksWhoseClipsNameTheirEffects) {
  auto load = Engine::Catalog::LoadAssetAsync<Engine::TimelineAsset>("FireballTimeline");
  Engine::TimelineAsset* timeline = load.WaitForCompletion();
  ASSERT_NE(timeline, nullptr) << load.error();
  const auto outputs = timeline->outputs();
  ASSERT_EQ(outputs.size(), 1u);
  ASSERT_NE(dynamic_cast<Vorn::Skill::EffectTrack*>(outputs[0].sourceObject), nullptr);
  const auto& clips = outputs[0].sourceObject->GetClips();
  ASSERT_EQ(clips.size(), 2u);
  auto* first = dynamic_cast<Vorn::Skill::EffectPlayable*>(clips[0]->asset.get());
  auto* second = dynamic_cast<Vorn::Skill::EffectPlayable*>(clips[1]->asset.get());
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(first->effect.RuntimeKeyIsValid());
  EXPECT_FALSE(second->effect.RuntimeKeyIsValid());
  Engine::Catalog::Release(load);
}

}  // namespace
