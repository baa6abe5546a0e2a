#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/app/SystemInfo.h"
#include "engine/android/RegionInfo.h"
#include "SdkFixture.h"

using Engine::JavaSdkStandIns;
using Engine::JavaValue;
using Engine::LogType;

namespace {
using Methods = std::vector<std::string>;
}

TEST_F(SdkFixture, EachRequestTypeAsksTheBridgeForItsSteps) {
  struct Case {
    int type;
    Methods methods;
  };
  const Case cases[] = {
      {1, {"setLoginListener", "showLogin"}},
      {2, {"isShowIDCardView"}},
      {3, {"showIDCardView"}},
      {4, {"initAd"}},
      {5, {}},  // no ad setup yet: answered at once, the SDK is not asked
      {6, {"cancelAccountData"}},
      {7, {"setPayListener"}},
      {8, {}},
      {9, {}},
      {-1, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    ResetAll();
    StartBridge();
    SdkMgr::ChannelSdk(c.type, Recorder());
    EXPECT_EQ(BridgeMethods(), c.methods);
  }
  ResetAll();
  StartBridge();
  SdkMgr::ChannelSdk(4);
  auto initAd = JavaSdkStandIns::BridgeObject()->CallsOf("initAd");
  ASSERT_EQ(initAd.size(), 1u);
  EXPECT_EQ(initAd[0].args, std::vector<JavaValue>{JavaValue("1")});
}

TEST_F(SdkFixture, BeforeTheBridgeStartsNothingReachesJavaAndAnswersAreEmpty) {
  for (int type : {1, 2, 3, 4, 5, 6, 7, 8}) SdkMgr::ChannelSdk(type, Recorder());
  SdkMgr::CustomizeEvent(203, SdkMgr::GetCustomizeEventObj("getServerInfo", 10005));
  SdkMgr::ShowAgreement("privacy");
  EXPECT_EQ(SdkMgr::GetPhoneNotchInfo(), "");
  EXPECT_TRUE(BridgeMethods().empty());
  EXPECT_EQ(answers, (std::vector<Answer>{{2, ""}, {5, ""}, {8, ""}}));
  EXPECT_TRUE(log.Contains(LogType::Warning, "ShowHalvoAD: Ad hasn't init"));
  EXPECT_TRUE(log.Contains(LogType::Warning, "LoadHalvoAD: Ad hasn't init"));

  // The listeners were stored all the same: the login listener answers once messages come.
  SdkMessages::Deliver(QZSDK::Instance(), "loginSuccess", "early");
  EXPECT_EQ(answers.back(), Answer(1, "early"));
}

TEST_F(SdkFixture, WithoutTheSdkObjectTheBridgeStartsAndSkipsEveryCall) {
  JavaSdkStandIns::SetBridgeObjectNull();
  SdkMgr::ChannelSdk(0);
  EXPECT_FALSE(QZSDK::Instance().HasJavaObject());
  SdkMgr::ChannelSdk(2, Recorder());
  SdkMgr::ChannelSdk(1, Recorder());
  SdkMgr::CustomizeEvent(203, "{}");
  EXPECT_TRUE(BridgeMethods().empty());
  EXPECT_EQ(answers, (std::vector<Answer>{{2, ""}}));
}

TEST_F(SdkFixture, AFailedClassLookUpReachesTheCaller) {
  Engine::JavaBridge::UnregisterClass(JavaSdkStandIns::kBridgeClass);
  EXPECT_THROW(SdkMgr::ChannelSdk(0), Engine::AndroidJavaException);
}

TEST_F(SdkFixture, IdentityCardViewAnswersByTheBridgesBoolean) {
  StartBridge();
  SdkMgr::ChannelSdk(2);  // no callback: asked, nothing answered
  JavaSdkStandIns::BridgeObject()->SetResult("isShowIDCardView", true);
  SdkMgr::ChannelSdk(2, Recorder());
  JavaSdkStandIns::BridgeObject()->SetResult("isShowIDCardView", false);
  SdkMgr::ChannelSdk(2, Recorder());
  EXPECT_EQ(BridgeMethods(), (Methods{"isShowIDCardView", "isShowIDCardView", "isShowIDCardView"}));
  EXPECT_EQ(answers, (std::vector<Answer>{{2, "ok"}, {2, ""}}));
}

TEST_F(SdkFixture, LoginAndPaymentListenersRelayEveryMessageUnchanged) {
  StartBridge();
  SdkMgr::ChannelSdk(1, Recorder());
  SdkMgr::ChannelSdk(7, Recorder());
  const std::pair<const char*, Answer> cases[] = {
      {"loginSuccess", {1, "{\"uid\":1}"}}, {"onLoginSuccess", {1, "again"}},
      {"logoutSuccess", {1, "bye"}},        {"loginError", {1, "bad"}},
      {"paySuccess", {7, "p1"}},            {"onPayVerifySuccess", {7, "p2"}},
      {"payFail", {7, "f1"}},               {"onPayVerifyFail", {7, "f2"}},
      {"payCancel", {7, "c"}},              {"paying", {7, "w"}},
      {"order_id", {7, "order-9"}},         {"order_id", {7, ""}},
  };
  for (const auto& [message, answer] : cases) {
    SCOPED_TRACE(message);
    answers.clear();
    Deliver(message, answer.second);
    EXPECT_EQ(answers, std::vector<Answer>{answer});
  }
}

TEST_F(SdkFixture, TheLatestRequestOfAFamilyTakesItsMessages) {
  std::vector<Answer> first;
  SdkMgr::ChannelSdk(1, [&](int t, const std::string& s) { first.emplace_back(t, s); });
  SdkMgr::ChannelSdk(1, Recorder());
  SdkMessages::Deliver(QZSDK::Instance(), "loginSuccess", "x");
  EXPECT_TRUE(first.empty());
  EXPECT_EQ(answers, (std::vector<Answer>{{1, "x"}}));
}

TEST_F(SdkFixture, AdSetupChoosesTheRewardedEntry) {
  struct Case {
    const char* name;
    std::string config;
    std::optional<std::string> channelAd, position;
  };
  auto element = [](const std::string& positions) {
    return nlohmann::json{{"ad_position", positions}};
  };
  auto config = [](std::vector<nlohmann::json> elements) {
    return nlohmann::json{{"data", elements}}.dump();
  };
  const Case cases[] = {
      {"one element", config({element(R"({"p1":{"ad_type":"1","channel_ad":"c1"}})")}), "c1", "p1"},
      {"the last matching element wins",
       config({element(R"({"p1":{"ad_type":"1","channel_ad":"c1"}})"),
               element(R"({"p2":{"ad_type":"1","channel_ad":"c2"}})")}),
       "c2", "p2"},
      {"the first matching entry of an element",
       config({element(R"({"a":{"ad_type":"1","channel_ad":"ca"},"b":{"ad_type":"1","channel_ad":"cb"}})")}),
       "ca", "a"},
      {"a numeric type matches", config({element(R"({"n":{"ad_type":1,"channel_ad":5}})")}), "5", "n"},
      {"other types and non-objects are skipped",
       config({element(R"({"x":{"ad_type":"2","channel_ad":"cx"},"y":3,"z":{"ad_type":"1","channel_ad":"cz"}})")}),
       "cz", "z"},
      {"no channel id leaves it absent", config({element(R"({"q":{"ad_type":"1"}})")}), std::nullopt, "q"},
      {"bad elements are skipped",
       config({nlohmann::json(3), nlohmann::json::object(), element(""),
               element(R"({"ok":{"ad_type":"1","channel_ad":"c"}})")}),
       "c", "ok"},
      {"no data", R"({"other":1})", std::nullopt, std::nullopt},
      {"no match", config({element(R"({"p":{"ad_type":"2"}})")}), std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetAll();
    StartBridge();
    SdkMgr::ChannelSdk(4);
    Deliver("load_ad_config_success", c.config);
    EXPECT_EQ(SdkMgr::channelAd, c.channelAd);
    EXPECT_EQ(SdkMgr::ad_position, c.position);
  }
  EXPECT_TRUE(log.Contains(LogType::Warning, "init ad successc1 p1"));
  EXPECT_TRUE(log.Contains(LogType::Warning, "init ad err 2"));
  EXPECT_TRUE(log.Contains(LogType::Warning, "init ad err 4"));
  EXPECT_TRUE(log.Contains(LogType::Warning, "init ad failed:{\"other\":1}"));
}

TEST_F(SdkFixture, ADamagedAdSetupIsAnErrorAndKeepsWhatEarlierElementsSet) {
  StartBridge();
  SdkMgr::ChannelSdk(4);
  Deliver("load_ad_config_success",
          R"({"data":[{"ad_position":"{\"p\":{\"ad_type\":\"1\",\"channel_ad\":\"c\"}}"},{"ad_position":"not json"}]})");
  EXPECT_EQ(SdkMgr::ad_position, "p");
  EXPECT_TRUE(log.Contains(LogType::Error, "not a JSON object"));
  for (const char* bad : {"[1]", "garbage", R"({"data":5})", R"({"data":[{"ad_position":{"a":1}}]})"}) {
    SCOPED_TRACE(bad);
    log.Clear();
    Deliver("load_ad_config_success", bad);
    EXPECT_EQ(SdkMgr::ad_position, "p");
    EXPECT_FALSE(log.Entries().empty());
    EXPECT_EQ(log.Entries().back().type, LogType::Error);
  }
  Deliver("load_ad_config_fail", "no network");
  EXPECT_TRUE(log.Contains(LogType::Warning, "load ad failed:no network"));
  EXPECT_EQ(SdkMgr::ad_position, "p");
}

