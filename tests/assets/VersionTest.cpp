/*
 * Exercises the version record through its three entrances: parsing text, loading a file, and
 * building one in code. A sample record is parsed, written out and parsed again, and the two texts
 * must agree. Parsing reports a bad record by throwing, whereas loading the same kind of text from
 * a file gives an empty result. The name check is a separate call on a finished record, so those
 * cases fill the fields directly and skip the parser.
 */
#include <gtest/gtest.h>

#include "assets/Version.h"
#include "foundation/ContentFixture.h"

using VersionCtrl::Version;

namespace {

// Shared by the round-trip test and the file test, so an edit here reaches both. The numbers 1, 2,
// 5 and the last his entry both spell 1.2.5, the expected display text; change them together. The
// unknown key shows that extra keys do not fail the record.
const char* kRecord = R"({
  "packageUrl": "http://cdn/pkg", "big": "1.0.0", "mainVersion": 1, "subVersion": 2,
  "updateVersion": 5, "verifyVersion": "1.2.3",
  "verifyServer": {"key": "v", "name": ["审核", "Review"], "host": "10.0.0.1", "port": 9000, "id": 7},
  "his": ["1.2.4", "1.2.5"],
  "assets": {"1.2.4": {"path": "a.zip", "md5": "aa", "size": 10},
             "1.2.5": {"path": "b.zip", "md5": "bb", "size": 20}},
  "servers": [{"key": "s1", "host": "h1", "port": 1, "id": 1}],
  "update": {"rewards": [{"type": 2, "num": 100}], "tips": ["新内容", "", "New things"]},
  "unknownKey": 1
})";

}  // namespace

TEST(Version, ReadsEveryFieldAndWritesItBack) {
  Version v = Version::FromJson(kRecord);
  EXPECT_EQ(v.DisplayVersion(), "1.2.5");
  EXPECT_EQ(v.ToString(), "packageUrl:http://cdn/pkg,version:1.2.5,his:[1.2.4,1.2.5]");
  ASSERT_TRUE(v.verifyServer);
  EXPECT_EQ(v.verifyServer->name[0], "审核");
  EXPECT_EQ(v.assets.at("1.2.5").size, 20u);
  ASSERT_TRUE(v.update.rewards);
  EXPECT_EQ((*v.update.rewards)[0].num, 100);
  EXPECT_EQ(v.servers.size(), 1u);

  const std::string text = v.ToJson();
  // Index 0 is the opening brace, so 1 means the first key with no blank before it.
  EXPECT_EQ(text.find("\"packageUrl\""), 1u);  // keys in declaration order
  EXPECT_LT(text.find("\"his\""), text.find("\"assets\""));
  Version back = Version::FromJson(text);
  EXPECT_EQ(back.ToJson(), text);
  EXPECT_EQ(back.assets.at("1.2.4").path, "a.zip");
  EXPECT_EQ(back.update, v.update);
  ASSERT_TRUE(back.verifyServer);
  EXPECT_EQ(back.verifyServer->host, "10.0.0.1");
  EXPECT_EQ(back.verifyServer->name, v.verifyServer->name);
}

TEST(Version, ConstructedRecordWritesNullsAndReadsBackEqual) {
  Version v;
  const std::string text = v.ToJson();
  EXPECT_NE(text.find("\"packageUrl\":null"), std::string::npos);
  EXPECT_NE(text.find("\"his\":null"), std::string::npos);
  Version back = Version::FromJson(text);
  EXPECT_FALSE(back.his);
  EXPECT_FALSE(back.verifyServer);
  EXPECT_EQ(back.ToJson(), text);
}

TEST(Version, NotARecord) {
  // Broken syntax, valid JSON that is no object, and fields of the wrong kind, including a
  // negative number. The exception type is left open.
  for (const char* text : {"[1,2]", "{", "\"text\"", R"({"mainVersion": "one"})",
                           R"({"mainVersion": -1})", R"({"his": "1.0"})", R"({"assets": []})"}) {
    EXPECT_ANY_THROW(Version::FromJson(text)) << text;
  }
}

TEST(Version, UnsafeNamesFailTheRecord) {
  struct Case {
    const char* his;
    const char* path;
    bool safe;
  };
  // Three and four numeric parts pass; one, five or a letter fail. A subfolder passes, but a path
  // that climbs out, is absolute, has a backslash or drive letter, or is empty fails.
  const Case cases[] = {
      {"1.2.4", "a.zip", true},
      {"1.2.4", "sub/dir/a.zip", true},
      {"1.2.4.7", "a.zip", true},
      {"../../etc", "a.zip", false},
      {"1", "a.zip", false},
      {"1.2.3.4.5", "a.zip", false},
      {"1.2.x", "a.zip", false},
      {"1.2.4", "../a.zip", false},
      {"1.2.4", "dir/../../a.zip", false},
      {"1.2.4", "/etc/passwd", false},
      {"1.2.4", "dir\\a.zip", false},
      {"1.2.4", "C:a.zip", false},
      {"1.2.4", "", false},
  };
  for (const auto& c : cases) {
    Version v;
    v.his = std::vector<std::string>{c.his};
    v.assets[c.his] = VersionCtrl::AssetItem(c.path, "m", 1);
    if (c.safe) {
      EXPECT_NO_THROW(v.CheckSafeNames()) << c.his << " " << c.path;
    } else {
      EXPECT_THROW(v.CheckSafeNames(), std::invalid_argument) << c.his << " " << c.path;
    }
  }
}

// GoogleTest does not let TEST and TEST_F share a suite name, so the tests that need the writable
// folder get their own.
class VersionFile : public ContentFixture {};

TEST_F(VersionFile, MissingEmptyOrMalformedFilesGiveNothing) {
  const std::string path = writable + "/update/project.bin";
  EXPECT_FALSE(Version::FromUrl(path));
  for (const char* text : {"", "[]", "{"}) {
    Put(path, text);
    EXPECT_FALSE(Version::FromUrl(path)) << text;
  }
  Put(path, kRecord);
  auto v = Version::FromUrl(path);
  ASSERT_TRUE(v);
  EXPECT_EQ(v->DisplayVersion(), "1.2.5");
}

// Outside records may be hostile: deep nesting is refused before anything recurses through it,
// and error texts name the key and the kind, never the value.
TEST(Version, DeepNestingIsRefusedAndErrorsDoNotPrintTheValue) {
  const std::string deep = R"({"packageUrl": )" + std::string(500000, '[') + std::string(500000, ']') + "}";
  EXPECT_ANY_THROW(Version::FromJson(deep));
  try {
    Version::FromJson(R"({"packageUrl": ["a secret value"]})");
    ADD_FAILURE() << "a list was read as a text";
  } catch (const std::exception& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("\"packageUrl\" (an array)"), std::string::npos) << what;
    EXPECT_EQ(what.find("secret"), std::string::npos) << what;
  }
  // Two bytes over the limit but otherwise a valid empty object, so only the length can be
  // refused.
  EXPECT_THROW(Version::FromJson(std::string(Version::kMaxBytes, ' ') + "{}"), std::length_error);
}
