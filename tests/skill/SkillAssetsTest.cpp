/*
 * Checks how skill assets come into being: loaded by name from a content catalogue, read straight
 * from JSON, or fetched through the asset loader while their templates are still loading. The
 * first group loads a catalogue in its set-up and then asks for assets out of it. The second takes
 * its engine, manual clock and loaded content from the shared skill fixture, and steps frames to
 * let pending loads finish. Template references are resolved through the asset's accessors, which
 * give null until the load behind them is done.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "SkillFixture.h"
#include "engine/SceneFixture.h"
#include "engine/catalog/CatalogProbes.h"
#include "engine/physics/LayerMask.h"
#include "skill/BulletName.h"
#include "engine/catalog/Catalog.h"
#include "skill/BulletAsset.h"
#include "skill/EffectTrack.h"

namespace {

class SkillAssetsTest : public EngineTest::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    auto load = Engine::Catalog::LoadContentCatalogAsync(std::string(VORN_TEST_FIXTURES) + "/skill/catalog.json");
    // A fatal failure here makes GoogleTest skip the test body, so the tests below can load by
    // name without checking the catalogue again.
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
  // A tracking reference rather than a raw pointer, because the last check asks whether the object
  // still exists after the asset's release.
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
  // The cast gives null for a track of another type, so this pins the concrete type and not just
  // that a track exists.
  ASSERT_NE(dynamic_cast<Vorn::Skill::EffectTrack*>(outputs[0].sourceObject), nullptr);
  const auto& clips = outputs[0].sourceObject->GetClips();
  ASSERT_EQ(clips.size(), 2u);
  auto* first = dynamic_cast<Vorn::Skill::EffectPlayable*>(clips[0]->asset.get());
  auto* second = dynamic_cast<Vorn::Skill::EffectPlayable*>(clips[1]->asset.get());
  // Both clips must hold the effect type although the second one's reference has no valid key: a
  // clip without an effect still has its playable.
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(first->effect.RuntimeKeyIsValid());
  EXPECT_FALSE(second->effect.RuntimeKeyIsValid());
  Engine::Catalog::Release(load);
}

}  // namespace


namespace {

using Vorn::Skill::BulletAsset;

class BulletAssetTest : public SkillFixture {};

TEST_F(BulletAssetTest, AnEntryWithoutFieldsHasTheDefaultsOfANewAsset) {
  auto asset = BulletAsset::Read(nlohmann::json::parse(R"({"name": "Plain", "type": "Vorn.Skill.BulletAsset"})"), "test");
  EXPECT_EQ(asset->bulletType, Vorn::Skill::BulletType::MoveForward);
  EXPECT_EQ(asset->muzzleType, Vorn::Skill::MuzzleType::None);
  EXPECT_FALSE(asset->oneByOne);
  EXPECT_TRUE(asset->autoRemove);
  EXPECT_EQ(asset->speed, 100000);
  EXPECT_FLOAT_EQ(asset->effectTime, 0.2f);
  EXPECT_EQ(asset->count, 1);
  EXPECT_FLOAT_EQ(asset->fireTime, 0.05f);
  EXPECT_EQ(asset->endWay, Vorn::Skill::EndWay::None);
  EXPECT_FLOAT_EQ(asset->speedMin, 100000);
  EXPECT_FLOAT_EQ(asset->speedMax, 100000);
  EXPECT_EQ(asset->offset, Engine::Vector3::zero);
  EXPECT_TRUE(asset->hitSoundRef.IsNull());
  EXPECT_EQ(asset->emptyEffect, nullptr);
  for (auto* t : {asset->Bullet(), asset->Hit(), asset->GetHit(), asset->LockEffect(), asset->Effect()}) EXPECT_EQ(t, nullptr);
}

TEST_F(BulletAssetTest, EntriesAreReadStrictly) {
  // Each expected text is searched for as a part of the message; the wrong-type case for speed
  // pins only the field prefix and leaves the rest open.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"speedy": 1})", "speedy: unknown field"},
      {R"({"speed": "fast"})", "speed: "},
      {R"({"bulletType": "Arrow"})", "bulletType: \"Arrow\" is not one of its names"},
      {R"({"hitSoundRef": "not a guid"})", "hitSoundRef: \"not a guid\" is not an event GUID"},
      {R"({"emptyEffect": {"colour": 1}})", "unknown object field"},
  };
  for (const auto& [text, reason] : cases) {
    SCOPED_TRACE(text);
    try {
      BulletAsset::Read(nlohmann::json::parse(text), "test");
      // Records a failure without throwing, so the catch below is not entered and the remaining
      // cases still run.
      ADD_FAILURE() << "accepted";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
    }
  }
}

TEST_F(BulletAssetTest, LayersNameTheBulletLayerOnlyForBullet) {
  BulletAsset asset;
  EXPECT_EQ(asset.Layer(), 0);
  EXPECT_EQ(asset.HitLayer(), 0);
  asset.layer = Vorn::Skill::EffectLayer::Bullet;
  EXPECT_EQ(asset.Layer(), Engine::LayerMask::NameToLayer("Bullet"));
  Engine::LayerMask::SetLayerName(3, "Bullet");  // a project that moved its layer
  Engine::LayerMask::SetLayerName(8, "");
  // The layer is looked up by name at each call: the same asset now answers 3 without having been
  // read or assigned again.
  EXPECT_EQ(asset.Layer(), 3);
  EXPECT_EQ(asset.HitLayer(), 0);
  // Layer names are shared state, so they go back before the next test; the checks above are
  // non-fatal, which means this line is reached even when one of them fails.
  Engine::LayerMask::ResetLayerNames();
}

TEST_F(BulletAssetTest, TemplatesResolveOnlyOnceTheirLoadHasFinished) {
  // The hold has to be in place before GetBullet, because fetching the skill is what starts the
  // template loads.
  Engine::CatalogProbes::HoldLoads("Flash");
  auto* shot = LoadMgr::Ins().GetBullet("Shot");
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->speed, 50000);
  EXPECT_EQ(shot->layer, Vorn::Skill::EffectLayer::Bullet);
  EXPECT_EQ(shot->offset, Engine::Vector3(0, 1, 0));
  EXPECT_EQ(shot->hitSoundRef.path, "event:/Skill/Hit");
  EXPECT_EQ(shot->Bullet(), nullptr);  // the loads its preloading started are still running
  Step();
  ASSERT_NE(shot->Bullet(), nullptr);
  EXPECT_EQ(shot->Bullet()->name(), "Arrow");
  EXPECT_NE(shot->LockEffect(), nullptr);
  EXPECT_EQ(shot->Effect(), nullptr);  // held: still running
  Engine::CatalogProbes::ReleaseHeld("Flash");
  Step();
  EXPECT_NE(shot->Effect(), nullptr);
  EXPECT_EQ(shot->Hit(), nullptr);  // no reference set
  // A reference with a key the catalogue does not have, or an invalid one, gives none.
  shot->hit = Engine::AssetReference("f0000000000000000000000000000009");
  EXPECT_EQ(shot->Hit(), nullptr);
  shot->hit = Engine::AssetReference("not-a-key");
  EXPECT_EQ(shot->Hit(), nullptr);
}

TEST_F(BulletAssetTest, PreloadPoolsEveryTemplateAndTheEmptyEffect) {
  BulletAsset asset;
  asset.bullet = Engine::AssetReference("e1000000000000000000000000000006");
  asset.lockEffect = Engine::AssetReference("e1000000000000000000000000000003");
  asset.emptyEffect = Engine::GameObject::CreateTemplate("Puff");
  auto list = ListPool<Engine::Ref<Engine::Object>>::Get();
  // Preload goes on appending to the list after it has returned, as its loads finish, so the list
  // must stay alive across the step below.
  asset.Preload(list);
  ASSERT_EQ(list->size(), 1u);  // the empty effect's pool at once, the loads later
  EXPECT_EQ((*list)[0]->name(), "Puff");
  Step();
  std::vector<std::string> names;
  for (const auto& o : *list) names.push_back(o->name());
  // The order is part of the check: the empty effect comes first because it needs no load, then
  // the bullet's template, then the lock effect's.
  EXPECT_EQ(names, (std::vector<std::string>{"Puff", "Arrow", "Marker"}));
}

TEST_F(BulletAssetTest, DisplayNamesOfTheProjectileKinds) {
  using Vorn::Skill::BulletName;
  EXPECT_EQ(BulletName::Get(Vorn::Skill::BulletType::Beam), "Beam");
  EXPECT_EQ(BulletName::Get(std::type_index(typeid(Vorn::Skill::BulletType)), "MoveBezier"), "Curve");
  // A value outside the enumeration gives no name instead of throwing, and so does an unknown
  // enumerator name.
  EXPECT_EQ(BulletName::Get(static_cast<Vorn::Skill::BulletType>(42)), std::nullopt);
  EXPECT_EQ(BulletName::Get(std::type_index(typeid(Vorn::Skill::BulletType)), "Sideways"), std::nullopt);
  EXPECT_EQ(BulletName::Get(Vorn::Skill::MuzzleType::Direction), std::nullopt);  // carries no name
  EXPECT_EQ(BulletName("x").Name, "x");
}

}  // namespace
