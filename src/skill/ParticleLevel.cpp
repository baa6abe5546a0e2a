#include "skill/ParticleLevel.h"

#include "core/DevicePerformanceUtil.h"

// The particle tier follows the device tier whenever the scripts set its quality.
static const bool followsDeviceTier = [] {
  DevicePerformanceUtil::AddQualityFollower([](DevicePerformanceLevel level) {
    ParticleLevel::deviceLevel = level == DevicePerformanceLevel::High  ? DeviceLevel::High
                                 : level == DevicePerformanceLevel::Mid ? DeviceLevel::Medium
                                                                        : DeviceLevel::Low;
  });
  return true;
}();
