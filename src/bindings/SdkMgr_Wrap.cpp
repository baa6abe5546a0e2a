#include "bindings/FunctionSlot.h"
#include "bindings/ListConvert.h"
#include "engine/js/Binding.h"
#include "platform/RewardAd.h"
#include "platform/SdkMgr.h"

namespace {

using S = SdkMgr;
using Text = std::string;
using Answer = JS::Callback<void(int, std::string)>;
using TextAction = JS::Callback<void(std::string)>;
using IntAction = JS::Callback<void(int)>;

// Bound by name the first time a script reads it.
JS::LazyMember CustomizeEventObj() {
  JS::LazyMember member;
  member.isStatic = true;
  member.name = "GetCustomizeEventObj";
  member.kind = JS::MemberKind::Method;
  member.resolve = [] {
    auto table = JS::ClassBuilder<S>()
                     .Function("GetCustomizeEventObj",
                               [](std::optional<Text> name, int id) { return S::GetCustomizeEventObj(name, id); })
                     .Build();
    return table.methods.begin()->second;
  };
  return member;
}

struct SdkMgr_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    return JS::ClassBuilder<S>()
        .Constructor(JS::New<S>())
        .Function("InitBugly", &S::InitBugly)
        .Function("getRegionInfo", &S::getRegionInfo)
        .Function("GetMemory", &S::GetMemory)
        .Function("getDeviceId", &S::getDeviceId)
        .Function("UmengInit", [](Text ios, Text android) { S::UmengInit(ios, android); },
                  [](Text ios, Text android, Text channel) { S::UmengInit(ios, android, channel); })
        .Function("LoadRewardedAd", &S::LoadRewardedAd)
        .Function("ShowRewardedAd", &S::ShowRewardedAd)
        .Function("DestroyAd", &S::DestroyAd)
        .Function("AppStoreInit", &S::AppStoreInit)
        .Function("WeChatInit", &S::WeChatInit)
        .Function("FaceBookInit", &S::FaceBookInit)
        .Function("GoogleLogin", [](TextAction action) { S::GoogleLogin(JS::ToFunction(action)); })
        .Function("FaceBookLogin", [](TextAction action) { S::FaceBookLogin(JS::ToFunction(action)); })
        .Function("facebookSignOut", &S::facebookSignOut)
        .Function("googleSignOut", &S::googleSignOut)
        .Function("ChannelSdk", [](int type) { S::ChannelSdk(type); },
                  [](int type, Answer callback) { S::ChannelSdk(type, JS::ToHostFunction<void(int, const Text&)>(callback)); })
        .Function("CreateAd", &S::CreateAd)
        .Function("isWeChatInstalled", &S::isWeChatInstalled)
        .Function("getShemesArgs", &S::getShemesArgs)
        .Function("WeChatLogin", [](TextAction callback) { S::WeChatLogin(JS::ToFunction(callback)); })
        .Function("WeChatShareText",
                  [](Text text, int type, IntAction callback) { S::WeChatShareText(text, type, JS::ToFunction(callback)); })
        .Function("WeChatShareImage", [](Text img, Text icon, int type, IntAction callback) {
          S::WeChatShareImage(img, icon, type, JS::ToFunction(callback));
        })
        .Function("WeChatShareWepPage", [](Text url, Text title, Text des, Text icon, int type, IntAction callback) {
          S::WeChatShareWepPage(url, title, des, icon, type, JS::ToFunction(callback));
        })
        .Function("GamePay", [](Text json, int type, IntAction callback) { S::GamePay(json, type, JS::ToFunction(callback)); })
        .Function("CopyToClipboard", &S::CopyToClipboard)
        .Function("getIpv6", &S::getIpv6)
        .Function("Vibrate", &S::Vibrate)
        .Function("ShowAgreement", &S::ShowAgreement)
        .Function("CustomizeEvent", &S::CustomizeEvent)
        .Function("GetPhoneNotchInfo", &S::GetPhoneNotchInfo)
        .Lazy(CustomizeEventObj())
        .Build();
  }
};

const JS::Registrar<S> kSdkMgr("SdkMgr", &SdkMgr_Wrap::GetRegisterInfo);

}  // namespace
