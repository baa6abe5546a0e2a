#include "bindings/FunctionSlot.h"
#include "engine/js/Binding.h"
#include "platform/RewardAd.h"

namespace {

using R = RewardAd;
using AdEvent = JS::Callback<void(std::string, std::string, std::string)>;

struct RewardAd_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    return JS::ClassBuilder<R>()
        .Constructor([](std::string adUnitId) { return std::make_shared<R>(adUnitId); })
        .Function("DebugAd", &R::DebugAd)
        .Method("LoadAd", &R::LoadAd)
        .Method("Show", &R::Show)
        .Method("Destroy", &R::Destroy)
        .StaticProperty(
            "OnAdEvent", [] { return JS::ToScriptCallback<void(std::string, std::string, std::string)>(R::OnAdEvent); },
            [](AdEvent callback) {
              R::OnAdEvent = JS::ToHostFunction<void(const std::string&, const std::string&, const std::string&)>(callback);
            })
        .Property("useAdMob", &R::useAdMob)
        .Build();
  }
};

const JS::Registrar<R> kRewardAd("RewardAd", &RewardAd_Wrap::GetRegisterInfo);

}  // namespace
