#include <gtest/gtest.h>

#include "SdkFixture.h"
#include "platform/SdkLogForwarder.h"

using Engine::JavaSdkStandIns;
using Engine::JavaValue;
using Engine::LogType;

TEST_F(SdkFixture, EveryMessageReachesItsOwnCallback) {
  auto& sdk = QZSDK::Instance();
  // The one field each message name must reach; filled in with recorders below.
  const std::pair<const char*, TextAction QZSDK::*> routes[] = {
      {"loginSuccess", &QZSDK::onloginSuccessAction},
      {"onLoginSuccess", &QZSDK::onloginSuccessAction},
      {"logoutSuccess", &QZSDK::onlogoutSuccessAction},
      {"loginError", &QZSDK::onloginErrorAction},
      {"adStatus", &QZSDK::onadFeedBackAction},
      {"onPayVerifySuccess", &QZSDK::onpayverifySuccess},
      {"paySuccess", &QZSDK::onpayverifySuccess},
      {"onPayVerifyFail", &QZSDK::onpayverifyFail},
      {"payFail", &QZSDK::onpayverifyFail},
      {"payCancel", &QZSDK::onpayverifyCancel},
      {"paying", &QZSDK::onpayverifyPaying},
      {"shareSuccess", &QZSDK::onshareSuccess},
      {"shareCancel", &QZSDK::onshareCancel},
      {"shareError", &QZSDK::onshareError},
      {"loaderSuccess", &QZSDK::onloaderSuccess},
      {"loaderFail", &QZSDK::onloaderFail},
      {"isExitWindow", &QZSDK::onExitAction},
      {"getFriendsList", &QZSDK::ongetFriendsListAction},
      {"gravityMsg", &QZSDK::onGravityMsgListion},
      {"gyroscopeMsg", &QZSDK::onGyroscopeMsgListion},
      {"locationMsg", &QZSDK::onLocationData},
      {"photoAlbumSuccess", &QZSDK::onPHOTO_Msg_Action},
      {"photoAlbumError", &QZSDK::onPHOTO_Msg_Action},
      {"pushMsg", &QZSDK::PUSH_MSG},
      {"pushToken", &QZSDK::PUSH_MSG},
      {"pushErrorMsg", &QZSDK::PUSH_MSG},
      {"load_ad_config_success", &QZSDK::onLoad_ad_config_success},
      {"load_ad_config_fail", &QZSDK::onLoad_ad_config_fail},
      {"is_first_run", &QZSDK::onIs_first_run},
      {"getHotUpdateConfigCallback", &QZSDK::OnGetHotUpdateConfig},
      {"verifyResultCallback", &QZSDK::onVerifyResultAction},
      {"startVerifyActivityCallback", &QZSDK::onStartVerify_Success},
      {"startVerifyActivityFailed", &QZSDK::onStartVerify_Failed},
      {"verifyIDCardCallback", &QZSDK::onVerifyIDCardCallback},
      {"verifyIDCardFailed", &QZSDK::onVerifyIDCardFailed},
      {"remainingTimeCallback", &QZSDK::onRemainingTimeCallback},
      {"realNameResultCallback", &QZSDK::onRealNameResultCallback},
      {"cancelAccountDataCallback", &QZSDK::onCancelAccountDataCallback},
      {"getABTestVersionCallBack", &QZSDK::onGetABTestVersionCallBack},
      {"ORLIX_SHARE_CALLBACK", &QZSDK::onShareCallBack},
      {"permissionRequestResult", &QZSDK::onrequestPermissionCallBack},
      {"getSubscriptionList", &QZSDK::ongetSubscriptionListCallBack},
      {"csListenerSuccess", &QZSDK::onCustomServiceListenerSuccessAction},
      {"csListenerFailure", &QZSDK::onCustomServiceListenerFailureAction},
      {"csPushMessaging", &QZSDK::onPushMessagingAction},
      {"csClickNotification", &QZSDK::onClickNotificationAction},
  };
  // Messages dropped while nothing is set.
  for (const auto& [message, slot] : routes) EXPECT_TRUE(SdkMessages::Deliver(sdk, message, "x"));

  std::vector<std::pair<const TextAction*, std::string>> seen;
  for (const auto& [message, slot] : routes) {
    TextAction* field = &(sdk.*slot);
    *field = [&seen, field](const std::string& text) { seen.emplace_back(field, text); };
  }
  for (const auto& [message, slot] : routes) {
    SCOPED_TRACE(message);
    seen.clear();
    SdkMessages::Deliver(sdk, message, message);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, &(sdk.*slot));
    EXPECT_EQ(seen[0].second, message);
  }
  seen.clear();
  EXPECT_FALSE(SdkMessages::Deliver(sdk, "noSuchMessage", "x"));
  SdkMessages::Deliver(sdk, "order_id", "");
  SdkMessages::Deliver(sdk, "order_id", "A-1");
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], std::make_pair(static_cast<const TextAction*>(&sdk.onpayverifyFail), std::string()));
  EXPECT_EQ(seen[1], std::make_pair(static_cast<const TextAction*>(&sdk.onpayverifySuccess), std::string("A-1")));
}

