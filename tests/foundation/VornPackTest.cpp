// The packaging tool against the host's own readers.
#include <cstdlib>

#include "foundation/ContentFixture.h"
#include "foundation/Encrypt.h"

namespace {

const std::string kTool = std::string(VORN_BINARY_DIR) + "/bin/vorn-pack";

int RunTool(const std::string& args) {
  int status = std::system((kTool + " " + args + " >/dev/null 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

class VornPack : public ContentFixture {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(kTool)) GTEST_SKIP() << "vorn-pack is not built";
    ContentFixture::SetUp();
  }
};

TEST_F(VornPack, ContentFolderIsWhatTheHostReads) {
  std::string src = (root / "src").string();
  Put(src + "/game.json", R"({"Channel":"Dev"})");
  Put(src + "/scripts/main.js", "export function init() {}");
  Put(src + "/scripts/ui/login.js", "login");
  Put(src + "/scripts/notes.txt", "notes");
  Put(src + "/language/update.json", "{}");
  ASSERT_EQ(RunTool("content " + src + " " + packaged), 0);

  Encrypt cipher;
  auto& files = FileUtils::Ins();
  EXPECT_EQ(cipher.AESDecrypt(files.getBytes("game.config")), ToBytes(R"({"Channel":"Dev"})"));
  EXPECT_EQ(cipher.AESDecrypt(files.getBytes("release/main.dat")), ToBytes("export function init() {}"));
  EXPECT_EQ(cipher.AESDecrypt(files.getBytes("release/ui/login.dat")), ToBytes("login"));
  EXPECT_EQ(files.getString("scripts/notes.txt"), "notes");
  EXPECT_EQ(files.getString("language/update.json"), "{}");
  EXPECT_FALSE(files.isFileExist("game.json"));
}

TEST_F(VornPack, SingleFilesRoundTripAndBadInputFails) {
  Put(writable + "/plain.txt", "some payload");
  EXPECT_EQ(RunTool("encrypt " + writable + "/plain.txt " + writable + "/c.bin"), 0);
  EXPECT_EQ(RunTool("decrypt " + writable + "/c.bin " + writable + "/back.txt"), 0);
  EXPECT_EQ(Read(writable + "/back.txt"), "some payload");
  EXPECT_EQ(RunTool("decrypt " + writable + "/plain.txt " + writable + "/x.txt"), 1);
  EXPECT_FALSE(std::filesystem::exists(writable + "/x.txt"));
  Put(writable + "/src/game.json", "[not json");
  EXPECT_EQ(RunTool("content " + writable + "/src " + writable + "/out"), 1);
  EXPECT_EQ(RunTool("frobnicate a b"), 2);
}
