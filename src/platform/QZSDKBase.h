/*
 * Defines the SDK operations as virtual methods with harmless defaults, so a host can work against
 * the base type whether or not a real bridge stands behind it. Actions do nothing, and the two
 * queries return fixed values. Results of asynchronous operations travel through TextAction
 * callbacks, each taking one text.
 */
#pragma once
// The operations of the maker's SDK that the host uses. The base answers nothing and asks
// nothing; QZSDK carries them to the Java side.
#include <functional>
#include <string>

using TextAction = std::function<void(const std::string&)>;

// The base bodies ignore their arguments on purpose.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class QZSDKBase {
 public:
  // Virtual, so deleting a bridge through a base pointer also destroys its stored callbacks.
  virtual ~QZSDKBase() = default;

  virtual void SetAdListener(TextAction action) {}
  // Both callbacks are dropped uncalled, so a caller must not wait for either one.
  virtual void initAd(const std::string& serverId, TextAction onLoad_ad_success,
                      TextAction onLoad_ad_fail) {}
  virtual void fetchRewardAd(const std::string& adPositionId, const std::string& adId) {}
  virtual void showRewardAd(const std::string& adPositionId) {}
  virtual void SetListener(TextAction loginSuccess, TextAction logoutSuccess, TextAction error) {}
  virtual void showLogin() {}
  // Does not pass the callbacks to SetPayVerifyListener; that forwarding belongs to QZSDK's
  // override.
  virtual void setPayListener(TextAction paysuccess, TextAction payfail, TextAction paycancel,
                              TextAction paying) {}
  virtual void SetPayVerifyListener(TextAction paysuccess, TextAction payfail, TextAction paycancel,
                                    TextAction paying) {}
  virtual void launchPay(const std::string& iapId, const std::string& cpOrderId,
                         const std::string& extraParams, int realCurrencyAmount,
                         const std::string& realCurrencyType, int serverId, const std::string& roleId,
                         const std::string& cpOpenId, const std::string& roleName, int roleCreateTime,
                         int roleLevel, int vipLevel, const std::string& paymentType,
                         const std::string& goodsName) {}
  // Empty text stands for no notch information.
  virtual std::string getPhoneNotchInfo() { return ""; }
  virtual void postErrorLog(const std::string& errorLog) {}
  virtual void customizeEvent(int eventId, const std::string& customizeEvent) {}
  // The path names a finished picture, not one to be taken.
  virtual void screenshot(const std::string& filePath) {}
  virtual bool isShowIDCardView() { return false; }
  virtual void showIDCardView() {}
  virtual void showPrivacyAgreement(const std::string& privacyName) {}
  virtual void cancelAccountData(TextAction OnCancelAccountDataCallback) {}
};

#pragma GCC diagnostic pop
