// The script surface of the saved settings.
#include <filesystem>

#include "engine/js/MemoryLoader.h"
#include "engine/js/ScriptEnvironment.h"
#include "foundation/ContentFixture.h"
#include "assets/Storage.h"

class StorageBinding : public ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    // Set before Load, because the test expects the loaded settings to name this language.
    Engine::Application::SetSystemLanguage(Engine::SystemLanguage::English);
    Storage::Load();
    env = std::make_unique<JS::ScriptEnvironment>(std::make_shared<JS::MemoryLoader>());
  }
  void TearDown() override {
    env.reset();
    ContentFixture::TearDown();
  }
  template <class T>
  T Eval(const std::string& code) {
    return env->Eval<T>(code, "test");
  }
  std::unique_ptr<JS::ScriptEnvironment> env;
};

TEST_F(StorageBinding, FieldsSaveLoadAndSearchFolders) {
  EXPECT_TRUE(Eval<bool>("host.Storage.Ins === host.Storage.Ins"));
  EXPECT_EQ(Eval<std::string>("const s = host.Storage.Ins; s.language"), "English");
  // s was declared by the previous Eval and is still in scope. Mode 1 is Dev on the native side.
  EXPECT_EQ(Eval<int>("s.mode = 1; s.musicOn = 1; s.SearchPaths = ['1.0.1']; host.Storage.Save(); s.mode"), 1);
  EXPECT_EQ(Storage::Ins()->mode, Storage::Mode::Dev);
  EXPECT_TRUE(std::filesystem::exists(writable + "/data.bin"));
  // Read through Ins again and not through s, so the check does not depend on Load keeping the
  // same object.
  EXPECT_EQ(Eval<std::string>("host.Storage.Load(); host.Storage.Ins.SearchPaths.get_Item(0)"), "1.0.1");
  EXPECT_FALSE(Eval<bool>("new host.Storage() === host.Storage.Ins"));
  EXPECT_EQ(Eval<int>("new host.Storage().mode"), 0);

  // The folder has to exist before InitSearchPath looks for it; its path then comes first in the
  // list, with a closing slash.
  std::filesystem::create_directories(writable + "/update/1.0.1");
  Eval<int>("host.Storage.Ins.InitSearchPath(); 0");
  EXPECT_EQ(FileUtils::Ins().getSearchPaths().front(), writable + "/update/1.0.1/");
}
