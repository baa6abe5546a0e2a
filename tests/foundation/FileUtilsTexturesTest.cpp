/*
 * Takes pictures and asset bundles through FileUtils, from a file in the writable or packaged
 * folder to the decoded object. Names resolve through the search folders as for other files, and
 * one that cannot be found or decoded gives a null picture or bundle. An asynchronous bundle load
 * returns a request first, which an engine step or a call to Finish completes. The fixture
 * captures the log so that tests can check what a failure reports.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "ContentFixture.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/render/AssetBundle.h"
#include "engine/render/Texture2D.h"

namespace {
using Engine::Color32;

class FileUtilsTexturesTest : public ContentFixture {
 protected:
  static std::vector<Color32> Pixels() {
    // Six colours for a picture of 3 by 2. The last has alpha 4, so the round trip also shows that
    // colours under a low alpha are kept exactly.
    return {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {9, 8, 7, 255}, {250, 250, 250, 255}, {1, 2, 3, 4}};
  }
  FileUtils& F() { return FileUtils::Ins(); }
  // As a fixture member it exists before SetUp runs, so it also holds lines logged before a test's
  // own steps; a test that counts lines clears it first.
  Engine::LogCapture log;
};

TEST_F(FileUtilsTexturesTest, WrittenPngReadsBackThroughTheSearchFolders) {
  // The "shots" folder does not exist yet; the write creates it.
  auto made = F().writeTexture2D(writable + "/shots/a.png", 3, 2, Pixels());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->width(), 3);
  EXPECT_EQ(made->applyCount(), 1);
  auto read = F().getTexture2D(writable + "/shots/a.png");
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->width(), 3);
  EXPECT_EQ(read->height(), 2);
  EXPECT_EQ(read->mipmapCount(), 1);
  EXPECT_EQ(read->GetPixels32(), Pixels());

  // A packaged picture is found by its name.
  Put(packaged + "/wux/bg.png", Read(writable + "/shots/a.png"));
  auto packagedPicture = F().getTexture2D("wux/bg.png");
  ASSERT_NE(packagedPicture, nullptr);
  EXPECT_EQ(packagedPicture->GetPixels32(), Pixels());
}

TEST_F(FileUtilsTexturesTest, TheExtensionChoosesTheEncodingExactly) {
  Engine::Texture2D tx(8, 8);
  ASSERT_TRUE(F().writeTexture2D(writable + "/b.jpg", &tx));
  std::string jpg = Read(writable + "/b.jpg");
  ASSERT_GE(jpg.size(), 2u);
  // A JPEG file starts with the bytes FF D8; a PNG file carries the letters PNG in its second to
  // fourth byte.
  EXPECT_EQ(static_cast<unsigned char>(jpg[0]), 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(jpg[1]), 0xD8);
  ASSERT_TRUE(F().writeTexture2D(writable + "/b.png", &tx));
  EXPECT_EQ(Read(writable + "/b.png").substr(1, 3), "PNG");

  // Only ".jpg" and ".png" in lower case are accepted. Other endings throw before a file is
  // created, as the check after the catch shows.
  for (const char* name : {"/c.JPG", "/c.PNG", "/c.jpeg", "/c.bmp", "/c"}) {
    try {
      F().writeTexture2D(writable + name, &tx);
      ADD_FAILURE() << name << " was written";
    } catch (const std::exception& e) {
      EXPECT_STREQ(e.what(), "saving path is not jpg|png.");
    }
    EXPECT_FALSE(std::filesystem::exists(writable + name));
  }
  EXPECT_THROW(F().writeTexture2D(writable + "/d.png", 2, 2, Pixels()), std::invalid_argument);  // 6 colours for 4
}

TEST_F(FileUtilsTexturesTest, MissingOrDamagedPicturesGiveNull) {
  EXPECT_EQ(F().getTexture2D("wux/none.png"), nullptr);
  // This file is found but cannot be decoded, which gives null and an error line instead of an
  // exception.
  Put(packaged + "/wux/bad.png", "not a picture");
  EXPECT_EQ(F().getTexture2D("wux/bad.png"), nullptr);
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "is no PNG or JPEG picture"));
}

TEST_F(FileUtilsTexturesTest, BundlesFromThePackageAnOverrideOrNowhere) {
  // A bundle is read as a JSON object with an "assets" list, so tests can write one by hand.
  const char* bundle = R"({"assets": [{"name": "Cube", "type": "GameObject", "object": {}}]})";
  Put(packaged + "/android/Main.bundle", bundle);
  auto packagedBundle = F().getAssetBundle("android", "Main.bundle");
  ASSERT_NE(packagedBundle, nullptr);
  EXPECT_EQ(packagedBundle->path(), packaged + "/android/Main.bundle");
  EXPECT_EQ(packagedBundle->GetAllAssetNames(), std::vector<std::string>{"Cube"});
  EXPECT_EQ(packagedBundle->TypeOf("Cube"), "GameObject");
  // The bundle's name is its file name without the extension.
  EXPECT_EQ(packagedBundle->name(), "Main");
  // The in-package form of a name found only as given reads the same file.
  auto inPackage = Engine::AssetBundle::LoadFromFile(Engine::Application::applicationPackagePath() + "!assets/android/Main.bundle");
  EXPECT_EQ(inPackage->GetAllAssetNames(), std::vector<std::string>{"Cube"});

  F().addSearchPath(writable + "/update/1.0.1", true);
  Put(writable + "/update/1.0.1/android/Main.bundle", R"({"assets": []})");
  // The packaged path of Main.bundle was remembered by the load above. Dropping it makes the next
  // lookup walk the folders again, now with the update folder in front.
  F().ClearCache();
  auto overridden = F().getAssetBundle("android", "Main.bundle");
  ASSERT_NE(overridden, nullptr);
  EXPECT_EQ(overridden->path(), writable + "/update/1.0.1/android/Main.bundle");
  EXPECT_TRUE(overridden->GetAllAssetNames().empty());

  log.Clear();
  EXPECT_EQ(F().getAssetBundle("android", "Gone.bundle"), nullptr);
  auto lines = log.Messages();
  // A miss logs two lines: the bundle name without its folder, then the number of search folders
  // as text.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Path not find-->Gone.bundle");
  EXPECT_EQ(lines[1], std::to_string(F().getSearchPaths().size()));

  log.Clear();
  Put(packaged + "/android/Broken.bundle", "{ garbled");
  EXPECT_EQ(F().getAssetBundle("android", "Broken.bundle"), nullptr);
  // A bundle that is found but cannot be parsed logs a single line with its name, without the pair
  // written for a miss.
  ASSERT_EQ(log.Messages().size(), 1u);
  EXPECT_NE(log.Messages()[0].find("-->Broken.bundle"), std::string::npos) << log.Messages()[0];
}

TEST_F(FileUtilsTexturesTest, AsyncBundleLoadsLowerCaseThePathAndFinishInTheFrame) {
  // The engine loop is shared by the whole process, so it is reset here and at the end to keep
  // this test's requests apart from other tests.
  Engine::Reset();
  Put(packaged + "/Android/ui.bundle", R"({"assets": [{"name": "Main_wux", "type": "TextAsset", "text": "x"}]})");
  // A missing bundle gives null at once, not a request that fails later, so callers must check
  // before using the result.
  EXPECT_EQ(F().getAssetBundleFromFileAsync("Android", "Missing.bundle"), nullptr);
  // The bundle name is lower-cased before the lookup: "Android" with "UI.bundle" is searched as
  // "Android/ui.bundle", the file written above.
  auto request = F().getAssetBundleFromFileAsync("Android", "UI.bundle");  // the root keeps its case
  ASSERT_NE(request, nullptr);
  EXPECT_FALSE(request->isDone());
  int calls = 0;
  // Registered while the request is still open, so the callback runs within the step below, and
  // just once.
  request->completed([&](Engine::AssetBundleCreateRequest& r) {
    ++calls;
    EXPECT_NE(r.assetBundle(), nullptr);
  });
  Engine::step(0.02f);
  EXPECT_TRUE(request->isDone());
  EXPECT_EQ(calls, 1);
  ASSERT_NE(request->assetBundle(), nullptr);
  EXPECT_TRUE(request->assetBundle()->Contains("Main_wux"));
  EXPECT_EQ(F().getAssetBundle("Android", "UI.bundle"), nullptr);  // the synchronous form keeps the case

  Put(packaged + "/Android/bad.bundle", "[1, 2]");
  // The file exists, so there is a request, although its content is a JSON array and not an
  // object.
  auto bad = F().getAssetBundleFromFileAsync("Android", "bad.bundle");
  ASSERT_NE(bad, nullptr);
  // Finish completes the request without an engine step. A failed load also counts as done, so
  // callers must look at the bundle or the error text as well as isDone.
  bad->Finish();
  EXPECT_TRUE(bad->isDone());
  EXPECT_EQ(bad->assetBundle(), nullptr);
  EXPECT_NE(bad->error().find("not a bundle"), std::string::npos);
  Engine::Reset();
}

}  // namespace
