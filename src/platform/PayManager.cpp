/*
 * Connects purchases to two services: Pay turns a JSON order into one SDK launch call, and
 * InitPayment registers a product list with the store. Store results come back through the
 * listener methods, which log failures and pass results on to the public callbacks where these are
 * set. One component at a time is the manager: Awake claims the role, and OnDestroy or the
 * destructor gives it up.
 */
#include "platform/PayManager.h"

#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/store/Store.h"
#include "platform/JsonText.h"
#include "platform/QZSDK.h"
#include "platform/ShopItem.h"

using Engine::Log;

// Non-owning; null while no component holds the role.
PayManager* PayManager::manager = nullptr;

// A copy is a new component: it is not the manager, and the store has never seen it.
PayManager::PayManager(const PayManager& other)
    : Cloneable(other),
      PayCheck(other.PayCheck),
      RestoreCheck(other.RestoreCheck),
      onInitialized(other.onInitialized),
      onInitializeFailed(other.onInitializeFailed),
      onPurchaseFailed(other.onPurchaseFailed),
      isInitialized(other.isInitialized) {}

// Repeats the clean-up of OnDestroy, so the static pointer cannot outlive the component whichever
// way it ends. The comparison keeps a duplicate from clearing the real manager.
PayManager::~PayManager() {
  Engine::Store::Forget(this);
  if (manager == this) manager = nullptr;
}

void PayManager::Awake() {
  if (manager == nullptr) {
    manager = this;
    Engine::Object::DontDestroyOnLoad(gameObject());
  } else if (manager != this) {
    // Removes the duplicate's whole game object, including its other components.
    Engine::Object::Destroy(gameObject());
  }
}

void PayManager::OnDestroy() {
  Engine::Store::Forget(this);
  if (manager == this) manager = nullptr;
}

void PayManager::InitPayment(const std::string& items) {
  if (isInitialized) return;
  auto builder = Engine::ConfigurationBuilder::Instance(Engine::StandardPurchasingModule::Instance());
  // The lambda holds a raw `this`, so it must not run after the component is gone. It reports -1
  // because no failure reason comes with a disconnect.
  builder.googlePlay().SetServiceDisconnectAtInitializeListener([this] {
    Log::Error(
        "Unable to connect to the Google Play Billing service. User may not have a Google account "
        "on their device.");
    if (onInitializeFailed) onInitializeFailed(-1);
  });
  std::vector<ShopItem> products = ShopItem::ParseList(items);
  for (const ShopItem& item : products) {
    // Type 0 is a consumable; every other number becomes a subscription.
    builder.AddProduct(item.goodId,
                       item.type != 0 ? Engine::ProductType::Subscription : Engine::ProductType::Consumable);
  }
  // Registers this component as the listener, which is why both ways of ending it call
  // Store::Forget.
  Engine::Store::Initialize(this, builder);
  Log::Info("Initialize" + std::to_string(products.size()));
}

namespace {

// The check comes first because operator[] on a const JSON object must not be given a missing key.
// The returned reference points into the order and lives no longer than it.
const JsonText::Json& Field(const JsonText::Json& order, const char* key) {
  if (!order.contains(key)) throw std::runtime_error(std::string("payment order has no \"") + key + "\"");
  return order[key];
}

// Accepts more than strings: a roleId of 12345 becomes "12345". Null is an error here, whereas
// Integer reads it as 0.
std::string Text(const JsonText::Json& order, const char* key) {
  auto text = JsonText::TextForm(Field(order, key));
  if (!text) throw std::runtime_error(std::string("payment order: \"") + key + "\" is null");
  return *text;
}

// Adds the key name to conversion errors, which otherwise would not say which field was bad. A
// missing key passes through the same wrapper.
int Integer(const JsonText::Json& order, const char* key) {
  try {
    return JsonText::IntegerConversion(Field(order, key));
  } catch (const std::runtime_error& e) {
    throw std::runtime_error(std::string("payment order: \"") + key + "\": " + e.what());
  }
}

}  // namespace