TEST_F(SdkFixture, BridgeOperationsCallJavaWithTheirArgumentKinds) {
  auto& sdk = QZSDK::Instance();
  EXPECT_FALSE(sdk.isShowIDCardView());
  sdk.Init();
  auto bridge = JavaSdkStandIns::BridgeObject();
  bridge->ClearCalls();
  sdk.launchPay("iap", "cp-1", "{}", 600, "CNY", 3, "r9", "open", "名字", 1700000000, 12, 2, "wx", "Gems");
  sdk.postErrorLog("boom");
  sdk.screenshot("/data/shot.png");
  sdk.showLogin();
  sdk.SetAdListener([](const std::string&) {});
  auto calls = bridge->Calls();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].method, "launchPay");
  std::vector<JavaValue> order{"iap", "cp-1", "{}", 600, "CNY", 3, "r9", "open", "名字", 1700000000,
                               12, 2, "wx", "Gems"};
  EXPECT_EQ(calls[0].args, order);
  EXPECT_EQ(calls[1].method, "postErrorLog");
  EXPECT_EQ(calls[2].method, "getCaptureCompleted");
  EXPECT_EQ(calls[2].args, std::vector<JavaValue>{JavaValue("/data/shot.png")});
  EXPECT_EQ(calls[3].method, "showLogin");
}

namespace {
// A bridge whose payment listeners are wrapped: setPayListener must go through the virtual.
class WrappingBridge : public QZSDK {
 public:
  int wrapped = 0;
  void SetPayVerifyListener(TextAction a, TextAction b, TextAction c, TextAction d) override {
    ++wrapped;
    QZSDK::SetPayVerifyListener(a, b, c, d);
  }
};
}  // namespace

TEST_F(SdkFixture, PaymentListenersAreStoredThroughTheVirtualStep) {
  WrappingBridge bridge;
  std::string got;
  bridge.setPayListener([&](const std::string& s) { got = "ok:" + s; }, {}, {}, {});
  EXPECT_EQ(bridge.wrapped, 1);
  SdkMessages::Deliver(bridge, "paySuccess", "7");
  EXPECT_EQ(got, "ok:7");
}

TEST_F(SdkFixture, ErrorLinesArePostedOncePerDistinctLine) {
  auto& sdk = QZSDK::Instance();
  sdk.Init();
  auto bridge = JavaSdkStandIns::BridgeObject();
  SdkLogForwarder forwarder;
  struct Line {
    std::string text, stack;
    LogType type;
  };
  const Line lines[] = {
      {"A", "s", LogType::Error},     {"A", "s", LogType::Error},  // same again: once
      {"B", "", LogType::Warning},                                 // never posted, but recorded
      {"A", "s", LogType::Error},                                  // posted again
      {"", "", LogType::Error},                                    // nothing to say
      {"", "at x()", LogType::Exception},                          // a stack alone is posted
      {"as", "", LogType::Assert},      {"plain", "", LogType::Log},
  };
  bridge->ClearCalls();
  for (const auto& l : lines) forwarder.OnLog(sdk, l.text, l.stack, l.type);
  std::vector<std::string> posted;
  for (const auto& c : bridge->CallsOf("postErrorLog")) posted.push_back(c.args.at(0).AsString());
  EXPECT_EQ(posted, (std::vector<std::string>{"Error: A\nstack trace: s", "Error: A\nstack trace: s",
                                              "nException: \nstack trace: at x()",
                                              "Assert: as\nstack trace: "}));
  EXPECT_EQ(forwarder.lastLogString, "plain");
  EXPECT_EQ(forwarder.lastLogType, LogType::Log);

  sdk.bIsCollcetLog = false;
  forwarder.OnLog(sdk, "C", "", LogType::Error);
  EXPECT_EQ(bridge->CallsOf("postErrorLog").size(), posted.size());
}

TEST(SdkLogForwarderFormat, LongLinesAreCutAtTheLimit) {
  const std::string head = "Error: ";
  const std::string tail = "\nstack trace: ";
  const std::size_t room = SdkLogForwarder::kMaxBytes - head.size() - tail.size();
  EXPECT_EQ(SdkLogForwarder::Format(std::string(room, 'x'), "", LogType::Error).size(), 10240u);
  std::string cut = SdkLogForwarder::Format(std::string(room + 1, 'x'), "", LogType::Error);
  EXPECT_EQ(cut.size(), 10240u);
  EXPECT_EQ(cut.substr(0, head.size()), head);
  // A cut never ends inside a character: here "é" (two bytes) straddles the limit.
  std::string straddling = std::string(SdkLogForwarder::kMaxBytes - head.size() - 1, 'x') + "é";
  std::string text = SdkLogForwarder::Format(straddling, "", LogType::Error);
  EXPECT_EQ(text, head + std::string(SdkLogForwarder::kMaxBytes - head.size() - 1, 'x'));
  EXPECT_EQ(SdkLogForwarder::Format("w", "s", LogType::Warning), "default: w\nstack trace: s");
}

TEST_F(SdkFixture, AFailingPostIsLoggedButNotPostedAgain) {
  StartBridge();
  auto bridge = JavaSdkStandIns::BridgeObject();
  bridge->SetFailure("postErrorLog", "java.lang.IllegalStateException: SDK not ready");
  // A second forwarder, as a copied receiver would have: still one post.
  SdkLogForwarder second;
  int token = Engine::Log::AddMainThreadHandler(
      [&](const std::string& text, const std::string& stack, LogType type) {
        second.OnLog(QZSDK::Instance(), text, stack, type);
      });
  Engine::Log::Error("first");
  Engine::Log::RemoveMainThreadHandler(token);
  EXPECT_EQ(bridge->CallsOf("postErrorLog").size(), 2u);  // one per forwarder, none for the failure
  EXPECT_TRUE(log.Contains(LogType::Error, "postErrorLog failed: java.lang.IllegalStateException"));
}
