#pragma once
// The bridge to the maker's SDK on the Java side. Host calls go to the Java bridge object
// (the static field "orlixCall" of the SDK's bridge class); the SDK answers with named
// messages to the scene object "QZSdk", whose receiver (QZSDKBehaviour) hands each to the
// callback stored here. Until Init has bound the Java object every Java call is skipped;
// callbacks are stored either way.
#include <memory>
#include <optional>

#include "engine/android/AndroidJavaClass.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "platform/QZSDKBase.h"

class QZSDK : public QZSDKBase {
 public:
  static QZSDK& Instance();
  // Back to the state at process start: no receiver object, no Java object, no callbacks.
  static void Reset();

  // Makes the receiver object "QZSdk" and binds the Java bridge object; once only. A failed
  // class or field look-up reaches the caller.
  void Init();
  // True once Init has bound a (non-null) Java bridge object.
  bool HasJavaObject() const { return orlixCallImpl != nullptr; }

  void SetAdListener(TextAction action) override;
  void initAd(const std::string& serverId, TextAction onLoad_ad_success,
              TextAction onLoad_ad_fail) override;
  void fetchRewardAd(const std::string& adPositionId, const std::string& adId) override;
  void showRewardAd(const std::string& adPositionId) override;
  void SetListener(TextAction loginSuccess, TextAction logoutSuccess, TextAction error) override;
  void showLogin() override;
  void setPayListener(TextAction paysuccess, TextAction payfail, TextAction paycancel,
                      TextAction paying) override;
  void SetPayVerifyListener(TextAction paysuccess, TextAction payfail, TextAction paycancel,
                            TextAction paying) override;
  void launchPay(const std::string& iapId, const std::string& cpOrderId,
                 const std::string& extraParams, int realCurrencyAmount,
                 const std::string& realCurrencyType, int serverId, const std::string& roleId,
                 const std::string& cpOpenId, const std::string& roleName, int roleCreateTime,
                 int roleLevel, int vipLevel, const std::string& paymentType,
                 const std::string& goodsName) override;
  std::string getPhoneNotchInfo() override;
  void postErrorLog(const std::string& errorLog) override;
  void customizeEvent(int eventId, const std::string& customizeEvent) override;
  void screenshot(const std::string& filePath) override;
  bool isShowIDCardView() override;
  void showIDCardView() override;
  void showPrivacyAgreement(const std::string& privacyName) override;
  void cancelAccountData(TextAction OnCancelAccountDataCallback) override;

  // The receiver object, absent until Init.
  static Engine::Ref<Engine::GameObject> cssdkObj;

  // Switches the forwarding of engine error lines to the SDK.
  bool bIsCollcetLog = true;

  TextAction onCustomServiceListenerSuccessAction, onCustomServiceListenerFailureAction,
      onPushMessagingAction, onClickNotificationAction, onloginSuccessAction, onloginErrorAction,
      onadFeedBackAction, onlogoutSuccessAction, onExitAction, onpayverifySuccess, onpayverifyFail,
      onpayverifyCancel, onpayverifyPaying, onshareSuccess, onshareCancel, onshareError,
      onloaderSuccess, onloaderFail, ongetFriendsListAction, onGravityMsgListion,
      onGyroscopeMsgListion, onLocationData, onPHOTO_Msg_Action, PUSH_MSG, onLoad_ad_config_success,
      onLoad_ad_config_fail, onIs_first_run, OnGetHotUpdateConfig, onVerifyResultAction,
      onStartVerify_Success, onStartVerify_Failed, onVerifyIDCardCallback, onVerifyIDCardFailed,
      onRemainingTimeCallback, onRealNameResultCallback, onCancelAccountDataCallback,
      onGetABTestVersionCallBack, onShareCallBack, onrequestPermissionCallBack,
      ongetSubscriptionListCallBack;

 private:
  // Calls the Java bridge object when it is bound; otherwise the call is skipped.
  template <class... Args>
  Engine::JavaValue CallJava(const std::string& method, Args&&... args) {
    if (!orlixCallImpl) return {};
    return orlixCallImpl->Call(method, std::forward<Args>(args)...);
  }

  std::optional<Engine::AndroidJavaClass> MainActivity;
  std::optional<Engine::AndroidJavaClass> orlixCall;
  std::shared_ptr<Engine::AndroidJavaObject> orlixCallImpl;
};
