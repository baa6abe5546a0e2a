/*
 * Checks how interface packages are registered from description bytes, how their pictures are
 * loaded through a function the caller supplies, and when those pictures are let go. The fixture
 * turns one shared description into bytes and registers it. Creating a panel or asking for an
 * item's asset then makes the toolkit call the loader, which notes the call and fills the item's
 * texture. Loaders on several panels share that texture and count as its users. The package
 * registry and the release events are static, so tests have to clear what they put there. The last
 * test works on textures alone, without a package.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UIComponent.h"
#include "engine/ui/UILoader.h"
#include "engine/ui/UIPackage.h"
#include "engine/ui/UITexture.h"

using namespace Engine::UI;

namespace {

// The items differ in what they leave out: the atlas names a file but no extension and gets
// ".png", while the icon has an extension but no file and is stored under its own name. The panel
// gives no kind, and its loader points at the atlas, so creating a panel is enough to load a
// picture.
const std::string kDescription = R"({
  "name": "Shop",
  "items": {
    "atlas": {"kind": "texture", "file": "atlas0", "size": [256, 128]},
    "icon": {"kind": "texture", "ext": ".jpg", "size": [64, 64]},
    "Panel": {"children": [{"name": "pic", "kind": "loader", "src": "ui://Shop/atlas"}, {"name": "caption", "kind": "text"}]}
  }
})";

struct LoaderCall {
  std::string fileName, extension;
  std::type_index type;
  std::string item;
};

std::shared_ptr<Engine::Texture2D> Picture(int w, int h) { return std::make_shared<Engine::Texture2D>(w, h); }

class UIPackageTest : public ::testing::Test {
 protected:
  std::shared_ptr<UIPackage> Add(UIPackage::LoadResource loader) {
    std::vector<std::uint8_t> bytes(kDescription.begin(), kDescription.end());
    auto package = UIPackage::AddPackage(bytes, "shop", std::move(loader));
    // The toolkit keeps its own copy of the description.
    std::fill(bytes.begin(), bytes.end(), 0);
    return package;
  }
  // A loader that fills the item with a picture of twice its size and records its calls.
  UIPackage::LoadResource Recording() {
    // The returned function refers to the fixture's list of calls, so a package that holds it must
    // be gone before the fixture is.
    return [this](const std::string& file, const std::string& ext, std::type_index type,
                  const std::shared_ptr<UIPackageItem>& item) {
      calls.push_back({file, ext, type, item->name});
      // An existing texture object is kept and refilled, so those already holding it see the new
      // picture after an unload.
      if (!item->texture) item->texture = std::make_shared<UITexture>(item->width, item->height);
      // The double size tells a loaded picture from the declared one: the atlas is 256 wide in the
      // description and 512 once loaded.
      item->texture->Reload(Picture(item->width * 2, item->height * 2), nullptr);
    };
  }
  void TearDown() override {
    // Packages go first, while the engine is still up, and with them the loaders that point into
    // this fixture.
    UIPackage::RemoveAllPackages();
    Engine::Reset();
  }
  std::vector<LoaderCall> calls;
};

TEST_F(UIPackageTest, RegistersFromBytesWithPrefixedPictureItems) {
  auto package = Add(nullptr);
  ASSERT_NE(package, nullptr);
  EXPECT_EQ(package->name(), "Shop");
  EXPECT_EQ(package->assetNamePrefix(), "shop");
  EXPECT_EQ(UIPackage::GetByName("Shop"), package);

  struct Expect {
    const char* item;
    const char* file;
    const char* extension;
    int width, height;
  } expected[] = {{"atlas", "shop_atlas0", ".png", 256, 128}, {"icon", "shop_icon", ".jpg", 64, 64}};
  for (const auto& e : expected) {
    auto item = package->GetItem(e.item);
    ASSERT_NE(item, nullptr) << e.item;
    EXPECT_TRUE(item->isTexture());
    EXPECT_EQ(item->file, e.file);
    EXPECT_EQ(item->extension, e.extension);
    EXPECT_EQ(item->width, e.width);
    EXPECT_EQ(item->height, e.height);
    EXPECT_EQ(item->texture, nullptr) << "pictures load on first use";
  }
  // A wrong kind or an unknown item gives null here and does not throw, so callers have to check.
  EXPECT_EQ(UIPackage::CreateObjectFromURL("ui://Shop/atlas"), nullptr) << "a picture is not an object";
  EXPECT_EQ(UIPackage::GetItemByURL("ui://Shop/icon"), package->GetItem("icon"));
  EXPECT_EQ(UIPackage::GetItemByURL("ui://Shop/none"), nullptr);

  // Without a loader a picture is an empty texture object of its item's size.
  auto texture = package->GetItemAsset(package->GetItem("icon"));
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->nativeTexture(), nullptr);
  EXPECT_EQ(texture->width(), 64);
  // A component item has no asset of its own to hand out.
  EXPECT_EQ(package->GetItemAsset(package->GetItem("Panel")), nullptr);
}

TEST_F(UIPackageTest, LoadersAskOnceAndCountTheirUsersUntilTheLastLetsGo) {
  Add(Recording());
  auto first = std::dynamic_pointer_cast<UIComponent>(UIPackage::CreateObject("Shop", "Panel"));
  auto second = std::dynamic_pointer_cast<UIComponent>(UIPackage::CreateObject("Shop", "Panel"));
  // The second panel finds the picture already loaded, so two panels lead to one call of the
  // loader.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].fileName, "shop_atlas0");
  EXPECT_EQ(calls[0].extension, ".png");
  EXPECT_EQ(calls[0].type, std::type_index(typeid(Engine::Texture2D)));
  EXPECT_EQ(calls[0].item, "atlas");

  auto pic = first->GetChildAs<UILoader>("pic");
  auto texture = pic->image();
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture, second->GetChildAs<UILoader>("pic")->image());
  // One user for the loader in each of the two panels.
  EXPECT_EQ(texture->refCount(), 2);
  EXPECT_EQ(texture->width(), 512);

  int released = 0;
  texture->onRelease.Add([&](UITexture& t) {
    EXPECT_EQ(&t, texture.get());
    ++released;
  });
  first->Dispose();
  EXPECT_EQ(released, 0);
  second->Dispose();
  EXPECT_EQ(released, 1);
  EXPECT_EQ(texture->refCount(), 0);
  // Disposing twice must not count as a second user leaving. The extra release below then meets a
  // count of 0, which stays at 0 and raises no further event.
  second->Dispose();
  texture->ReleaseRef();
  EXPECT_EQ(released, 1) << "no release below 0";

  // Pointing at another address lets go of the previous picture; the same one is kept.
  auto third = std::dynamic_pointer_cast<UIComponent>(UIPackage::CreateObject("Shop", "Panel"));
  auto loader = third->GetChildAs<UILoader>("pic");
  // Setting the address already in use neither releases nor reloads, so the third panel remains
  // the single user.
  loader->SetURL("ui://Shop/atlas");
  EXPECT_EQ(texture->refCount(), 1);
  loader->SetURL("ui://Shop/icon");
  // The count fell to 0 for the second time, once after the first two panels and once now, and the
  // event fires each time.
  EXPECT_EQ(released, 2);
  EXPECT_EQ(loader->image(), UIPackage::GetByName("Shop")->GetItem("icon")->texture);
  // One call for the atlas and one for the icon. The third panel caused none, because a release by
  // the last user leaves the picture loaded.
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(UIPackageTest, AnUnloadedPictureIsLoadedAgainWhenNeeded) {
  auto package = Add(Recording());
  auto item = package->GetItem("atlas");
  auto texture = package->GetItemAsset(item);
  texture->Unload();
  EXPECT_EQ(texture->nativeTexture(), nullptr);
  EXPECT_EQ(package->GetItemAsset(item), texture) << "the texture object stays";
  EXPECT_EQ(calls.size(), 2u);
  EXPECT_NE(texture->nativeTexture(), nullptr);

  // While its loader runs a picture is not asked for again.
  texture->Unload();
  // Setting the flag by hand plays the part of a loader that delivers later: there is no picture
  // yet, and still no new request may go out.
  texture->loading = true;
  package->GetItemAsset(item);
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(UIPackageTest, AFailingLoaderLeavesAnEmptyPictureAndIsLogged) {
  Engine::LogCapture log;
  auto package = Add([](const std::string&, const std::string&, std::type_index, const std::shared_ptr<UIPackageItem>& item) {
    item->texture = std::make_shared<UITexture>(item->width, item->height);
    // The loader fails with the flag still set. The toolkit has to clear it, since a picture
    // marked as loading is not asked for again.
    item->texture->loading = true;
    throw std::runtime_error("no such bundle");
  });
  // The exception stays inside the toolkit: the panel is still created, and its loader holds a
  // texture without a picture.
  auto panel = std::dynamic_pointer_cast<UIComponent>(UIPackage::CreateObject("Shop", "Panel"));
  ASSERT_NE(panel, nullptr);
  auto texture = panel->GetChildAs<UILoader>("pic")->image();
  ASSERT_NE(texture, nullptr);
  EXPECT_FALSE(texture->loading);
  EXPECT_EQ(texture->nativeTexture(), nullptr);
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "no such bundle"));
}

TEST_F(UIPackageTest, RemovingAPackageReleasesItsLoadedPictures) {
  auto package = Add(Recording());
  package->GetItemAsset(package->GetItem("atlas"));
  std::vector<std::string> released;
  // The event belongs to no single package and the handler refers to a local list, so the token is
  // kept to take the handler out at the end.
  const int token = UIPackage::onReleaseResource().Add(
      [&](const std::shared_ptr<UIPackageItem>& item) { released.push_back(item->name); });

  // Registering the same name again replaces the package, releasing the old one's pictures.
  Add(Recording());
  // The icon is not reported, because it was never loaded and so has nothing to release.
  EXPECT_EQ(released, (std::vector<std::string>{"atlas"}));
  released.clear();
  UIPackage::RemovePackage("Shop");
  EXPECT_TRUE(released.empty()) << "the new package had loaded nothing";
  EXPECT_FALSE(UIPackage::HasPackage("Shop"));
  UIPackage::onReleaseResource().Remove(token);
}

TEST_F(UIPackageTest, DamagedDescriptionBytesAreRefusedAndKeepThePackageBefore) {
  auto before = Add(nullptr);
  // Three kinds of damage: text that breaks off, a size that is a number instead of a pair, and an
  // empty package name.
  for (std::string text : {std::string("{"), std::string(R"({"name": "Shop", "items": {"a": {"kind": "texture", "size": 3}}})"),
                           std::string(R"({"name": "", "items": {}})")}) {
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    EXPECT_THROW(UIPackage::AddPackage(bytes, "shop", nullptr), std::invalid_argument) << text;
  }
  // The second text carries the name of the registered package, so a description must be checked
  // in full before it replaces anything.
  EXPECT_EQ(UIPackage::GetByName("Shop"), before);
}

TEST(UITextureTest, UnloadAndReloadHandTheirTexturesToTheRightPlace) {
  // Plain pointers are enough for comparing, since the three pictures are held by the test until
  // its end.
  std::vector<const Engine::Texture*> custom;
  const int token = UITexture::onCustomDestroy().Add([&](const UITexture::NativeTexture& t) { custom.push_back(t.get()); });
  auto main = Picture(4, 4), alpha = Picture(4, 4), other = Picture(8, 8);

  struct Case {
    const char* what;
    DestroyMethod method;
    bool destroyResources;
    std::vector<const Engine::Texture*> expected;
  } cases[] = {
      {"custom", DestroyMethod::Custom, true, {main.get(), alpha.get()}},
      {"custom, resources kept", DestroyMethod::Custom, false, {}},
      {"destroyed by the toolkit", DestroyMethod::Destroy, true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    custom.clear();
    UITexture texture(2, 2);
    texture.destroyMethod = c.method;
    texture.Reload(main, alpha);
    EXPECT_EQ(texture.width(), 4);
    texture.Unload(c.destroyResources);
    EXPECT_EQ(texture.nativeTexture(), nullptr);
    EXPECT_EQ(texture.alphaTexture(), nullptr);
    // Without a picture the texture falls back to the size it was made with, 2, from the 4 of the
    // loaded one.
    EXPECT_EQ(texture.width(), 2);
    EXPECT_EQ(custom, c.expected);
  }

  // A reload lets go of what it does not take again.
  custom.clear();
  UITexture texture(2, 2);
  texture.destroyMethod = DestroyMethod::Custom;
  texture.Reload(main, alpha);
  // The alpha picture is passed in again and stays in use, so only the main one is handed over for
  // destruction.
  texture.Reload(other, alpha);
  EXPECT_EQ(custom, (std::vector<const Engine::Texture*>{main.get()}));
  EXPECT_EQ(texture.nativeTexture(), other);
  UITexture::onCustomDestroy().Remove(token);
}

}  // namespace
