// Materials and 2D textures loaded from a bundle (tests/fixtures/render).
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "engine/catalog/Catalog.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

using namespace Engine;

namespace {
// Loads the fixture catalogue on top of the scene set-up, so that the tests can ask for assets by
// key alone. A failed assertion in SetUp keeps the test body from running.
class RenderAssetsTest : public EngineTest::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    auto load = Catalog::LoadContentCatalogAsync(std::string(VORN_TEST_FIXTURES) + "/render/catalog.json");
    ASSERT_TRUE(load.WaitForCompletion()) << load.error();
    // Letting go of this handle does not unload the catalogue: the tests still find their keys
    // afterwards.
    Catalog::Release(load);
  }
};
}  // namespace

TEST_F(RenderAssetsTest, TextureTakesThePicturesSizeWithTheBottomRowFirst) {
  auto handle = Catalog::LoadAssetAsync<Texture2D>("updown");
  Texture2D* texture = handle.WaitForCompletion();
  ASSERT_NE(texture, nullptr) << handle.error();
  EXPECT_EQ(texture->name(), "updown");
  EXPECT_EQ(texture->width(), 2);
  EXPECT_EQ(texture->height(), 2);
  // The file's first row (the top of the picture) is red; its last row blue then green.
  EXPECT_EQ(Color32(texture->GetPixel(0, 0)), Color32(0, 0, 255, 255));
  // x counts from the left and y from the bottom, so (1, 0) is the second pixel of the picture's
  // last row.
  EXPECT_EQ(Color32(texture->GetPixel(1, 0)), Color32(0, 255, 0, 255));
  EXPECT_EQ(Color32(texture->GetPixel(0, 1)), Color32(255, 0, 0, 255));
  Catalog::Release(handle);
}

TEST_F(RenderAssetsTest, MaterialWithValuesAndATextureOutlivesItsReleaseWhileShared) {
  auto handle = Catalog::LoadAssetAsync<Material>("Glow");
  Material* loaded = handle.WaitForCompletion();
  ASSERT_NE(loaded, nullptr) << handle.error();
  EXPECT_EQ(loaded->name(), "Glow");
  EXPECT_FLOAT_EQ(loaded->GetFloat("_Alpha"), 0.5f);
  EXPECT_EQ(loaded->GetColor("_BaseColor"), Color::green);
  auto texture = loaded->mainTexture();
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width(), 2);

  // Share gives an owning pointer to the very object the catalogue loaded, not a copy, which is
  // what lets the material outlive the handle.
  std::shared_ptr<Material> shared = AssetTypes::Share(loaded);
  ASSERT_EQ(shared.get(), loaded);
  auto* renderer = GameObject::Create("ship")->AddComponent<MeshRenderer>();
  renderer->set_sharedMaterial(shared);
  // With the local pointer gone, the renderer is the owner that must keep the material alive once
  // the handle is released.
  shared.reset();
  Catalog::Release(handle);
  // The object still exists at this point, yet Share answers null because the catalogue no longer
  // holds it.
  EXPECT_EQ(AssetTypes::Share(renderer->sharedMaterial().get()), nullptr);  // the catalogue let go
  EXPECT_FLOAT_EQ(renderer->sharedMaterial()->GetFloat("_Alpha"), 0.5f);   // the renderer did not
}

TEST_F(RenderAssetsTest, BadEntriesFailTheirLoadWithTheirPlace) {
  for (const char* key : {"broken", "BadGlow"}) {
    // A load that fails still completes: it yields null, the Failed status and an error containing
    // the key, and its handle is released like that of a successful one.
    auto handle = Catalog::LoadAssetAsync(key);
    EXPECT_EQ(handle.WaitForCompletion(), nullptr) << key;
    EXPECT_EQ(handle.Status(), AsyncOperationStatus::Failed) << key;
    EXPECT_NE(handle.error().find(key), std::string::npos) << handle.error();
    Catalog::Release(handle);
  }
}
