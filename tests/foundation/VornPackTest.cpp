// The packaging tool against the host's own readers.
#include <cstdlib>
#include <sstream>

#include "assets/Project.h"
#include "foundation/ContentFixture.h"
#include "foundation/Encrypt.h"

namespace {

const std::string kTool = std::string(VORN_BINARY_DIR) + "/bin/vorn-pack";

// Runs the tool through the shell and gives its exit code, or -1 if it did not exit normally. The
// arguments are pasted in as they are, so a path with spaces must arrive already quoted.
int RunTool(const std::string& args) {
  int status = std::system((kTool + " " + args + " >/dev/null 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct ToolRun {
  int code;
  std::string output;
};

// Like RunTool, but keeps what the tool printed. Standard error is redirected after standard
// output so that both end up in the log, which each run overwrites.
ToolRun Tool(const std::string& args, const std::string& log) {
  int status = std::system((kTool + " " + args + " > " + log + " 2>&1").c_str());
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

}  // namespace

class VornPack : public ContentFixture {
 protected:
  void SetUp() override {
    // The skip returns from SetUp at once, so neither the base set-up nor the test body runs
    // without the tool.
    if (!std::filesystem::exists(kTool)) GTEST_SKIP() << "vorn-pack is not built";
    ContentFixture::SetUp();
  }
};

// Three routes through the pack are checked: game.json becomes the encrypted game.config, scripts
// ending in .js become encrypted .dat files under "release" with their subfolders kept, and other
// files are copied unencrypted to the same relative path.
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
  // Decrypting with the host's own class ties the tool's key and format to the host's: a change on
  // one side alone fails here.
  EXPECT_EQ(cipher.AESDecrypt(files.getBytes("game.config")), ToBytes(R"({"Channel":"Dev"})"));
  EXPECT_EQ(cipher.AESDecrypt(files.getBytes("release/main.dat")), ToBytes("export function init() {}"));
  EXPECT_EQ(cipher.AESDecrypt(files.getBytes("release/ui/login.dat")), ToBytes("login"));
  EXPECT_EQ(files.getString("scripts/notes.txt"), "notes");
  EXPECT_EQ(files.getString("language/update.json"), "{}");
  // The readable settings must not be shipped beside their encrypted form.
  EXPECT_FALSE(files.isFileExist("game.json"));
}

// The exit codes are a contract: 0 for success, 1 for input that cannot be processed and 2 for a
// wrong command line.
TEST_F(VornPack, SingleFilesRoundTripAndBadInputFails) {
  Put(writable + "/plain.txt", "some payload");
  EXPECT_EQ(RunTool("encrypt " + writable + "/plain.txt " + writable + "/c.bin"), 0);
  EXPECT_EQ(RunTool("decrypt " + writable + "/c.bin " + writable + "/back.txt"), 0);
  EXPECT_EQ(Read(writable + "/back.txt"), "some payload");
  // The plain text is 12 bytes long, not a whole number of 16-byte AES blocks, so it cannot be
  // cipher text. The failure must not leave an output file behind.
  EXPECT_EQ(RunTool("decrypt " + writable + "/plain.txt " + writable + "/x.txt"), 1);
  EXPECT_FALSE(std::filesystem::exists(writable + "/x.txt"));
  Put(writable + "/src/game.json", "[not json");
  EXPECT_EQ(RunTool("content " + writable + "/src " + writable + "/out"), 1);
  EXPECT_EQ(RunTool("frobnicate a b"), 2);
}

TEST_F(VornPack, CataloguesAndBundlesAreCopiedAndReadBack) {
  const std::string src = (root / "src").string();
  Put(src + "/game.json", "{}");
  // The copy comes after game.json, whose writing creates the source folder, and before the
  // catalogue is written. In the other order the copy would meet an existing catalog.json and
  // throw, as it has no overwrite option.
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
  // Bundle files must arrive byte for byte, in contrast to scripts and settings.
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
  // Each catalogue replaces the previous one in a source that packed successfully above, so exit
  // code 1 can be put down to the catalogue. One of them lists "Cube" with the same type twice,
  // which is refused although each line alone would pass.
  for (const auto& c : refused) {
    Put(src + "/assetbundle/catalog.json", c.catalogue);
    EXPECT_EQ(RunTool("content " + src + " " + writable + "/out"), 1) << c.catalogue;
  }
}

TEST_F(VornPack, LargeFilesPassThroughTheCipherInPiecesAndFailuresLeaveTargetsAlone) {
  // Over three pieces of the tool's size, and not a whole number of blocks.
  std::string plain((3u << 20) + 5, '\0');
  // Varied bytes make a lost, repeated or swapped piece visible, which a uniform filling would
  // hide. The size is 3,145,733 bytes, 5 more than a multiple of 16, so the last block needs
  // padding.
  for (std::size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<char>((i * 2654435761u) >> 13);
  const std::string in = writable + "/big.txt", cipher = writable + "/big.bin", back = writable + "/back.txt";
  Put(in, plain);
  ASSERT_EQ(RunTool("encrypt " + in + " " + cipher), 0);
  Encrypt host;
  const auto expected = host.AESEncrypt(ToBytes(plain));
  ASSERT_TRUE(expected);
  // Chaining and padding have to carry across the pieces: restarting the cipher at each piece
  // would still round-trip with a matching decrypt but would differ from the host's result.
  EXPECT_EQ(ToBytes(Read(cipher)), *expected) << "the same bytes as one call over the whole file";
  ASSERT_EQ(RunTool("decrypt " + cipher + " " + back), 0);
  // Comparing inside EXPECT_TRUE keeps a failure from printing megabytes of text, as EXPECT_EQ
  // would.
  EXPECT_TRUE(Read(back) == plain);

  // Damaged at the end (the padding check fails after every piece was read) and cut short
  // (not whole blocks): exit 1, the existing target as it was, no partial file beside it.
  Put(back, "kept");
  std::string damaged = Read(cipher);
  // An exclusive or with a non-zero value is certain to change the byte.
  damaged.back() ^= 0x5A;
  Put(writable + "/damaged.bin", damaged);
  // The cut leaves 2,097,159 bytes, 7 past a block border, so two full pieces can be read before
  // the length proves wrong.
  Put(writable + "/cut.bin", Read(cipher).substr(0, (2u << 20) + 7));
  // The absent input belongs here too: failing to open the source must not truncate the target.
  for (const char* name : {"/damaged.bin", "/cut.bin", "/missing.bin"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(RunTool("decrypt " + writable + name + " " + back), 1);
    EXPECT_EQ(Read(back), "kept");
  }
  for (const auto& entry : std::filesystem::directory_iterator(writable))
    EXPECT_EQ(entry.path().filename().string().find(".part"), std::string::npos) << entry.path();

  // A file decrypted onto itself.
  ASSERT_EQ(RunTool("decrypt " + cipher + " " + cipher), 0);
  // With one path as input and output, the target may only be replaced once the source has been
  // read to its end; opening it for writing earlier would destroy the input.
  EXPECT_TRUE(Read(cipher) == plain);
}

TEST_F(VornPack, TheVersionOfTheContentBecomesItsPackageManifest) {
  const std::string src = (root / "src").string();
  // Under the writable folder, where the file service reads any path as given.
  const std::string out = writable + "/out";
  const std::string log = (root / "tool.txt").string();
  Put(src + "/game.json", "{}");
  Put(src + "/scripts/main.js", "exports.init = function () {};");
  Put(src + "/tables/a.csv", "id,name\r\n");

  ToolRun run = Tool("content " + src + " " + out + " --version 1.2.3", log);
  ASSERT_EQ(run.code, 0) << run.output;
  // The tool's message and the manifest it wrote are checked separately, so a printed version
  // alone is not enough.
  EXPECT_NE(run.output.find("package manifest 1.2.3"), std::string::npos) << run.output;
  // The manifest is read back with the host's own class, as the cipher is in the other tests.
  const auto project = VersionCtrl::Project::FromUrl(out + "/project.bin");
  EXPECT_EQ(project.DisplayVersion(), "1.2.3");
  ASSERT_TRUE(project.assets);
  EXPECT_EQ(project.assets->size(), 3u) << "game.config, the module and the table, not the manifest itself";
  EXPECT_TRUE(project.Get("release/main.dat"));
  EXPECT_TRUE(project.Get("game.config"));
  EXPECT_FALSE(project.Get("project.bin"));

  // Without a version no manifest is written, an old one goes, and the tool says what follows.
  run = Tool("content " + src + " " + out, log);
  EXPECT_EQ(run.code, 0) << run.output;
  // This run reuses the output folder of the versioned one, so project.bin was there beforehand.
  // Left in place, it would describe content of an older pack.
  EXPECT_FALSE(std::filesystem::exists(out + "/project.bin"));
  EXPECT_NE(run.output.find("the hot update treats this content as version 0.0.0"), std::string::npos) << run.output;

  // In order: too few components, no number, an option without its value, and an unknown option.
  // These are command-line errors and give 2, not the 1 of bad content.
  for (const char* bad : {"--version 1.2", "--version one", "--version 1.2.3 --version", "--versions 1.2.3"}) {
    SCOPED_TRACE(bad);
    run = Tool("content " + src + " " + out + " " + bad, log);
    EXPECT_EQ(run.code, 2) << run.output;
  }
  EXPECT_EQ(Tool("--help", log).code, 0);
}

// What the host would refuse, or quietly half use, is refused at pack time with the file and
// the reason.
TEST_F(VornPack, ContentTheHostCannotUseIsRefusedWithTheFileAndTheReason) {
  const std::string log = (root / "tool.txt").string();
  // One bundle serves the cases below, and the catalogue decides which of its assets are examined.
  // "Arrow" has no object name and passes, "Spark" repeats its own name, and "Crate" carries a
  // different one. The references end in 01 and 02 where they should resolve, and in ff or ee
  // where no template has that GUID.
  const std::string bundle = R"({"assets": [
      {"name": "Arrow", "type": "GameObject", "object": {}},
      {"name": "Spark", "type": "GameObject", "object": {"name": "Spark"}},
      {"name": "Crate", "type": "GameObject", "object": {"name": "CrateV2"}},
      {"name": "Shot", "type": "Vorn.Skill.BulletAsset", "bullet": "a0000000000000000000000000000001",
       "hit": "a0000000000000000000000000000002"},
      {"name": "Lost", "type": "Vorn.Skill.BulletAsset", "bullet": "a0000000000000000000000000000001",
       "hit": "a00000000000000000000000000000ff"},
      {"name": "Malformed", "type": "Vorn.Skill.BulletAsset", "effect": "not-a-guid"},
      {"name": "Volley", "type": "TimelineAsset", "tracks": [{"type": "Vorn.Skill.EffectTrack", "name": "fx",
        "clips": [{"start": 0, "duration": 1, "asset": {"type": "Vorn.Skill.EffectPlayable",
                                                         "effect": "a0000000000000000000000000000002"}}]}]},
      {"name": "Stray", "type": "TimelineAsset", "tracks": [{"type": "Vorn.Skill.EffectTrack", "name": "fx",
        "clips": [{"start": 0, "duration": 1, "asset": {"type": "Vorn.Skill.EffectPlayable",
                                                         "effect": "a00000000000000000000000000000ee"}}]}]}
    ]})";
  auto catalogue = [](const std::string& assets) {
    return R"({"bundles": [{"name": "main", "file": "bundles/main.json"}], "assets": [)" + assets + "]}";
  };
  // These two entries give the GUIDs ending in 01 and 02 to "Arrow" and "Spark". A GUID is
  // declared in the catalogue, not in the bundle, so without them even the good references would
  // have no target.
  const std::string templates =
      R"({"address": "Arrow", "type": "GameObject", "bundle": "main", "guid": "a0000000000000000000000000000001"},
         {"address": "Spark", "type": "GameObject", "bundle": "main", "guid": "a0000000000000000000000000000002"})";

