/*
 * Checks how the encrypted settings file becomes the one shared settings record, and how the
 * built-in configuration is read. A test writes game.config into the packaged folder and calls
 * Ins(), which loads the file on first use and then keeps returning the same record. Storing an
 * empty record through Ins(nullptr) makes the next call load again, and the tests use this both to
 * start clean and to force a reload. The SDK state is reset along with it, because a successful
 * load also sends an event through the Java bridge.
 */
#include "core/GameConfig.h"
#include "core/VornSettings.h"

#include <nlohmann/json.hpp>

#include "engine/android/JavaBridge.h"
#include "engine/android/JavaSdkStandIns.h"
#include "foundation/ContentFixture.h"
#include "foundation/Encrypt.h"
#include "platform/QZSDK.h"
#include "platform/SdkMgr.h"

class SettingsRecords : public ContentFixture {
 protected:
  // The record and the SDK objects are shared by the whole process, so they are cleared before
  // each test as well as after it.
  void SetUp() override {
    ContentFixture::SetUp();
    VornSettings::Ins(nullptr);
    ResetSdk();
  }
  void TearDown() override {
    VornSettings::Ins(nullptr);
    ResetSdk();
    ContentFixture::TearDown();
  }
  static void ResetSdk() {
    QZSDK::Reset();
    SdkMgr::Reset();
    Engine::JavaBridge::Reset();
  }
  static std::vector<Engine::JavaCall> Events() {
    return Engine::JavaSdkStandIns::BridgeObject()->CallsOf("customizeEvent");
  }
  // Encrypts the text as the loader expects it. Writing the file does not touch a record that is
  // already loaded.
  void PutSettings(const std::string& json) {
    Put(packaged + "/game.config", ToText(*Encrypt().AESEncrypt(ToBytes(json))));
  }
};

TEST_F(SettingsRecords, MissingFileLeavesTheRecordEmptyAndIsTriedAgain) {
  // A missing file is not an error: the result is null and is not remembered, so the next call
  // finds the file written in between.
  EXPECT_EQ(VornSettings::Ins(), nullptr);
  PutSettings(R"({"Channel":"Dev"})");
  ASSERT_NE(VornSettings::Ins(), nullptr);
  EXPECT_EQ(VornSettings::Ins()->Channel, "Dev");
}

TEST_F(SettingsRecords, LoadsKnownKeysKeepsDefaultsAndSkipsUnknownOnes) {
  PutSettings(R"({"Host":"h.example","Port":3010,"EnableHotUpdate":true,"MainVersion":1,"SubVersion":0,
    "UpdateVersion":12,"PosDistance":0.25,"unknownKey":{"x":1},
    "servers":[{"key":"s1","name":["一服","One"],"host":"10.0.0.1","port":4000,"id":7,"extra":1},{}]})");
  auto s = VornSettings::Ins();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Host, "h.example");
  EXPECT_EQ(s->Port, 3010);
  EXPECT_TRUE(s->EnableHotUpdate);
  EXPECT_DOUBLE_EQ(s->PosDistance, 0.25);
  // The three version numbers 1, 0 and 12 are joined with dots.
  EXPECT_EQ(s->DisplayVersion(), "1.0.12");
  EXPECT_EQ(s->Channel, "");
  EXPECT_FALSE(s->isVerify);
  ASSERT_EQ(s->servers.size(), 2u);
  EXPECT_EQ(s->servers[0]->name, (std::vector<std::string>{"一服", "One"}));
  EXPECT_EQ(s->servers[0]->id, 7);
  // The second server is an empty object; it still counts as an entry and keeps its defaults.
  EXPECT_EQ(s->servers[1]->host, "");
}

TEST_F(SettingsRecords, WithoutServersTheListIsEmpty) {
  PutSettings(R"({"Host":"x"})");
  EXPECT_TRUE(VornSettings::Ins()->servers.empty());
}

TEST_F(SettingsRecords, LoadsOnceUntilAnEmptyRecordIsStored) {
  PutSettings(R"({"Channel":"first"})");
  auto first = VornSettings::Ins();
  PutSettings(R"({"Channel":"second"})");
  // The file has changed on disk, but the stored record is returned, the very same object as
  // before.
  EXPECT_EQ(VornSettings::Ins(), first);
  VornSettings::Ins(nullptr);
  EXPECT_EQ(VornSettings::Ins()->Channel, "second");
  auto own = std::make_shared<VornSettings>();
  own->Channel = "own";
  // Constructing a record does not make it the shared one; only storing it through Ins does.
  EXPECT_EQ(VornSettings::Ins()->Channel, "second");
  VornSettings::Ins(own);
  EXPECT_EQ(VornSettings::Ins(), own);
}

