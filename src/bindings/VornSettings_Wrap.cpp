#include "bindings/ListConvert.h"
#include "core/VornSettings.h"
#include "engine/js/Binding.h"

namespace {

struct VornSettings_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    using S = VornSettings;
    return JS::ClassBuilder<S>()
        .Constructor(JS::New<S>())
        .StaticProperty("Ins", [] { return S::Ins(); }, [](std::shared_ptr<S> settings) { S::Ins(std::move(settings)); })
        .Property("DisplayVersion", &S::DisplayVersion)
        .Property("StoragePath", &S::StoragePath)
        .Property("Host", &S::Host)
        .Property("Port", &S::Port)
        .Property("ID", &S::ID)
        .Property("SendTimeout", &S::SendTimeout)
        .Property("EnableHotUpdate", &S::EnableHotUpdate)
        .Property("MainVersion", &S::MainVersion)
        .Property("SubVersion", &S::SubVersion)
        .Property("UpdateVersion", &S::UpdateVersion)
        .Property("ResUrl", &S::ResUrl)
        .Property("PosDistance", &S::PosDistance)
        .Property("DeltaTime", &S::DeltaTime)
        .Property("IsScriptDebug", &S::IsScriptDebug)
        .Property("disableLog", &S::disableLog)
        .Property("androidBuglyID", &S::androidBuglyID)
        .Property("iosBuglyID", &S::iosBuglyID)
        .Property("wechatAppID", &S::wechatAppID)
        .Property("androidUmengID", &S::androidUmengID)
        .Property("iosUmengID", &S::iosUmengID)
        .Property("Channel", &S::Channel)
        .Property("parentChannel", &S::parentChannel)
        .Property("DownloadUrl", &S::DownloadUrl)
        .Property("servers", &S::servers)
        .Property("pkg", &S::pkg)
        .Build();
  }
};

const JS::Registrar<VornSettings> kVornSettings("VornSettings", &VornSettings_Wrap::GetRegisterInfo);

}  // namespace
