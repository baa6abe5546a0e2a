#include <gtest/gtest.h>

#include "platform/EventLog.h"
#include "platform/SdkMgr.h"

TEST(SdkMgr, CustomizedEventObjectHasItsFixedKeysInOrder) {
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

TEST(SdkMgr, EventsBeforeTheBridgeStartsAreDropped) {
  SdkMgr::CustomizeEvent(203, SdkMgr::GetCustomizeEventObj("getServerInfo", 10005));
  EventLog::Event("event_hotUpdate", "label");
  EventLog::Event("event_hotUpdate", {{"beforeGuide", "x"}});
}