TEST_F(SdkFixture, LoadingTheRewardedAdAnswersByItsStatus) {
  const std::pair<std::string, std::vector<Answer>> cases[] = {
      {R"({"ad_status":"adFetchSuccess"})", {{8, "ok"}}},
      {R"({"ad_status":"adFetchFail"})", {{8, ""}}},
      {R"({"ad_status":"adClick"})", {}},
      {R"({"ad_status":3})", {}},
      {R"({})", {}},
      {"not json", {}},
  };
  for (const auto& [status, expected] : cases) {
    SCOPED_TRACE(status);
    ResetAll();
    ConfigureAds();
    answers.clear();
    SdkMgr::ChannelSdk(8, Recorder());
    auto fetch = JavaSdkStandIns::BridgeObject()->CallsOf("fetchRewardAd");
    ASSERT_EQ(fetch.size(), 1u);
    EXPECT_EQ(fetch[0].args, (std::vector<JavaValue>{JavaValue("reward_main"), JavaValue("ad-7")}));
    Deliver("adStatus", status);
    EXPECT_EQ(answers, expected);
  }
}

TEST_F(SdkFixture, ShowingTheRewardedAdAnswersByItsStatus) {
  const std::pair<std::string, std::vector<Answer>> cases[] = {
      {R"({"ad_status":"adShowCmplete","ad_type":"reward","is_complete":true})", {{5, "ok"}}},
      {R"({"ad_status":"adShowCmplete","ad_type":"reward","is_complete":false})", {{5, "ok"}}},
      {R"({"ad_status":"adShowCmplete","ad_type":"reward","is_complete":"true"})", {{5, ""}}},
      {R"({"ad_status":"adShowCmplete","ad_type":"reward"})", {{5, ""}}},
      {R"({"ad_status":"adShowCmplete","ad_type":"banner","is_complete":true})", {{5, ""}}},
      {R"({"ad_status":"adShowCmplete","ad_type":7,"is_complete":true})", {{5, ""}}},
      {R"({"ad_status":"adShowSuccess"})", {}},
      {R"({"ad_status":"adShowFail"})", {{5, ""}}},
      {R"({"ad_status":"adClose"})", {{5, ""}}},
      {R"({"ad_status":"adClick"})", {}},
      {R"({"ad_status":null})", {}},
      {R"({"ad_status":3})", {}},
      {R"({"ad_type":"reward"})", {{5, ""}}},
      {"[]", {}},
  };
  for (const auto& [status, expected] : cases) {
    SCOPED_TRACE(status);
    ResetAll();
    ConfigureAds();
    answers.clear();
    SdkMgr::ChannelSdk(5, Recorder());
    EXPECT_EQ(BridgeMethods(), Methods{"showRewardAd"});
    // The bridge is asked by the position key, not by the channel's id.
    auto show = JavaSdkStandIns::BridgeObject()->CallsOf("showRewardAd");
    ASSERT_EQ(show.size(), 1u);
    EXPECT_EQ(show[0].args, std::vector<JavaValue>{JavaValue("reward_main")});
    Deliver("adStatus", status);
    EXPECT_EQ(answers, expected);
  }
}

