#pragma once
// The store purchasing service. Initialize starts the store with a product list and a
// listener; everything the store does after that is reported to the listener on the main
// thread. A headless run has no store behind it: the store's side (finishing or failing
// the start, purchases, failures) is driven through the calls below, by tests and tools.
#include <memory>
#include <string>
#include <vector>

#include "engine/store/ConfigurationBuilder.h"
#include "engine/store/IStoreListener.h"

namespace Engine {

class IStoreController {
 public:
  virtual ~IStoreController() = default;
  virtual std::vector<std::shared_ptr<Product>> products() const = 0;
  virtual void InitiatePurchase(const std::string& productId) = 0;
  virtual void ConfirmPendingPurchase(std::shared_ptr<Product> product) = 0;
};

class IExtensionProvider {
 public:
  virtual ~IExtensionProvider() = default;
};

class Store {
 public:
  // Each call starts a new initialisation that replaces the one before; the listener must
  // stay alive until it is replaced or Forget is called.
  static void Initialize(IStoreListener* listener, const ConfigurationBuilder& builder);
  // The listener is gone: nothing is reported to it any more.
  static void Forget(IStoreListener* listener);

  // What the game asked for.
  static int initializationCount();
  static std::vector<ProductDefinition> registeredProducts();
  static std::vector<std::string> pendingPurchases();
  static std::vector<std::string> confirmedPurchases();

  // The store's side.
  static void CompleteInitialization();  // OnInitialized, then every pending purchase again
  static void FailInitialization(InitializationFailureReason reason);
  static void DisconnectBillingService();  // the Google Play listener of the configuration
  static PurchaseProcessingResult Purchase(const std::string& productId, const std::string& receipt);
  static void FailPurchase(const std::string& productId, PurchaseFailureReason reason);
  static std::shared_ptr<Product> FindProduct(const std::string& productId);

  static void Reset();
};

}  // namespace Engine
