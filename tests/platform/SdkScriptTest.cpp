#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "SdkFixture.h"
#include "platform/SdkScript.h"

using Platform::SdkScript;

class SdkScriptTest : public SdkFixture {
 protected:
  void TearDown() override {
    SdkScript::Stop();
    SdkFixture::TearDown();
  }
  // Runs frames of 0.1 s.
  static void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 10 + 0.5); ++i) Engine::step(0.1f);
  }
};

TEST_F(SdkScriptTest, RepliesComeAtTheirTimeAndAfterTheCallsTheyFollow) {
  StartBridge();
  SdkMgr::ChannelSdk(1, Recorder());
  SdkScript::Install(SdkScript::Parse(R"([
    {"message": "loginSuccess", "text": "timed", "at": 0.5},
    {"message": "logoutSuccess", "text": "after login", "on": "showLogin", "after": 0.3}
  ])"));
  Seconds(0.3);
  EXPECT_TRUE(answers.empty());
  Seconds(0.3);
  EXPECT_EQ(answers, (std::vector<Answer>{{1, "timed"}}));
  SdkMgr::ChannelSdk(1, Recorder());  // another showLogin: its reply follows
  Seconds(0.2);
  EXPECT_EQ(answers.size(), 1u);
  Seconds(0.2);
  EXPECT_EQ(answers, (std::vector<Answer>{{1, "timed"}, {1, "after login"}}));
  Seconds(2);
  EXPECT_EQ(answers.size(), 2u);  // a timed reply is sent once
}

TEST_F(SdkScriptTest, ARewardedAdPlaysAgainstTheScript) {
  std::ifstream in(VORN_SOURCE_DIR "/demo/sdk-script.json");
  ASSERT_TRUE(in) << "the demo's sdk script is missing";
  std::string text((std::istreambuf_iterator<char>(in)), {});
  SdkScript::Install(SdkScript::Parse(text));
  SdkMgr::ChannelSdk(0);
  SdkMgr::ChannelSdk(4);
  Seconds(1);
  ASSERT_TRUE(SdkMgr::ad_position.has_value());
  SdkMgr::ChannelSdk(1, Recorder());
  SdkMgr::ChannelSdk(8, Recorder());
  Seconds(1);
  SdkMgr::ChannelSdk(5, Recorder());
  Seconds(2);
  ASSERT_GE(answers.size(), 4u);
  EXPECT_EQ(answers[0].first, 1);
  EXPECT_EQ(answers[1], Answer(8, "ok"));
  EXPECT_EQ(answers[2], Answer(5, "ok"));
  EXPECT_EQ(answers[3], Answer(5, ""));  // the close after the reward
}

TEST_F(SdkScriptTest, BadScriptsAreRefusedWithTheirReason) {
  const std::pair<const char*, const char*> cases[] = {
      {"{", "not JSON"},
      {"{}", "expected an array"},
      {"[3]", "reply 0 is not an object"},
      {R"([{"text":"x","at":1}])", "has no \"message\""},
      {R"([{"message":"a"}])", "one of \"at\" and \"on\""},
      {R"([{"message":"a","at":1,"on":"showLogin"}])", "one of \"at\" and \"on\""},
      {R"([{"message":"a","at":-1}])", "\"at\" must be a number"},
      {R"([{"message":"a","on":"x","after":"soon"}])", "\"after\" must be a number"},
      {R"([{"message":5,"at":1}])", "\"message\" must be a text"},
  };
  for (const auto& [json, reason] : cases) {
    SCOPED_TRACE(json);
    try {
      SdkScript::Parse(json);
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(SdkScript::Load("/nonexistent/sdk.json"), std::runtime_error);
}
