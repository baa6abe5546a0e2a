#pragma once
// The door through which scripts and host steps reach the Android side: the maker's SDK
// (through QZSDK), the game's own activity, and entry points that other channels fill and
// this platform leaves empty.
#include <functional>
#include <optional>
#include <string>

#include "engine/android/AndroidJavaClass.h"

class RewardAd;

class SdkMgr {
 public:
  // Script callbacks receive the request's type code and "ok" for success, "" for failure or
  // when nothing is ready; login and payment messages are relayed unchanged.
  using Callback = std::function<void(int type, const std::string& text)>;
  using TextCallback = std::function<void(const std::string&)>;
  using IntCallback = std::function<void(int)>;

  // Dispatches an SDK request by type code: 0 starts the bridge, 1 login, 2 asks whether the
  // identity-card view is due, 3 shows it, 4 asks for the ad setup, 5 shows the rewarded ad,
  // 6 deletes the account, 7 installs the payment listener, 8 loads the rewarded ad.
  static void ChannelSdk(int type, Callback callback = {});

  // Device services of the game's activity.
  static float GetMemory();  // -1 when the activity cannot answer
  static std::string getDeviceId();
  static void Vibrate();
  static std::string getRegionInfo();
  // The game-server client's address family: always IPv4 here ("host&&ipv4").
  static std::string getIpv6(const std::string& mHost);
  static std::string GetPhoneNotchInfo();
  static void ShowAgreement(const std::string& str);

  // The fixed analytics object the SDK expects for a customised event; a missing name
  // is written as null.
  static std::string GetCustomizeEventObj(const std::optional<std::string>& eventName, int eventId);
  // Dropped without notice while the SDK bridge has not been started.
  static void CustomizeEvent(int eventId, const std::string& customizeEvent);

  // Services of other channels: accepted and ignored on this platform.
  static void InitBugly(const std::string& iOS_ID, const std::string& android_ID);
  static void UmengInit(const std::string& iOS_ID, const std::string& android_ID,
                        const std::string& channel = "");
  static void LoadRewardedAd(const std::string& adUnitId);
  static void ShowRewardedAd(const std::string& adUnitId);
  static void DestroyAd();
  static void AppStoreInit();
  static void WeChatInit(const std::string& App_ID, const std::string& Schemes);
  static void FaceBookInit();
  static void GoogleLogin(TextCallback action);
  static void FaceBookLogin(TextCallback action);
  static void facebookSignOut();
  static void googleSignOut();
  static void WeChatLogin(TextCallback callback);
  static void WeChatShareText(const std::string& text, int type, IntCallback callback);
  static void WeChatShareImage(const std::string& img_path, const std::string& icon_path, int type,
                               IntCallback callback);
  static void WeChatShareWepPage(const std::string& url, const std::string& title,
                                 const std::string& des, const std::string& icon_path, int type,
                                 IntCallback callback);
  static void GamePay(const std::string& json, int type, IntCallback callback);
  static void CopyToClipboard(const std::string& json);
  static RewardAd* CreateAd(const std::string& adUnitId, bool useAdMob);
  static bool isWeChatInstalled();
  static std::string getShemesArgs();

  // The rewarded advertisement's id and position key from the ad setup; absent until a
  // setup with a rewarded entry has arrived.
  static std::optional<std::string> channelAd;
  static std::optional<std::string> ad_position;

  // Back to the state at process start (ad setup forgotten), for tests and engine reset.
  static void Reset();

 private:
  static Engine::AndroidJavaClass& VornActivity();

  static void InitHalvoSDK();
  static void HalvoSDKLogin(int type, Callback callback);
  static void IsShowIDCardView(int type, Callback callback);
  static void ShowCardView(int type, Callback callback);
  static void InitHalvoAD();
  static void ShowHalvoAD(int type, Callback callback);
  static void CancelAccountData(int type, Callback callback);
  static void SetPayListener(int type, Callback callback);
  static void LoadHalvoAD(int type, Callback callback);

  static void OnAdConfig(const std::string& s);
  static void OnLoadStatus(int type, const Callback& callback, const std::string& s);
  static void OnShowStatus(int type, const Callback& callback, const std::string& s);
  static void OnCancelAnswer(int type, const Callback& callback, const std::string& s);
};
