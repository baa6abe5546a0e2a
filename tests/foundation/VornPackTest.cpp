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

TEST_F(VornPack, CataloguesAndBundlesAreCopiedAndReadBack) {
  const std::string src = (root / "src").string();
  std::filesystem::create_directories(src);
  std::filesystem::copy(std::string(VORN_TEST_FIXTURES) + "/catalog", src + "/assetbundle",
                        std::filesystem::copy_options::recursive);
  // The fixture catalogue lists assets that are broken on purpose; a content catalogue
  // keeps only those that read.
  Put(src + "/assetbundle/catalog.json", R"({
    "bundles": [ { "name": "main", "file": "bundles/main.json" }, { "name": "ui", "file": "bundles/ui/ui.json" },
                 { "name": "levels", "file": "bundles/levels.json" } ],
    "assets": [ { "address": "Cube", "type": "GameObject", "bundle": "main" },
                { "address": "Main_wux", "type": "TextAsset", "bundle": "ui" },
                { "address": "Arena", "type": "Scene", "bundle": "levels" } ] })");
  ASSERT_EQ(RunTool("content " + src + " " + packaged), 0);
  EXPECT_EQ(FileUtils::Ins().getString("assetbundle/bundles/ui/Main_wux.bytes"), "package bytes\n");
  EXPECT_EQ(Read(packaged + "/assetbundle/bundles/levels.json"), Read(src + "/assetbundle/bundles/levels.json"));

  struct Case {
    const char* catalogue;
  } refused[] = {
      {R"({"bundles": [{"name": "gone", "file": "bundles/missing.json"}],
           "assets": [{"address": "Lost", "type": "GameObject", "bundle": "gone"}]})"},
      {R"({"bundles": [{"name": "main", "file": "bundles/main.json"}],
           "assets": [{"address": "Ghost", "type": "GameObject", "bundle": "main"}]})"},
      {R"({"bundles": [{"name": "levels", "file": "bundles/levels.json"}],
           "assets": [{"address": "Floor", "type": "Scene", "bundle": "levels"}]})"},
      {R"({"bundles": [{"name": "main", "file": "bundles/main.json"}],
           "assets": [{"address": "Cube", "type": "GameObject", "bundle": "main"},
                      {"address": "Cube", "type": "GameObject", "bundle": "main"}]})"},
      {"{ not json"},
  };
  for (const auto& c : refused) {
    Put(src + "/assetbundle/catalog.json", c.catalogue);
    EXPECT_EQ(RunTool("content " + src + " " + writable + "/out"), 1) << c.catalogue;
  }
}

TEST_F(VornPack, LargeFilesPassThroughTheCipherInPiecesAndFailuresLeaveTargetsAlone) {
  // Over three pieces of the tool's size, and not a whole number of blocks.
  std::string plain((3u << 20) + 5, '\0');
  for (std::size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<char>((i * 2654435761u) >> 13);
  const std::string in = writable + "/big.txt", cipher = writable + "/big.bin", back = writable + "/back.txt";
  Put(in, plain);
  ASSERT_EQ(RunTool("encrypt " + in + " " + cipher), 0);
  Encrypt host;
  const auto expected = host.AESEncrypt(ToBytes(plain));
  ASSERT_TRUE(expected);
  EXPECT_EQ(ToBytes(Read(cipher)), *expected) << "the same bytes as one call over the whole file";
  ASSERT_EQ(RunTool("decrypt " + cipher + " " + back), 0);
  EXPECT_TRUE(Read(back) == plain);

  // Damaged at the end (the padding check fails after every piece was read) and cut short
  // (not whole blocks): exit 1, the existing target as it was, no partial file beside it.
  Put(back, "kept");
  std::string damaged = Read(cipher);
  damaged.back() ^= 0x5A;
  Put(writable + "/damaged.bin", damaged);
  Put(writable + "/cut.bin", Read(cipher).substr(0, (2u << 20) + 7));
  for (const char* name : {"/damaged.bin", "/cut.bin", "/missing.bin"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(RunTool("decrypt " + writable + name + " " + back), 1);
    EXPECT_EQ(Read(back), "kept");
  }
  for (const auto& entry : std::filesystem::directory_iterator(writable))
    EXPECT_EQ(entry.path().filename().string().find(".part"), std::string::npos) << entry.path();

  // A file decrypted onto itself.
  ASSERT_EQ(RunTool("decrypt " + cipher + " " + cipher), 0);
  EXPECT_TRUE(Read(cipher) == plain);
}
