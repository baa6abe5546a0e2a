#include "core/DevicePerformanceUtil.h"
#include "engine/js/Binding.h"

namespace {
struct DevicePerformanceUtil_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    using D = DevicePerformanceUtil;
    return JS::ClassBuilder<D>()
        .Function("OnAwake", &D::OnAwake)
        .Function("OnDestroy", &D::OnDestroy)
        .Function("GetDevicePerformanceLevel", &D::GetDevicePerformanceLevel)
        .Function("SetQuality", &D::SetQuality)
        .Function("SetFps", &D::SetFps)
        .Function("SetResolution", &D::SetResolution)
        .Function("GetDeviceName", &D::GetDeviceName)
        .Function("EnableDepthAndOpaqueTexture", &D::EnableDepthAndOpaqueTexture)
        .StaticProperty("curLevel", &D::curLevel)
        .Build();
  }
};
const JS::Registrar<DevicePerformanceUtil> kDevicePerformanceUtil("DevicePerformanceUtil",
                                                                  &DevicePerformanceUtil_Wrap::GetRegisterInfo);
}  // namespace
