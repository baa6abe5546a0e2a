/*
 * Accepts role, payment and purchase calls and drops their arguments, giving the caller no sign of
 * it.
 */
#include "platform/SdkHelper.h"

int SdkHelper::GetQuickSdkChannelCode() { return -1; }
void SdkHelper::QuickSdkCreateRole(const std::string&) {}
void SdkHelper::QuickSdkUpgradeRole(const std::string&) {}
void SdkHelper::QuickSdkPay(const std::string&) {}
void SdkHelper::ReportCompletePurchase(const std::string&, const std::string&, int, const std::string&) {}
