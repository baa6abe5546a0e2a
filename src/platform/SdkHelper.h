#pragma once
// A channel-aggregation SDK that this platform does not use.
#include <string>

class SdkHelper {
 public:
  // -1: no aggregation channel.
  static int GetQuickSdkChannelCode();
  static void QuickSdkCreateRole(const std::string& json);
  static void QuickSdkUpgradeRole(const std::string& json);
  static void QuickSdkPay(const std::string& json);
  static void ReportCompletePurchase(const std::string& productId, const std::string& productName,
                                     int quantity, const std::string& currency);
};