// Converts all fourteen fields before calling the SDK, so a bad order throws and launches nothing.
void PayManager::Pay(const std::string& goodId) {
  JsonText::Json order = JsonText::ParseObject(goodId);
  // Read in argument order, so the first bad key is the one reported.
  std::string iapId = Text(order, "iapId");
  std::string cpOrderId = Text(order, "cpOrderId");
  std::string extraParams = Text(order, "extraParams");
  int realCurrencyAmount = Integer(order, "realCurrencyAmount");
  std::string realCurrencyType = Text(order, "realCurrencyType");
  int serverId = Integer(order, "serverId");
  std::string roleId = Text(order, "roleId");
  std::string cpOpenId = Text(order, "cpOpenId");
  std::string roleName = Text(order, "roleName");
  // Must fit 32 bits like the other integers: a present-day time in milliseconds since 1970 would
  // be refused, one in seconds fits.
  int roleCreateTime = Integer(order, "roleCreateTime");
  int roleLevel = Integer(order, "roleLevel");
  int vipLevel = Integer(order, "vipLevel");
  std::string paymentType = Text(order, "paymentType");
  std::string goodsName = Text(order, "goodsName");
  // Returns no result, and the bridge skips the call while no Java object is bound.
  QZSDK::Instance().launchPay(iapId, cpOrderId, extraParams, realCurrencyAmount, realCurrencyType,
                              serverId, roleId, cpOpenId, roleName, roleCreateTime, roleLevel,
                              vipLevel, paymentType, goodsName);
}

void PayManager::Pay2(const std::string&, const std::string&, const std::string&) {}

void PayManager::OnInitializeFailed(int, const std::string&) {
  // A logic_error, so handlers for the runtime_error that Pay throws do not catch it.
  throw std::logic_error("The method or operation is not implemented.");
}

void PayManager::ConfirmPurchase(std::shared_ptr<Engine::Product>) {}
void PayManager::ConfirmPurchase(const std::string&) {}
void PayManager::RestoreTransactions() {}

void PayManager::OnInitializeFailed(Engine::InitializationFailureReason error) {
  Log::Error("OnInitializeFailed InitializationFailureReason:" + Engine::ReasonName(error));
  if (onInitializeFailed) onInitializeFailed(static_cast<int>(error));
}

Engine::PurchaseProcessingResult PayManager::ProcessPurchase(const Engine::PurchaseEventArgs& e) {
  const auto& product = e.purchasedProduct;
  // PayCheck takes precedence; RestoreCheck sees a purchase only while PayCheck is unset.
  if (PayCheck) {
    PayCheck(product->receipt, product);
  } else if (RestoreCheck) {
    RestoreCheck(product->receipt, product);
  }
  // Pending is the answer even when no callback is set, so a purchase is never reported as
  // complete from here.
  return Engine::PurchaseProcessingResult::Pending;
}

void PayManager::OnPurchaseFailed(std::shared_ptr<Engine::Product> product,
                                  Engine::PurchaseFailureReason reason) {
  // A reference into the product, which the by-value shared pointer keeps alive while the callback
  // runs.
  const std::string& id = product->definition.storeSpecificId;
  if (onPurchaseFailed) onPurchaseFailed(static_cast<int>(reason), id);
  Log::Error("OnPurchaseFailed: FAIL. Product: '" + id +
             "', PurchaseFailureReason: " + Engine::ReasonName(reason));
}

void PayManager::OnInitialized(Engine::IStoreController*, Engine::IExtensionProvider*) {}

namespace {
// A scene or a template places the payment component by name; the first one to wake is the
// manager, later copies remove their own objects.
[[maybe_unused]] const bool kPayManagerRegistered = [] {
  // Runs during static initialisation; the bool exists only to trigger it.
  Engine::ComponentRegistry::Register<PayManager>("PayManager");
  return true;
}();
}  // namespace
