#pragma once
// The door through which scripts and host steps reach the Android side.
#include <functional>
#include <optional>
#include <string>

class SdkMgr {
 public:
  // Script callbacks receive the request's type code and "ok" for success, "" for failure or
  // when nothing is ready; login and payment messages are relayed unchanged.
  using Callback = std::function<void(int type, const std::string& text)>;

  // Dispatches an SDK request by type code (0 starts the bridge, 4 asks for the ad setup).
  static void ChannelSdk(int type, Callback callback = {});
  // A short vibration through the game's own activity.
  static void Vibrate();

  // Crash-report and second analytics services are not present on this platform.
  static void InitBugly(const std::string& iOS_ID, const std::string& android_ID);
  static void UmengInit(const std::string& iOS_ID, const std::string& android_ID,
                        const std::string& channel = "");

  // The fixed analytics object the SDK expects for a customised event; a missing name
  // is written as null.
  static std::string GetCustomizeEventObj(const std::optional<std::string>& eventName, int eventId);
  // Dropped without notice while the SDK bridge has not been started.
  static void CustomizeEvent(int eventId, const std::string& customizeEvent);
};
