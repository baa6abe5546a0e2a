/*
 * Checks how Tools supplies UI packages with pictures from the content catalogue and gives them
 * back. Adding a package reads just its description; a picture loads at its first use, with an
 * alpha partner if that is switched on, and is unloaded two seconds after its last use. That delay
 * runs on the timer wheel, so the fixture moves the wheel and the engine forward together.
 * Typically a test builds a panel, keeps hold of its texture object, disposes the panel and
 * advances time. The last test takes pictures from files in the search folders instead.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/ContentFixture.h"
#include "core/TimerManager.h"
#include "engine/catalog/Catalog.h"
#include "engine/catalog/CatalogProbes.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/TextAsset.h"
#include "engine/ui/UIComponent.h"
#include "engine/ui/UILoader.h"
#include "engine/ui/UIPackage.h"
#include "helpers/Tools.h"

using Engine::UI::UIComponent;
using Engine::UI::UILoader;
using Engine::UI::UIPackage;
using Engine::UI::UITexture;

namespace {

class ToolsPackagesTest : public ContentFixture {
 protected:
  // The timer wheel is a singleton, so timers left from another test are dropped before this one
  // starts to count.
  void SetUp() override {
    ContentFixture::SetUp();
    Engine::Reset();
    TimerManager::Ins().Clear();
    auto load = Engine::Catalog::LoadContentCatalogAsync(std::string(VORN_TEST_FIXTURES) + "/ui/catalog.json");
    ASSERT_NE(load.WaitForCompletion(), nullptr) << load.error();
    // Giving back the handle does not take the catalogue away: the tests go on loading from it.
    Engine::Catalog::Release(load);
  }
  // Removing packages can start unload timers, so the wheel is cleared after it. hasAlpha is
  // static and goes back to false for the next test.
  void TearDown() override {
    UIPackage::RemoveAllPackages();
    Tools::hasAlpha = false;
    TimerManager::Ins().Clear();
    Engine::Reset();
    ContentFixture::TearDown();
  }

  // Game time as the boot object gives it to the timer wheel, one wheel tick per frame (the
  // wheel's tick is a little longer than 20 ms).
  static void AdvanceMs(int ms) {
    const float tick = static_cast<float>(TimerManager::jiffies_msec) * 0.001f;
    // Time moves in whole ticks and is rounded up, so at least the requested time passes and at
    // most a little less than one tick more.
    for (int t = 0; t < ms; t += TimerManager::jiffies_msec) {
      Engine::step(tick);
      TimerManager::Tick(tick);
    }
  }

  static std::shared_ptr<UIComponent> Panel() {
    // The cast gives null when the created object is not a component.
    return std::dynamic_pointer_cast<UIComponent>(UIPackage::CreateObject("Shop", "Panel"));
  }
  // Returns the shared texture object, which stays valid after the panel is gone and whose
  // contents can then be seen to leave and come back.
  static std::shared_ptr<UITexture> Picture(const std::shared_ptr<UIComponent>& panel, const std::string& part) {
    return panel->GetChildAs<UILoader>(part)->image();
  }
};

TEST_F(ToolsPackagesTest, AddPackageReadsTheDescriptionFromTheCatalogueAndLetsItGo) {
  Engine::LogCapture log;
  auto package = Tools::AddPackage("Shop");
  ASSERT_NE(package, nullptr);
  EXPECT_EQ(package->name(), "Shop");
  EXPECT_EQ(package->assetNamePrefix(), "Shop");
  EXPECT_EQ(package->GetItem("atlas")->file, "Shop_atlas0");
  EXPECT_EQ(Engine::Catalog::loadedAssetCount(), 0u) << "the description's load is released";
  EXPECT_EQ(Engine::CatalogProbes::LoadCount("Shop_atlas0"), 0) << "pictures wait for their first use";

  struct Case {
    // One name is unknown and the other fails in its own way, but both must end alike: a null
    // package, an error in the log and nothing registered.
    const char* name;
  } missing[] = {{"Nope"}, {"Broken"}};
  for (const auto& c : missing) {
    log.Clear();
    EXPECT_EQ(Tools::AddPackage(c.name), nullptr) << c.name;
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, std::string("Not found pkg ") + c.name)) << c.name;
    EXPECT_FALSE(UIPackage::HasPackage(c.name));
  }
  // The failed attempts must not leave a loaded description behind either.
  EXPECT_EQ(Engine::Catalog::loadedAssetCount(), 0u);
}

TEST_F(ToolsPackagesTest, PicturesComeFromTheCatalogueWithOrWithoutTheirAlpha) {
  for (bool alpha : {false, true}) {
    SCOPED_TRACE(alpha ? "with alpha" : "without alpha");
    Tools::hasAlpha = alpha;
    ASSERT_NE(Tools::AddPackage("Shop"), nullptr);
    auto panel = Panel();
    ASSERT_NE(panel, nullptr);

    auto atlas = Picture(panel, "pic");
    ASSERT_NE(atlas->nativeTexture(), nullptr);
    EXPECT_EQ(atlas->nativeTexture()->name(), "Shop_atlas0");
    // The custom method is what lets the toolkit hand the picture back to the catalogue instead of
    // destroying it.
    EXPECT_EQ(atlas->destroyMethod, Engine::UI::DestroyMethod::Custom);
    EXPECT_FALSE(atlas->loading);
    EXPECT_EQ(atlas->uvRect, Engine::Rect(0, 0, 0.5f, 0.5f));  // a 128 x 64 picture on a 256 x 128 item
    EXPECT_EQ(atlas->alphaTexture() != nullptr, alpha);
    if (alpha) {
      EXPECT_EQ(atlas->alphaTexture()->name(), "Shop_atlas0!a");
    }

    // No "!a" picture in the catalogue: the texture alone.
    auto icon = Picture(panel, "badge");
    ASSERT_NE(icon->nativeTexture(), nullptr);
    EXPECT_EQ(icon->alphaTexture(), nullptr);
    EXPECT_EQ(icon->uvRect, Engine::Rect(0, 0, 1, 1));

    // Not in the catalogue: the empty placeholder stays, and nothing is reported.
    auto hole = Picture(panel, "hole");
    ASSERT_NE(hole, nullptr);
    EXPECT_EQ(hole->nativeTexture(), nullptr);
    EXPECT_EQ(hole->width(), 16);
    EXPECT_FALSE(hole->loading);

    // Each round cleans up after itself, so the next one adds the package afresh under the other
    // setting. A count of zero after the two seconds covers the alpha picture too.
    panel->Dispose();
    UIPackage::RemoveAllPackages();
    AdvanceMs(2020);
    EXPECT_EQ(Engine::Catalog::loadedAssetCount(), 0u);
  }
}

TEST_F(ToolsPackagesTest, APictureIsUnloadedTwoSecondsAfterItsLastUse) {
  Tools::hasAlpha = true;
  ASSERT_NE(Tools::AddPackage("Shop"), nullptr);
  auto first = Panel();
  auto atlas = Picture(first, "pic");
  // Handles can still be asked whether their object lives after it has been unloaded, which a raw
  // pointer could not answer.
  const Engine::ObjectHandle picture = atlas->nativeTexture()->handle();
  const Engine::ObjectHandle alpha = atlas->alphaTexture()->handle();

  first->Dispose();
  AdvanceMs(1980);
  ASSERT_NE(atlas->nativeTexture(), nullptr) << "still there before 2000 ms";
  // The 40 ms carry the time across the 2000 ms mark, so the unload must fall between the two
  // checks.
  AdvanceMs(40);
  EXPECT_EQ(atlas->nativeTexture(), nullptr);
  EXPECT_EQ(atlas->alphaTexture(), nullptr);
  EXPECT_FALSE(picture.alive()) << "given back to the catalogue";
  EXPECT_FALSE(alpha.alive());
  EXPECT_EQ(Engine::Catalog::loadedAssetCount(), 0u);

  // Needed again: the same texture object is filled anew.
  auto second = Panel();
  EXPECT_EQ(Picture(second, "pic"), atlas);
  ASSERT_NE(atlas->nativeTexture(), nullptr);
  // The second load shows that the picture really went and came back, though the UI kept the same
  // texture object throughout.
  EXPECT_EQ(Engine::CatalogProbes::LoadCount("Shop_atlas0"), 2);
}

TEST_F(ToolsPackagesTest, APictureUsedAgainWithinTwoSecondsStaysLoaded) {
  ASSERT_NE(Tools::AddPackage("Shop"), nullptr);
  auto first = Panel();
  auto atlas = Picture(first, "pic");
  first->Dispose();
  AdvanceMs(1000);
  auto second = Panel();
  // This runs to 4 s after the first panel was disposed, so an unload still pending from then
  // would have struck by now.
  AdvanceMs(3000);
  ASSERT_NE(atlas->nativeTexture(), nullptr);
  EXPECT_EQ(Engine::CatalogProbes::LoadCount("Shop_atlas0"), 1);

  // The later release starts its own two seconds.
  second->Dispose();
  AdvanceMs(1000);
  EXPECT_NE(atlas->nativeTexture(), nullptr);
  // Together 2020 ms after the second dispose; the time before the reuse does not count.
  AdvanceMs(1020);
  EXPECT_EQ(atlas->nativeTexture(), nullptr);
}

TEST_F(ToolsPackagesTest, RemovingThePackageUnloadsItsUnusedPicturesLater) {
  auto package = Tools::AddPackage("Shop");
  // Asking the package for the asset loads the picture without any loader showing it, so it counts
  // as unused when the package goes.
  auto unused = package->GetItemAsset(package->GetItem("icon"));
  auto loader = std::make_shared<UILoader>();
  loader->SetURL("ui://Shop/atlas");
  auto shown = loader->image();
  ASSERT_NE(unused->nativeTexture(), nullptr);
  ASSERT_NE(shown->nativeTexture(), nullptr);
  UIPackage::RemovePackage("Shop");
  AdvanceMs(2020);
  EXPECT_EQ(unused->nativeTexture(), nullptr);
  EXPECT_NE(shown->nativeTexture(), nullptr) << "still shown by a live loader";
  // With its package already gone, the picture still waits out its two seconds after the last
  // loader lets go.
  loader->Dispose();
  AdvanceMs(2020);
  EXPECT_EQ(shown->nativeTexture(), nullptr);
  EXPECT_EQ(Engine::Catalog::loadedAssetCount(), 0u);
}

TEST_F(ToolsPackagesTest, LoadersIgnoreOtherTypesAndTheCustomDestroyIgnoresNone) {
  auto package = Tools::AddPackage("Shop");
  auto item = package->GetItem("atlas");
  // The item is a picture but a text asset is asked for, so both loaders must return without
  // giving the item a texture.
  Tools::LoadWithLocara(item->file, item->extension, typeid(Engine::TextAsset), item);
  Tools::LoadInWindow(item->file, item->extension, typeid(Engine::TextAsset), item);
  EXPECT_EQ(item->texture, nullptr);
  Tools::CustomDestroyMethod(nullptr);
  // A picture that is not the catalogue's is not given to it.
  Tools::CustomDestroyMethod(std::make_shared<Engine::Texture2D>(2, 2));
  EXPECT_EQ(Engine::Catalog::loadedAssetCount(), 0u);
}

TEST_F(ToolsPackagesTest, LoadInWindowReadsPicturesFromTheSearchFolders) {
  const std::string bundles = std::string(VORN_TEST_FIXTURES) + "/ui/bundles/";
  Put(packaged + "/wux/Shop_atlas0.png", Read(bundles + "atlas0.png"));
  Put(packaged + "/wux/Shop_atlas0!a.png", Read(bundles + "atlas0_alpha.png"));
  // This file exists but cannot be decoded, while the missing item has no file at all; the two
  // must end the same way.
  Put(packaged + "/wux/Shop_icon.png", "not a picture");
  Tools::hasAlpha = true;
  auto package = Tools::AddPackage("Shop");

  struct Case {
    const char* item;
    bool loaded, withAlpha;
  } cases[] = {{"atlas", true, true}, {"icon", false, false}, {"missing", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    auto item = package->GetItem(c.item);
    Tools::LoadInWindow(item->file, item->extension, typeid(Engine::Texture2D), item);
    // Even a failed read leaves a texture object on the item, just without a picture in it, so
    // users of the item need not expect null.
    ASSERT_NE(item->texture, nullptr);
    EXPECT_FALSE(item->texture->loading);
    EXPECT_EQ(item->texture->nativeTexture() != nullptr, c.loaded);
    EXPECT_EQ(item->texture->alphaTexture() != nullptr, c.withAlpha);
    EXPECT_EQ(item->texture->destroyMethod, Engine::UI::DestroyMethod::Destroy) << "file pictures are the toolkit's";
  }
  // The width is that of the decoded file, which shows that the contents were read.
  EXPECT_EQ(package->GetItem("atlas")->texture->width(), 128);
  EXPECT_EQ(Engine::Catalog::loadedAssetCount(), 0u) << "nothing from the catalogue";
}

}  // namespace


