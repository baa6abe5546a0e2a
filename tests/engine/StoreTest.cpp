/*
 * Checks the purchase flow by playing the part of the shop: the tests register products, then call
 * Store functions that stand for its answers. A listener turns each callback into a line of text,
 * so one comparison covers which callbacks came, in what order and with what data. Initialize must
 * come first, as it hands over the listener and the products; completion, failure and purchases
 * follow. Store state is static and is reset around each test.
 */
#include <gtest/gtest.h>

#include "engine/store/Store.h"

using namespace Engine;

namespace {
class RecordingListener : public IStoreListener {
 public:
  std::vector<std::string> events;
  // What ProcessPurchase returns. It starts as Pending, so a purchase stays open unless a test
  // changes this first.
  PurchaseProcessingResult answer = PurchaseProcessingResult::Pending;
  void OnInitializeFailed(InitializationFailureReason error) override {
    events.push_back("initFailed:" + ReasonName(error));
  }
  PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& e) override {
    // Notes the receipt as well, so a test can tell that a purchase offered again is the same one.
    events.push_back("purchase:" + e.purchasedProduct->definition.id + ":" + e.purchasedProduct->receipt);
    return answer;
  }
  void OnPurchaseFailed(std::shared_ptr<Product> product, PurchaseFailureReason reason) override {
    events.push_back("failed:" + product->definition.storeSpecificId + ":" + ReasonName(reason));
  }
  void OnInitialized(IStoreController* controller, IExtensionProvider*) override {
    // The count comes from the controller, which shows that the products are available by the time
    // of this callback.
    events.push_back("initialized:" + std::to_string(controller->products().size()));
  }
};

class StoreTest : public ::testing::Test {
 protected:
  // Reset before as well as after, so neither an earlier test nor this one leaves a listener or an
  // open purchase behind.
  void SetUp() override { Store::Reset(); }
  void TearDown() override { Store::Reset(); }
};
}  // namespace

TEST_F(StoreTest, ProductsAreRegisteredInOrderWithTheirKind) {
  RecordingListener listener;
  auto builder = ConfigurationBuilder::Instance(StandardPurchasingModule::Instance());
  // AddProduct returns the builder, so calls can be chained, and the order of the calls is the
  // order checked below.
  builder.AddProduct("gems", ProductType::Consumable).AddProduct("vip", ProductType::Subscription);
  Store::Initialize(&listener, builder);
  // Read before CompleteInitialization: products are registered as soon as Initialize has been
  // called.
  auto products = Store::registeredProducts();
  ASSERT_EQ(products.size(), 2u);
  EXPECT_EQ(products[0].id, "gems");
  EXPECT_EQ(products[0].type, ProductType::Consumable);
  EXPECT_EQ(products[1].type, ProductType::Subscription);
  Store::CompleteInitialization();
  EXPECT_EQ(listener.events, std::vector<std::string>{"initialized:2"});
}

TEST_F(StoreTest, PendingPurchasesAreOfferedAgainAtTheNextStart) {
  RecordingListener listener;
  auto builder = ConfigurationBuilder::Instance(StandardPurchasingModule::Instance());
  builder.AddProduct("gems", ProductType::Consumable);
  Store::Initialize(&listener, builder);
  // The listener answers Pending, so the store keeps "gems" with its receipt. This works before
  // initialisation has been completed.
  EXPECT_EQ(Store::Purchase("gems", "receipt-1"), PurchaseProcessingResult::Pending);
  EXPECT_EQ(Store::pendingPurchases(), std::vector<std::string>{"gems"});
  // Stands for the next start of the app. The open purchase must survive this second Initialize.
  Store::Initialize(&listener, builder);
  // Changed before completion, because that is when the open purchase is offered again. Answering
  // Complete this time takes it off the pending list.
  listener.answer = PurchaseProcessingResult::Complete;
  Store::CompleteInitialization();
  // The repeated purchase comes after "initialized" and carries the receipt of the first,
  // receipt-1.
  EXPECT_EQ(listener.events, (std::vector<std::string>{"purchase:gems:receipt-1", "initialized:1",
                                                       "purchase:gems:receipt-1"}));
  EXPECT_TRUE(Store::pendingPurchases().empty());
}

TEST_F(StoreTest, FailuresCarryTheirReasonByNameAndNumber) {
  RecordingListener listener;
  Store::Initialize(&listener, ConfigurationBuilder::Instance(StandardPurchasingModule::Instance()));
  Store::FailInitialization(InitializationFailureReason::AppNotKnown);
  // "gems" was not registered with this builder, yet the listener still gets a product carrying
  // that id.
  Store::FailPurchase("gems", PurchaseFailureReason::UserCancelled);
  EXPECT_EQ(listener.events, (std::vector<std::string>{"initFailed:AppNotKnown", "failed:gems:UserCancelled"}));
  // Pins the numeric values, so that inserting or reordering enumerators fails here and does not
  // quietly change the numbers.
  const std::pair<PurchaseFailureReason, int> numbers[] = {
      {PurchaseFailureReason::PurchasingUnavailable, 0}, {PurchaseFailureReason::UserCancelled, 4},
      {PurchaseFailureReason::PaymentDeclined, 5},       {PurchaseFailureReason::Unknown, 7}};
  for (auto [reason, number] : numbers) EXPECT_EQ(static_cast<int>(reason), number);
  EXPECT_EQ(static_cast<int>(InitializationFailureReason::NoProductsAvailable), 1);
}

TEST_F(StoreTest, AForgottenListenerHearsNothing) {
  RecordingListener listener;
  Store::Initialize(&listener, ConfigurationBuilder::Instance(StandardPurchasingModule::Instance()));
  // From here on the callbacks are dropped without an error, but a purchase needs an answer from a
  // listener and so throws.
  Store::Forget(&listener);
  Store::FailInitialization(InitializationFailureReason::PurchasingUnavailable);
  Store::CompleteInitialization();
  EXPECT_THROW(Store::Purchase("x", "r"), std::logic_error);
  EXPECT_TRUE(listener.events.empty());
}

TEST_F(StoreTest, BillingDisconnectGoesToTheConfigurationsListener) {
  RecordingListener listener;
  int told = 0;
  auto builder = ConfigurationBuilder::Instance(StandardPurchasingModule::Instance());
  // This callback belongs to the builder's configuration and not to the store listener, so it
  // reaches the store through Initialize. It fires here without CompleteInitialization having been
  // called.
  builder.googlePlay().SetServiceDisconnectAtInitializeListener([&] { ++told; });
  Store::Initialize(&listener, builder);
  Store::DisconnectBillingService();
  EXPECT_EQ(told, 1);
}
