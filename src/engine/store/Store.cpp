/*
 * Keeps a headless store in one process-wide state and plays the store's side of a purchase
 * towards the game's listener. Initialize records the listener and product list, after which
 * CompleteInitialization hands over the controller and offers pending purchases again. Purchase
 * fills in a product and offers it; the listener's answer decides whether its id stays pending
 * until it is confirmed or offered again. Nothing here locks, so calls belong on one thread.
 */
#include "engine/store/Store.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace Engine {

namespace {

class StandInController final : public IStoreController, public IExtensionProvider {
 public:
  std::vector<std::shared_ptr<Product>> products() const override;
  void InitiatePurchase(const std::string& productId) override;
  void ConfirmPendingPurchase(std::shared_ptr<Product> product) override;
};

struct State {
  IStoreListener* listener = nullptr;
  std::vector<ProductDefinition> definitions;
  GooglePlayConfiguration googlePlay;
  int initializations = 0;
  std::map<std::string, std::shared_ptr<Product>> products;
  std::vector<std::string> pending;
  std::vector<std::string> confirmed;
  StandInController controller;
};

// Built on first use, so calls made during static initialisation of other code find it ready.
State& state() {
  static State s;
  return s;
}

// Creates an unavailable consumable for an unknown id, so a purchase or failure can be reported
// for a product that was never registered.
std::shared_ptr<Product> ProductFor(const std::string& id) {
  auto& products = state().products;
  auto it = products.find(id);
  if (it != products.end()) return it->second;
  auto product = std::make_shared<Product>();
  product->definition = {id, id, ProductType::Consumable};
  product->availableToPurchase = false;
  products[id] = product;
  return product;
}

void RemovePending(const std::string& id) {
  auto& pending = state().pending;
  pending.erase(std::remove(pending.begin(), pending.end(), id), pending.end());
}

// Needs a listener. The id is removed before it is added again, so repeated offers leave it in the
// list at most once: a purchase answered with Pending twice yields one entry, not two.
PurchaseProcessingResult Offer(const std::shared_ptr<Product>& product) {
  PurchaseProcessingResult result = state().listener->ProcessPurchase({product});
  const std::string& id = product->definition.id;
  RemovePending(id);
  if (result == PurchaseProcessingResult::Pending) state().pending.push_back(id);
  return result;
}

std::vector<std::shared_ptr<Product>> StandInController::products() const {
  std::vector<std::shared_ptr<Product>> out;
  for (const auto& d : state().definitions) out.push_back(ProductFor(d.id));
  return out;
}

void StandInController::InitiatePurchase(const std::string&) {}

void StandInController::ConfirmPendingPurchase(std::shared_ptr<Product> product) {
  if (!product) return;
  RemovePending(product->definition.id);
  state().confirmed.push_back(product->definition.id);
}

}  // namespace

void Store::Initialize(IStoreListener* listener, const ConfigurationBuilder& builder) {
  if (!listener) throw std::invalid_argument("Store::Initialize: no listener");
  auto& s = state();
  s.listener = listener;
  s.definitions = builder.products();
  s.googlePlay = builder.googlePlay();
  ++s.initializations;
  for (const auto& d : s.definitions) {
    auto product = ProductFor(d.id);
    // Updates the existing object, so pointers handed out earlier see the new definition.
    product->definition = d;
    product->availableToPurchase = true;
  }
}

void Store::Forget(IStoreListener* listener) {
  // A late call from a listener already replaced leaves its successor attached.
  if (state().listener == listener) state().listener = nullptr;
}

int Store::initializationCount() { return state().initializations; }
std::vector<ProductDefinition> Store::registeredProducts() { return state().definitions; }
std::vector<std::string> Store::pendingPurchases() { return state().pending; }
std::vector<std::string> Store::confirmedPurchases() { return state().confirmed; }

void Store::CompleteInitialization() {
  auto& s = state();
  if (!s.listener) return;
  s.listener->OnInitialized(&s.controller, &s.controller);
  // Iterates over a copy because Offer changes the pending list; the listener is checked each
  // round since a callback may detach it.
  for (const std::string& id : std::vector<std::string>(s.pending)) {
    if (!s.listener) break;
    Offer(ProductFor(id));
  }
}

void Store::FailInitialization(InitializationFailureReason reason) {
  if (state().listener) state().listener->OnInitializeFailed(reason);
}

void Store::DisconnectBillingService() {
  auto listener = state().googlePlay.serviceDisconnectAtInitializeListener();
  if (listener) listener();
}

PurchaseProcessingResult Store::Purchase(const std::string& productId, const std::string& receipt) {
  if (!state().listener) throw std::logic_error("Store::Purchase: the store was not initialised");
  auto product = ProductFor(productId);
  product->receipt = receipt;
  // After one initialisation, buying "coins" gives "GPA.1.coins".
  product->transactionID = "GPA." + std::to_string(state().initializations) + "." + productId;
  return Offer(product);
}

void Store::FailPurchase(const std::string& productId, PurchaseFailureReason reason) {
  if (state().listener) state().listener->OnPurchaseFailed(ProductFor(productId), reason);
}

std::shared_ptr<Product> Store::FindProduct(const std::string& productId) {
  auto it = state().products.find(productId);
  // Only looks up: an unknown id gives null and no entry is made, unlike ProductFor.
  return it == state().products.end() ? nullptr : it->second;
}

void Store::Reset() {
  auto& s = state();
  s.listener = nullptr;
  s.definitions.clear();
  s.googlePlay = {};
  s.initializations = 0;
  s.products.clear();
  s.pending.clear();
  s.confirmed.clear();
}

}  // namespace Engine