TEST_F(SdkFixture, ARewardedShowThatCompletesAndClosesAnswersOkThenEmpty) {
  ConfigureAds();
  SdkMgr::ChannelSdk(5, Recorder());
  Deliver("adStatus", R"({"ad_status":"adShowCmplete","ad_type":"reward","is_complete":true})");
  Deliver("adStatus", R"({"ad_status":"adClose"})");
  EXPECT_EQ(answers, (std::vector<Answer>{{5, "ok"}, {5, ""}}));
  EXPECT_TRUE(log.Contains(LogType::Warning, "ShowHalvoAD:adShowCmplete True"));
  EXPECT_TRUE(log.Contains(LogType::Warning, "ShowHalvoAD:adShowSuccess"));
}

TEST_F(SdkFixture, AnAdSetupWithoutChannelIdCountsAsNotConfigured) {
  StartBridge();
  SdkMgr::ChannelSdk(4);
  Deliver("load_ad_config_success", R"({"data":[{"ad_position":"{\"q\":{\"ad_type\":\"1\"}}"}]})");
  SdkMgr::ChannelSdk(8, Recorder());
  SdkMgr::ChannelSdk(5, Recorder());
  EXPECT_EQ(answers, (std::vector<Answer>{{8, ""}, {5, ""}}));
  EXPECT_EQ(BridgeMethods(), Methods{"initAd"});
}

