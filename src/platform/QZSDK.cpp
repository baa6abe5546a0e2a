/*
 * Holds the single SDK bridge and turns its operations into named calls on a Java object. Init
 * creates the receiver object and then looks up the Java side; Reset takes both down. Operations
 * that expect an answer store their callbacks first and call Java second, and the answers come
 * back later through the receiver. Calls made without a bound Java object are dropped, but their
 * callbacks stay stored.
 */
#include "platform/QZSDK.h"

#include "engine/android/JavaSdkStandIns.h"
#include "platform/QZSDKBehaviour.h"

using Engine::JavaSdkStandIns;

Engine::Ref<Engine::GameObject> QZSDK::cssdkObj;

namespace {
// A local static, built on first use and shared by Instance and Reset.
std::unique_ptr<QZSDK>& instanceSlot() {
  static std::unique_ptr<QZSDK> ins;
  return ins;
}
}  // namespace

// Creates the bridge again after a Reset, so references obtained before a Reset must not be kept.
QZSDK& QZSDK::Instance() {
  auto& ins = instanceSlot();
  if (!ins) ins = std::make_unique<QZSDK>();
  return *ins;
}

void QZSDK::Reset() {
  // The receiver goes first: its handlers call Instance(), which would build a new bridge once the
  // slot was empty.
  QZSDKBehaviour::DestroyReceiver(cssdkObj.get());
  cssdkObj.reset();
  instanceSlot().reset();
}

void QZSDK::Init() {
  // The receiver alone marks Init as done. It is made before the look-ups, so after one of them
  // throws, Reset has to run before Init can bind again.
  if (cssdkObj) return;
  cssdkObj = QZSDKBehaviour::CreateReceiver();
  MainActivity.emplace(JavaSdkStandIns::kPlayerClass);
  orlixCall.emplace(JavaSdkStandIns::kBridgeClass);
  orlixCallImpl = orlixCall->GetStaticObject(JavaSdkStandIns::kBridgeField);
}

// Only stores the callback; Java is not told.
void QZSDK::SetAdListener(TextAction action) { onadFeedBackAction = std::move(action); }

void QZSDK::initAd(const std::string& serverId, TextAction onLoad_ad_success,
                   TextAction onLoad_ad_fail) {
  // Stored before the call, so an answer that arrives during it already finds its callback.
  onLoad_ad_config_success = std::move(onLoad_ad_success);
  onLoad_ad_config_fail = std::move(onLoad_ad_fail);
  CallJava("initAd", serverId);
}

void QZSDK::fetchRewardAd(const std::string& adPositionId, const std::string& adId) {
  CallJava("fetchRewardAd", adPositionId, adId);
}

void QZSDK::showRewardAd(const std::string& adPositionId) { CallJava("showRewardAd", adPositionId); }

// Replaces all three callbacks at once; an empty argument clears the earlier one. Note the order:
// logout comes before error.
void QZSDK::SetListener(TextAction loginSuccess, TextAction logoutSuccess, TextAction error) {
  onloginSuccessAction = std::move(loginSuccess);
  onlogoutSuccessAction = std::move(logoutSuccess);
  onloginErrorAction = std::move(error);
  CallJava("setLoginListener");
}

void QZSDK::showLogin() { CallJava("showLogin"); }

void QZSDK::setPayListener(TextAction paysuccess, TextAction payfail, TextAction paycancel,
                           TextAction paying) {
  // Through the virtual step, so a bridge that overrides it sees the listeners.
  SetPayVerifyListener(std::move(paysuccess), std::move(payfail), std::move(paycancel),
                       std::move(paying));
  CallJava("setPayListener");
}

// Stores the callbacks without calling Java, so used alone it does not register a pay listener
// there.
void QZSDK::SetPayVerifyListener(TextAction paysuccess, TextAction payfail, TextAction paycancel,
                                 TextAction paying) {
  onpayverifySuccess = std::move(paysuccess);
  onpayverifyFail = std::move(payfail);
  onpayverifyCancel = std::move(paycancel);
  onpayverifyPaying = std::move(paying);
}

void QZSDK::launchPay(const std::string& iapId, const std::string& cpOrderId,
                      const std::string& extraParams, int realCurrencyAmount,
                      const std::string& realCurrencyType, int serverId, const std::string& roleId,
                      const std::string& cpOpenId, const std::string& roleName, int roleCreateTime,
                      int roleLevel, int vipLevel, const std::string& paymentType,
                      const std::string& goodsName) {
  // Arguments are positional, and neighbours often share a type, so a swapped pair would still
  // compile.
  CallJava("launchPay", iapId, cpOrderId, extraParams, realCurrencyAmount, realCurrencyType,
           serverId, roleId, cpOpenId, roleName, roleCreateTime, roleLevel, vipLevel, paymentType,
           goodsName);
}

std::string QZSDK::getPhoneNotchInfo() { return CallJava("getPhoneNotchInfo").AsString(); }

void QZSDK::postErrorLog(const std::string& errorLog) { CallJava("postErrorLog", errorLog); }

void QZSDK::customizeEvent(int eventId, const std::string& customizeEvent) {
  CallJava("customizeEvent", eventId, customizeEvent);
}

// Takes no picture: it tells Java that a capture has already been written to this path.
void QZSDK::screenshot(const std::string& filePath) { CallJava("getCaptureCompleted", filePath); }

bool QZSDK::isShowIDCardView() {
  // Answers false directly instead of converting the empty value of a skipped call.
  if (!orlixCallImpl) return false;
  return CallJava("isShowIDCardView").AsBool();
}

void QZSDK::showIDCardView() { CallJava("showIDCardView"); }

void QZSDK::showPrivacyAgreement(const std::string& privacyName) {
  CallJava("showPrivacyAgreement", privacyName);
}

void QZSDK::cancelAccountData(TextAction OnCancelAccountDataCallback) {
  onCancelAccountDataCallback = std::move(OnCancelAccountDataCallback);
  CallJava("cancelAccountData");
}