  // Each case writes text over file in an otherwise valid source, then expects the exit code and a
  // fragment of the output, which has to name the place and the reason.
  struct Case {
    const char* name;
    std::string file;
    std::string text;
    int code;
    std::string says;
  };
  const std::vector<Case> cases = {
      {"a template named other than its address", "assetbundle/catalog.json",
       catalogue(R"({"address": "Crate", "type": "GameObject", "bundle": "main"})"), 1,
       "assetbundle/catalog.json: \"Crate\" (GameObject): its object is named \"CrateV2\""},
      {"a skill reference to no template", "assetbundle/catalog.json",
       catalogue(templates + R"(, {"address": "Lost", "type": "Vorn.Skill.BulletAsset", "bundle": "main"})"), 1,
       "\"Lost\" (Vorn.Skill.BulletAsset): hit names a00000000000000000000000000000ff, which is the GUID of no object "
       "template"},
      {"a skill reference that is no GUID", "assetbundle/catalog.json",
       catalogue(templates + R"(, {"address": "Malformed", "type": "Vorn.Skill.BulletAsset", "bundle": "main"})"), 1,
       "effect \"not-a-guid\" is not a GUID"},
      {"a timeline effect to no template", "assetbundle/catalog.json",
       catalogue(templates + R"(, {"address": "Stray", "type": "TimelineAsset", "bundle": "main"})"), 1,
       "\"Stray\" (TimelineAsset): track \"fx\" clip 0 effect names a00000000000000000000000000000ee"},
      {"an audio event list that does not parse", "audio/events.json", R"({"events": [{"path": "event:/Sound/A"}]})", 1,
       "audio/events.json: "},
      {"a scene with an unknown field", "scenes/Main.json",
       R"({"objects": [{"name": "GameManager", "components": [{"type": "GameManager", "jsLogc": "x"}]}]})", 1,
       "scenes/Main.json: objects[0].components[0] (GameManager).jsLogc: unknown field"},
      {"a scene with an unknown component", "scenes/Level.json",
       R"({"objects": [{"name": "Shop", "components": [{"type": "PayManagr"}]}]})", 1,
       "scenes/Level.json: objects[0].components[0] (PayManagr): unknown component type"},
      {"an update screen package without a part", "ui/UpdateForHot_wux.json",
       R"({"name": "UpdateForHot", "items": {"UIUpdate": {"kind": "component", "children": [{"name": "bg", "kind": "loader"}]}}})",
       1, "ui/UpdateForHot_wux.json: ui://UpdateForHot/UIUpdate has no controller \"state\""},
      {"an interface package that does not parse", "ui/Shop_wux.json", R"({"name": "Shop"})", 1, "ui/Shop_wux.json: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A folder per case keeps one case's broken file out of the next. The names contain spaces,
    // which is why both paths are quoted in the command below.
    const auto src = root / "cases" / c.name;
    Put((src / "game.json").string(), "{}");
    Put((src / "assetbundle/bundles/main.json").string(), bundle);
    Put((src / "assetbundle/catalog.json").string(), catalogue(templates));
    // This comes last because it may replace the catalogue just written; for the other cases that
    // valid catalogue stays, leaving a single fault to find.
    Put((src / c.file).string(), c.text);
    const ToolRun run = Tool("content '" + src.string() + "' '" + (root / "out" / c.name).string() + "'", log);
    EXPECT_EQ(run.code, c.code) << run.output;
    EXPECT_NE(run.output.find("vorn-pack content: "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
  }

  // The same content with every reference resolved and every name right packs.
  const auto good = root / "good";
  Put((good / "game.json").string(), "{}");
  Put((good / "assetbundle/bundles/main.json").string(), bundle);
  // "Shot" refers to 01 and 02 and the clip in "Volley" to 02, so each reference meets a template.
  // The broken assets are still in the bundle but not in this catalogue, and they do not stop the
  // pack.
  Put((good / "assetbundle/catalog.json").string(),
      catalogue(templates + R"(, {"address": "Shot", "type": "Vorn.Skill.BulletAsset", "bundle": "main"},
                               {"address": "Volley", "type": "TimelineAsset", "bundle": "main"})"));
  // One letter separates this component type from the refused "PayManagr", which shows that the
  // check goes by known names and does not reject the scene as such.
  Put((good / "scenes/Main.json").string(), R"({"objects": [{"name": "Shop", "components": [{"type": "PayManager"}]}]})");
  const ToolRun packed = Tool("content " + good.string() + " " + (root / "good-out").string(), log);
  EXPECT_EQ(packed.code, 0) << packed.output;

  // Settings are read as the host reads them: a value of the wrong kind stops the pack, a key
  // the host would skip is named.
  const auto settings = root / "settings";
  Put((settings / "game.json").string(), R"({"Port": "eighty"})");
  ToolRun run = Tool("content " + settings.string() + " " + (root / "settings-out").string(), log);
  EXPECT_EQ(run.code, 1) << run.output;
  EXPECT_NE(run.output.find("game.json: "), std::string::npos) << run.output;
  // The message has to name the key as well as the file, so that the wrong value can be found in a
  // long settings file.
  EXPECT_NE(run.output.find("\"Port\""), std::string::npos) << run.output;
  // A misspelt key is only a warning: the pack succeeds with exit code 0, and the output is the
  // one place where the mistake shows.
  Put((settings / "game.json").string(), R"({"EnableHotUpate": true})");
  run = Tool("content " + settings.string() + " " + (root / "settings-out").string(), log);
  EXPECT_EQ(run.code, 0) << run.output;
  EXPECT_NE(run.output.find("\"EnableHotUpate\" is not a key of the settings record"), std::string::npos)
      << run.output;

  // A source without its settings cannot start the host.
  const auto unset = root / "unset";
  // The script gives the source some content, so the refusal is due to the absent settings and not
  // to an empty folder.
  Put((unset / "scripts/main.js").string(), "exports.init = 1;");
  const ToolRun missing = Tool("content " + unset.string() + " " + (root / "unset-out").string(), log);
  EXPECT_EQ(missing.code, 1) << missing.output;
  EXPECT_NE(missing.output.find("game.json is missing"), std::string::npos) << missing.output;
}