TEST_F(SdkFixture, AccountDeletionAnswersOkOnlyForCodeZero) {
  const std::pair<std::string, std::string> cases[] = {
      {R"({"code":0})", "ok"}, {R"({"code":1})", ""},   {R"({"code":"0"})", ""},
      {R"({"code":null})", ""}, {R"({"msg":"x"})", ""}, {"not json", ""},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    ResetAll();
    StartBridge();
    answers.clear();
    SdkMgr::ChannelSdk(6, Recorder());
    Deliver("cancelAccountDataCallback", text);
    EXPECT_EQ(answers, (std::vector<Answer>{{6, expected}}));
  }
  EXPECT_TRUE(log.Contains(LogType::Error, "An error occurred: "));
  EXPECT_TRUE(log.Contains(LogType::Warning, "CancelAccountData:Cancel Success"));
}

TEST_F(SdkFixture, AFailingDeletionCallbackStillGetsTheEmptyAnswer) {
  StartBridge();
  SdkMgr::ChannelSdk(6, [this](int type, const std::string& text) {
    answers.emplace_back(type, text);
    if (text == "ok") throw std::runtime_error("script broke");
  });
  Deliver("cancelAccountDataCallback", R"({"code":0})");
  EXPECT_EQ(answers, (std::vector<Answer>{{6, "ok"}, {6, ""}}));
  EXPECT_TRUE(log.Contains(LogType::Error, "An error occurred: script broke"));
}

