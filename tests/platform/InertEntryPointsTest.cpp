#include <gtest/gtest.h>

#include "platform/AppleHelper.h"
#include "platform/EventLog.h"
#include "platform/FirebaseEvent.h"
#include "platform/RewardAd.h"
#include "platform/SdkHelper.h"

TEST(InertEntryPoints, AnswerTheirConstantsAndNeverCallBack) {
  EXPECT_EQ(SdkHelper::GetQuickSdkChannelCode(), -1);
  EXPECT_EQ(SdkHelper::GetQuickSdkChannelCode(), -1);
  SdkHelper::QuickSdkPay("{}");
  SdkHelper::ReportCompletePurchase("p", "n", 1, "USD");

  bool called = false;
  AppleHelper apple;
  apple.Init([&](int, const std::string&) { called = true; });
  apple.Update();
  EXPECT_FALSE(called);

  RewardAd ad("unit");
  EXPECT_TRUE(ad.useAdMob);
  RewardAd::OnAdEvent = [&](const std::string&, const std::string&, const std::string&) { called = true; };
  ad.LoadAd();
  ad.LoadCustomSdk();
  ad.Show();
  ad.Destroy();
  RewardAd::DebugAd();
  EXPECT_TRUE(static_cast<bool>(RewardAd::OnAdEvent));
  EXPECT_FALSE(called);
  RewardAd::OnAdEvent = nullptr;

  EventLog::Event("e");
  EventLog::Event("event_hotUpdate", "label");
  EventLog::Event("event_hotUpdate", EventLog::Attributes{{"beforeGuide", "x"}});
  EventLog::Event("e", EventLog::Attributes{}, 3);
  EventLog::Pay(6.0, EventLog::PaySource::支付宝, 60.0);
  EventLog::Pay(6.0, EventLog::PaySource::Source30, "gem", 1, 6.0);
  EventLog::ProfileSignIn("u", "p");
  EventLog::ProfileSignOff();
  FirebaseEvent::LogEvent("e", "p", std::int64_t{1} << 40);
  FirebaseEvent::LogEvent("e", {{"k", FirebaseEvent::Value(2.5)}});
  FirebaseEvent::SetUserId("u");
}

TEST(InertEntryPoints, PaymentSourcesKeepTheirNumbers) {
  EXPECT_EQ(static_cast<int>(EventLog::PaySource::AppStore), 1);
  EXPECT_EQ(static_cast<int>(EventLog::PaySource::电信), 7);
  EXPECT_EQ(static_cast<int>(EventLog::PaySource::Paypal), 8);
  EXPECT_EQ(static_cast<int>(EventLog::PaySource::Source9), 9);
  EXPECT_EQ(static_cast<int>(EventLog::PaySource::Source30), 30);
}
