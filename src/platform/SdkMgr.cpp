#include "platform/SdkMgr.h"

#include <nlohmann/json.hpp>

#include "platform/QZSDK.h"

void SdkMgr::ChannelSdk(int, Callback) {}

void SdkMgr::Vibrate() {}

void SdkMgr::InitBugly(const std::string&, const std::string&) {}

void SdkMgr::UmengInit(const std::string&, const std::string&, const std::string&) {}

std::string SdkMgr::GetCustomizeEventObj(const std::optional<std::string>& eventName, int eventId) {
  nlohmann::ordered_json balance;
  balance["event_id"] = eventId;
  balance["event_name"] = eventName ? nlohmann::ordered_json(*eventName) : nlohmann::ordered_json();
  nlohmann::ordered_json obj;
  obj["server_id"] = 1;
  obj["server_name"] = "1";
  obj["role_id"] = "-1";
  obj["role_name"] = "-1";
  for (const char* key : {"role_create_time", "role_level", "party_id", "vip_level", "vip_remain",
                          "history_recharge", "vip_type"}) {
    obj[key] = 0;
  }
  obj["currency_balance_info"] = std::move(balance);
  return obj.dump();
}

void SdkMgr::CustomizeEvent(int eventId, const std::string& customizeEvent) {
  QZSDK::customizeEvent(eventId, customizeEvent);
}
