#pragma once
// Sorts the device into one of three performance tiers and applies a tier as render
// resolution, quality level, particle tier and target frame rate. At start-up only the tier
// and the resolution are applied; quality and frame rate when the scripts ask.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"

enum class DevicePerformanceLevel : int { Low = 0, Mid = 1, High = 2 };

class DevicePerformanceUtil {
 public:
  DevicePerformanceUtil() = delete;

  static inline DevicePerformanceLevel curLevel = DevicePerformanceLevel::Low;
  // Raised by SetQuality, in subscription order.
  static Engine::Event<DevicePerformanceLevel> onSettingChanged;
  // What follows the tier's quality the moment it is set, before `onSettingChanged` is raised
  // (the particle tier registers here when the program starts); called for known tiers only.
  static void AddQualityFollower(std::function<void(DevicePerformanceLevel)> follower);

  // First call only: computes the tier and applies its resolution.
  static void OnAwake();
  static void OnDestroy() {}
  static DevicePerformanceLevel GetDevicePerformanceLevel();
  static void SetResolution(DevicePerformanceLevel level);
  static void SetQuality(DevicePerformanceLevel level);
  static void SetFps(DevicePerformanceLevel level);
  static std::string GetDeviceName();
  static void EnableDepthAndOpaqueTexture(bool openDepth, bool openOpaque) {
    (void)openDepth;
    (void)openOpaque;
  }

  // For tests: forget the screen size read at first use, the tier and the one-time start.
  static void ResetForTests();

 private:
  static std::vector<std::function<void(DevicePerformanceLevel)>>& QualityFollowers();
  static void ReadScreen();
  static inline int Width = 0;
  static inline int Height = 0;
  static inline bool screenRead = false;
  static inline bool isInit = false;
};
