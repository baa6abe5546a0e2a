/*
 * Routes a named SDK message to the matching callback slot of QZSDK. The names sit in one fixed
 * table of member pointers, so Deliver looks up the slot by name and reads it from the bridge it
 * was handed. The exception is "order_id", which is kept out of the table because its text decides
 * between two slots. IsKnown answers from the same table and the same exception without calling
 * anything.
 */
#include "platform/SdkMessages.h"

#include <map>

#include "platform/QZSDK.h"

namespace {

using Slot = TextAction QZSDK::*;

// Built on the first call and kept, so the lookups share one map. Names match exactly, case
// included. Several names may lead to one slot, as "photoAlbumSuccess" and "photoAlbumError" do;
// the callback then gets just the text and cannot tell which name arrived.
const std::map<std::string, Slot>& table() {
  static const std::map<std::string, Slot> t = {
      {"loginSuccess", &QZSDK::onloginSuccessAction},
      {"onLoginSuccess", &QZSDK::onloginSuccessAction},
      {"logoutSuccess", &QZSDK::onlogoutSuccessAction},
      {"loginError", &QZSDK::onloginErrorAction},
      {"adStatus", &QZSDK::onadFeedBackAction},
      {"onPayVerifySuccess", &QZSDK::onpayverifySuccess},
      {"paySuccess", &QZSDK::onpayverifySuccess},
      {"onPayVerifyFail", &QZSDK::onpayverifyFail},
      {"payFail", &QZSDK::onpayverifyFail},
      {"payCancel", &QZSDK::onpayverifyCancel},
      {"paying", &QZSDK::onpayverifyPaying},
      {"shareSuccess", &QZSDK::onshareSuccess},
      {"shareCancel", &QZSDK::onshareCancel},
      {"shareError", &QZSDK::onshareError},
      {"loaderSuccess", &QZSDK::onloaderSuccess},
      {"loaderFail", &QZSDK::onloaderFail},
      {"isExitWindow", &QZSDK::onExitAction},
      {"getFriendsList", &QZSDK::ongetFriendsListAction},
      {"gravityMsg", &QZSDK::onGravityMsgListion},
      {"gyroscopeMsg", &QZSDK::onGyroscopeMsgListion},
      {"locationMsg", &QZSDK::onLocationData},
      {"photoAlbumSuccess", &QZSDK::onPHOTO_Msg_Action},
      {"photoAlbumError", &QZSDK::onPHOTO_Msg_Action},
      {"pushMsg", &QZSDK::PUSH_MSG},
      {"pushToken", &QZSDK::PUSH_MSG},
      {"pushErrorMsg", &QZSDK::PUSH_MSG},
      {"load_ad_config_success", &QZSDK::onLoad_ad_config_success},
      {"load_ad_config_fail", &QZSDK::onLoad_ad_config_fail},
      {"is_first_run", &QZSDK::onIs_first_run},
      {"getHotUpdateConfigCallback", &QZSDK::OnGetHotUpdateConfig},
      {"verifyResultCallback", &QZSDK::onVerifyResultAction},
      {"startVerifyActivityCallback", &QZSDK::onStartVerify_Success},
      {"startVerifyActivityFailed", &QZSDK::onStartVerify_Failed},
      {"verifyIDCardCallback", &QZSDK::onVerifyIDCardCallback},
      {"verifyIDCardFailed", &QZSDK::onVerifyIDCardFailed},
      {"remainingTimeCallback", &QZSDK::onRemainingTimeCallback},
      {"realNameResultCallback", &QZSDK::onRealNameResultCallback},
      {"cancelAccountDataCallback", &QZSDK::onCancelAccountDataCallback},
      {"getABTestVersionCallBack", &QZSDK::onGetABTestVersionCallBack},
      {"ORLIX_SHARE_CALLBACK", &QZSDK::onShareCallBack},
      {"permissionRequestResult", &QZSDK::onrequestPermissionCallBack},
      {"getSubscriptionList", &QZSDK::ongetSubscriptionListCallBack},
      {"csListenerSuccess", &QZSDK::onCustomServiceListenerSuccessAction},
      {"csListenerFailure", &QZSDK::onCustomServiceListenerFailureAction},
      {"csPushMessaging", &QZSDK::onPushMessagingAction},
      {"csClickNotification", &QZSDK::onClickNotificationAction},
  };
  return t;
}

// An unset slot is skipped, because calling an empty std::function would throw.
void Invoke(const TextAction& action, const std::string& text) {
  if (action) action(text);
}

}  // namespace

// "order_id" has to be named here as well as in Deliver, since the table does not hold it.
bool SdkMessages::IsKnown(const std::string& message) {
  return message == "order_id" || table().count(message) > 0;
}

// The result tells whether the name was recognised, not whether a callback ran: a known message
// whose slot is unset still returns true.
bool SdkMessages::Deliver(QZSDK& sdk, const std::string& message, const std::string& text) {
  if (message == "order_id") {
    // An order without an id counts as a failed payment: "order_id" with "" reaches
    // onpayverifyFail, and with "A17" it reaches onpayverifySuccess carrying "A17".
    if (text.empty()) {
      Invoke(sdk.onpayverifyFail, "");
    } else {
      Invoke(sdk.onpayverifySuccess, text);
    }
    return true;
  }
  auto it = table().find(message);
  if (it == table().end()) return false;
  // Copied first: a callback may replace its own slot while it runs.
  TextAction action = sdk.*(it->second);
  Invoke(action, text);
  return true;
}
