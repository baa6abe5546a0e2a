/*
 * Writes and reads pictures and opens bundles through script text, checking the numbers, text or
 * errors that come back. Names such as f and t are declared in one Eval and used by later ones, so
 * the statements act as one running script and their order matters.
 */
#include "ScriptEval.h"
// The file service's texture and bundle members from the script side.
#include "foundation/ContentFixture.h"

namespace {
class FileUtilsTexturesBinding : public ContentFixture, public ScriptEval {
 protected:
  void TearDown() override {
    env.reset();
    ContentFixture::TearDown();
  }
};

TEST_F(FileUtilsTexturesBinding, ScriptsWriteAndReadPicturesAndOpenBundles) {
  const std::string shot = writable + "/shot.png";
  EXPECT_EQ(Eval<int>("new host.Engine.Color32(1, 2, 3, 300).a"), 255);
  EXPECT_EQ(ErrorOf("host.FileUtils.Ins.writeTexture2D('" + shot + "', 1, 1, [new host.Engine.Color32(1, 2, 3, 4)])"), "");
  // Two pixels in one row give 2 * 10 + 1 = 21, and t stays available to the statements below.
  EXPECT_EQ(Eval<int>("const f = host.FileUtils.Ins;"
                      "const red = new host.Engine.Color32(255, 0, 0, 255);"
                      "const t = f.writeTexture2D('" + shot + "', 2, 1, [red, red]);"
                      "t.width * 10 + t.height"),
            21);
  EXPECT_EQ(ErrorOf("f.writeTexture2D('" + writable + "/copy.jpg', t)"), "");
  // The 1 by 1 picture was written to this path first, so a width of 2 shows the second write
  // replaced it.
  EXPECT_EQ(Eval<int>("f.getTexture2D('" + shot + "').width"), 2);
  EXPECT_TRUE(Eval<bool>("f.getTexture2D('missing.png') === null"));
  // The ending is matched by case: .jpg passed above, .JPG is refused.
  EXPECT_NE(ErrorOf("f.writeTexture2D('" + writable + "/x.JPG', t)").find("saving path is not jpg|png."), std::string::npos);

  Put(packaged + "/android/ui.bundle", R"({"assets": [{"name": "Main_wux", "type": "TextAsset", "text": "x"}]})");
  EXPECT_EQ(Eval<std::string>("f.getAssetBundle('android', 'ui.bundle').GetAllAssetNames().get_Item(0)"), "Main_wux");
  EXPECT_TRUE(Eval<bool>("f.getAssetBundle('android', 'none.bundle') === null"));
  EXPECT_FALSE(Eval<bool>("f.getAssetBundleFromFileAsync('android', 'UI.bundle').isDone"));
}
}  // namespace
