#pragma once
// A rewarded advertisement of a mobile ad network that this platform does not use; rewarded
// ads go through the SDK (SdkMgr.ChannelSdk 8 and 5).
#include <functional>
#include <string>

class RewardAd {
 public:
  using AdEvent = std::function<void(const std::string&, const std::string&, const std::string&)>;

  explicit RewardAd(const std::string& adUnitId);

  static void DebugAd();
  void LoadAd();
  void LoadCustomSdk();
  void Show();
  void Destroy();

  // Kept when set; nothing raises it.
  static AdEvent OnAdEvent;
  bool useAdMob = true;
};
