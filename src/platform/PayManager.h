#pragma once
// The component through which scripts buy things. Two roads: Pay hands an order to the
// maker's SDK (whose answers reach the payment listener of SdkMgr.ChannelSdk 7), and
// InitPayment registers the products with the store and listens to it.
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/store/IStoreListener.h"

class PayManager : public Engine::Cloneable<PayManager, Engine::Behaviour>, public Engine::IStoreListener {
 public:
  using PurchaseCheck = std::function<void(const std::string& receipt, std::shared_ptr<Engine::Product>)>;

  PayManager() = default;
  PayManager(const PayManager& other);
  ~PayManager() override;

  // The one live component.
  static PayManager* manager;

  void InitPayment(const std::string& items);
  // The text is the payment order (a JSON object of fourteen keys), not a product id.
  void Pay(const std::string& goodId);
  void Pay2(const std::string& goodId, const std::string& payload, const std::string& url = "");
  // Not implemented on this platform: always fails.
  void OnInitializeFailed(int error, const std::string& message);
  void ConfirmPurchase(std::shared_ptr<Engine::Product> product);
  void ConfirmPurchase(const std::string& token);
  void RestoreTransactions();

  // The store's listener.
  void OnInitializeFailed(Engine::InitializationFailureReason error) override;
  Engine::PurchaseProcessingResult ProcessPurchase(const Engine::PurchaseEventArgs& e) override;
  void OnPurchaseFailed(std::shared_ptr<Engine::Product> product,
                        Engine::PurchaseFailureReason reason) override;
  void OnInitialized(Engine::IStoreController* controller, Engine::IExtensionProvider* extensions) override;

  PurchaseCheck PayCheck;
  PurchaseCheck RestoreCheck;
  std::function<void()> onInitialized;
  std::function<void(int)> onInitializeFailed;
  std::function<void(int, const std::string&)> onPurchaseFailed;
  bool isInitialized = false;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Engine::IStoreController* appStoreController = nullptr;
  Engine::IExtensionProvider* mStoreExtensionProvider = nullptr;
};