TEST_F(SdkFixture, DeviceServicesAskTheGamesActivity) {
  auto activity = JavaSdkStandIns::Activity();
  activity->SetResult("GetMemory", 1536.5f);
  EXPECT_FLOAT_EQ(SdkMgr::GetMemory(), 1536.5f);
  activity->SetFailure("GetMemory", "java.lang.NoSuchMethodError: GetMemory");
  EXPECT_FLOAT_EQ(SdkMgr::GetMemory(), -1.0f);
  activity->SetResult("GetMemory", JavaValue("not a float"));
  activity->ClearFailure("GetMemory");
  EXPECT_FLOAT_EQ(SdkMgr::GetMemory(), -1.0f);

  Engine::SystemInfo::SetDeviceUniqueIdentifier("engine-device-id");
  for (JavaValue answer : {JavaValue(nullptr), JavaValue("")}) {
    activity->SetResult("getDeviceId", answer);
    EXPECT_EQ(SdkMgr::getDeviceId(), "engine-device-id");
  }
  activity->SetResult("getDeviceId", "android-42");
  EXPECT_EQ(SdkMgr::getDeviceId(), "android-42");
  activity->SetFailure("getDeviceId", "java.lang.SecurityException");
  EXPECT_THROW(SdkMgr::getDeviceId(), Engine::AndroidJavaException);
  Engine::SystemInfo::Reset();

  activity->ClearCalls();
  SdkMgr::Vibrate();
  auto calls = activity->CallsOf("setVibrator");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args, std::vector<JavaValue>{JavaValue(10)});
  activity->SetFailure("setVibrator", "java.lang.SecurityException: no permission");
  EXPECT_THROW(SdkMgr::Vibrate(), Engine::AndroidJavaException);
}

TEST_F(SdkFixture, SmallAnswersOfTheFacade) {
  EXPECT_EQ(SdkMgr::getIpv6("10.0.0.1"), "10.0.0.1&&ipv4");
  EXPECT_EQ(SdkMgr::getIpv6("game.example.com"), "game.example.com&&ipv4");
  Engine::RegionInfo::SetCurrent("CN");
  EXPECT_EQ(SdkMgr::getRegionInfo(), "CN");
  Engine::RegionInfo::Reset();
  EXPECT_EQ(SdkMgr::getRegionInfo().size(), 2u);
  EXPECT_EQ(SdkMgr::CreateAd("unit", true), nullptr);
  EXPECT_FALSE(SdkMgr::isWeChatInstalled());
  EXPECT_EQ(SdkMgr::getShemesArgs(), "");

  StartBridge();
  JavaSdkStandIns::BridgeObject()->SetResult("getPhoneNotchInfo", "notch:80");
  EXPECT_EQ(SdkMgr::GetPhoneNotchInfo(), "notch:80");
  SdkMgr::ShowAgreement("privacy-v2");
  auto agreement = JavaSdkStandIns::BridgeObject()->CallsOf("showPrivacyAgreement");
  ASSERT_EQ(agreement.size(), 1u);
  EXPECT_EQ(agreement[0].args, std::vector<JavaValue>{JavaValue("privacy-v2")});
}

TEST_F(SdkFixture, CustomizedEventsReachTheSdkOnceItStarted) {
  SdkMgr::CustomizeEvent(203, SdkMgr::GetCustomizeEventObj("getServerInfo", 10005));
  StartBridge();
  std::string loaded = SdkMgr::GetCustomizeEventObj("loadSourceCB", 10001);
  SdkMgr::CustomizeEvent(203, loaded);
  auto calls = JavaSdkStandIns::BridgeObject()->CallsOf("customizeEvent");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args, (std::vector<JavaValue>{JavaValue(203), JavaValue(loaded)}));
}

TEST(SdkMgrEvents, CustomizedEventObjectHasItsFixedKeysInOrder) {
  EXPECT_EQ(SdkMgr::GetCustomizeEventObj("getServerInfo", 10005),
            R"({"server_id":1,"server_name":"1","role_id":"-1","role_name":"-1",)"
            R"("role_create_time":0,"role_level":0,"party_id":0,"vip_level":0,"vip_remain":0,)"
            R"("history_recharge":0,"vip_type":0,)"
            R"("currency_balance_info":{"event_id":10005,"event_name":"getServerInfo"}})");
  EXPECT_NE(SdkMgr::GetCustomizeEventObj(std::nullopt, -3)
                .find(R"("currency_balance_info":{"event_id":-3,"event_name":null}})"),
            std::string::npos);
  EXPECT_NE(SdkMgr::GetCustomizeEventObj("名字 \"x\"", 1).find(R"("event_name":"名字 \"x\"")"),
            std::string::npos);
}
