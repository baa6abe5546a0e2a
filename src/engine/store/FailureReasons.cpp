/*
 * Turns store failure codes into text, with one overload for startup failures and one for
 * purchases. Named values return their enumerator's name, others their number.
 */
#include "engine/store/FailureReasons.h"

namespace Engine {

std::string ReasonName(InitializationFailureReason reason) {
  switch (reason) {
    case InitializationFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable: return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown: return "AppNotKnown";
  }
  // Reached for a value cast from an unlisted integer: 9 gives "9". Leaving out a default case
  // lets compilers warn when a new enumerator has no name here.
  return std::to_string(static_cast<int>(reason));
}

std::string ReasonName(PurchaseFailureReason reason) {
  switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled: return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown: return "Unknown";
  }
  return std::to_string(static_cast<int>(reason));
}

}  // namespace Engine
