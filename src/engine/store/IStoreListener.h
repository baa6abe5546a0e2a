#pragma once
// What the store tells the game, in slot order.
#include <memory>

#include "engine/store/FailureReasons.h"
#include "engine/store/Product.h"

namespace Engine {

enum class PurchaseProcessingResult : int { Complete = 0, Pending = 1 };

struct PurchaseEventArgs {
  std::shared_ptr<Product> purchasedProduct;
};

class IStoreController;
class IExtensionProvider;

class IStoreListener {
 public:
  virtual ~IStoreListener() = default;
  virtual void OnInitializeFailed(InitializationFailureReason error) = 0;
  // Pending keeps the purchase unfinished: the store offers it again later.
  virtual PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& e) = 0;
  virtual void OnPurchaseFailed(std::shared_ptr<Product> product, PurchaseFailureReason reason) = 0;
  virtual void OnInitialized(IStoreController* controller, IExtensionProvider* extensions) = 0;
};

}  // namespace Engine
