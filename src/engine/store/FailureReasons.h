#pragma once
// Why the store could not start, or why a purchase failed, by number and by name.
#include <string>

namespace Engine {

enum class InitializationFailureReason : int {
  PurchasingUnavailable = 0,
  NoProductsAvailable = 1,
  AppNotKnown = 2,
};

enum class PurchaseFailureReason : int {
  PurchasingUnavailable = 0,
  ExistingPurchasePending = 1,
  ProductUnavailable = 2,
  SignatureInvalid = 3,
  UserCancelled = 4,
  PaymentDeclined = 5,
  DuplicateTransaction = 6,
  Unknown = 7,
};

std::string ReasonName(InitializationFailureReason reason);
std::string ReasonName(PurchaseFailureReason reason);

}  // namespace Engine