TEST_F(SettingsRecords, EverySuccessfulLoadSendsTheServerInfoEvent) {
  PutSettings(R"({"Channel":"Dev"})");
  // Before the bridge starts the event is dropped.
  ASSERT_NE(VornSettings::Ins(), nullptr);
  EXPECT_TRUE(Events().empty());

  SdkMgr::ChannelSdk(0);
  // Clears the record loaded above, so the next call is a real load. The call after that returns
  // the stored record, which is why one event is expected and not two.
  VornSettings::Ins(nullptr);
  VornSettings::Ins();
  VornSettings::Ins();
  auto events = Events();
  ASSERT_EQ(events.size(), 1u);
  ASSERT_EQ(events[0].args.size(), 2u);
  EXPECT_EQ(events[0].args[0].AsInt(), 203);
  EXPECT_EQ(events[0].args[1].AsString(), SdkMgr::GetCustomizeEventObj("getServerInfo", 10005));

  // A file that does not load sends nothing.
  VornSettings::Ins(nullptr);
  Put(packaged + "/game.config", "broken");
  // A broken file raises and a removed one gives null; neither counts as a load, so the number of
  // events stays at one.
  EXPECT_ANY_THROW(VornSettings::Ins());
  std::filesystem::remove(packaged + "/game.config");
  EXPECT_EQ(VornSettings::Ins(), nullptr);
  EXPECT_EQ(Events().size(), 1u);
}

TEST_F(SettingsRecords, BadFilesRaiseAndStoreNothing) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  auto encrypted = [](const std::string& text) { return ToText(*Encrypt().AESEncrypt(ToBytes(text))); };
  // Each row fails at a later stage: decrypting, parsing, the shape of the document, then the type
  // and range of a value. 4294967296 is 2^32, which would turn into 0 if it were cut to 32 bits
  // instead of refused.
  for (const Case& c : {Case{"not encrypted", "{\"Host\":\"x\"}"}, Case{"not json", encrypted("{Host")},
                        Case{"not an object", encrypted("[1,2]")}, Case{"text for a number", encrypted(R"({"Port":"80"})")},
                        Case{"negative version", encrypted(R"({"MainVersion":-1})")},
                        Case{"too big for int32", encrypted(R"({"Port":4294967296})")}}) {
    SCOPED_TRACE(c.name);
    Put(packaged + "/game.config", c.bytes);
    EXPECT_ANY_THROW(VornSettings::Ins());
  }
  // A good file loads straight after the failures without clearing anything, so no half-read
  // record was kept.
  PutSettings(R"({"Host":"fixed"})");
  EXPECT_EQ(VornSettings::Ins()->Host, "fixed");
}

TEST_F(SettingsRecords, StoragePathsOfBothRecordsAgree) {
  VornSettings settings;
  auto config = GameConfig::Ins();
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(settings.StoragePath(), writable + "/update/");
  EXPECT_EQ(config->StoragePath(), settings.StoragePath());
}

// Needs no content folder, since this configuration is built in; repeated calls return the same
// object.
TEST(GameConfig, BuiltInConfigurationCarriesTheFilterValues) {
  auto config = GameConfig::Ins();
  ASSERT_NE(config, nullptr);
  EXPECT_FALSE(config->IsScriptDebug);
  EXPECT_GT(config->PosDistance, 0.0f);
  EXPECT_GT(config->DeltaTime, 0.0f);
  EXPECT_EQ(GameConfig::Ins(), config);
  auto parsed = GameConfig::FromJsonText(R"({"AllIP":[{"name":"a","ip":"1.2.3.4","port":9}],"MainVersion":2})");
  ASSERT_EQ(parsed->AllIP.size(), 1u);
  EXPECT_EQ(parsed->AllIP[0]->port, 9);
  // Parts of the version that the text leaves out count as 0.
  EXPECT_EQ(parsed->DisplayVersion(), "2.0.0");
}

TEST_F(SettingsRecords, ADeeplyNestedSettingsFileIsRefusedWithoutCrashing) {
  // 400000 nested brackets would exhaust the stack of a parser that recurses without a limit; here
  // the file must end in an ordinary exception.
  PutSettings(R"({"Channel": )" + std::string(400000, '[') + std::string(400000, ']') + "}");
  // Catches the exception itself because the message matters: it has to name the file and give the
  // limit of 64 levels.
  try {
    VornSettings::Ins();
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("game.config could not be read: "), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("nests deeper than 64 levels"), std::string::npos) << e.what();
  }
}
