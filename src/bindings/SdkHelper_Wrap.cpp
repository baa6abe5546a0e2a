#include "engine/js/Binding.h"
#include "platform/SdkHelper.h"

namespace {

using H = SdkHelper;

struct SdkHelper_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    return JS::ClassBuilder<H>()
        .Constructor(JS::New<H>())
        .Function("GetQuickSdkChannelCode", &H::GetQuickSdkChannelCode)
        .Function("QuickSdkCreateRole", &H::QuickSdkCreateRole)
        .Function("QuickSdkUpgradeRole", &H::QuickSdkUpgradeRole)
        .Function("QuickSdkPay", &H::QuickSdkPay)
        .Function("ReportCompletePurchase", &H::ReportCompletePurchase)
        .Build();
  }
};

const JS::Registrar<H> kSdkHelper("SdkHelper", &SdkHelper_Wrap::GetRegisterInfo);

}  // namespace
