#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "SdkFixture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Store.h"
#include "platform/PayManager.h"

using Engine::JavaSdkStandIns;
using Engine::JavaValue;
using Engine::LogType;

namespace {

class PayTest : public SdkFixture {
 protected:
  void SetUp() override {
    SdkFixture::SetUp();
    Engine::Store::Reset();
    pay = Engine::GameObject::Create("Pay")->AddComponent<PayManager>();
  }
  void TearDown() override {
    Engine::Store::Reset();
    SdkFixture::TearDown();
  }
  PayManager* pay = nullptr;
};

nlohmann::ordered_json Order() {
  return {{"iapId", "gems_60"},      {"cpOrderId", "cp-1"},    {"extraParams", "{}"},
          {"realCurrencyAmount", 6}, {"realCurrencyType", "CNY"}, {"serverId", 3},
          {"roleId", "r-9"},         {"cpOpenId", "open-1"},  {"roleName", "名字"},
          {"roleCreateTime", 1700000000}, {"roleLevel", 12},  {"vipLevel", 2},
          {"paymentType", "wx"},     {"goodsName", "Gems"}};
}

std::vector<JavaValue> Launched() {
  auto calls = JavaSdkStandIns::BridgeObject()->CallsOf("launchPay");
  return calls.empty() ? std::vector<JavaValue>{} : calls.back().args;
}

}  // namespace

TEST_F(PayTest, AnOrderBecomesTheFourteenArgumentsOfTheSdk) {
  StartBridge();
  pay->Pay(Order().dump());
  EXPECT_EQ(Launched(), (std::vector<JavaValue>{"gems_60", "cp-1", "{}", 6, "CNY", 3, "r-9", "open-1",
                                                "名字", 1700000000, 12, 2, "wx", "Gems"}));
  struct Case {
    const char* key;
    nlohmann::ordered_json value;
    std::size_t index;
    JavaValue passed;
  };
  const Case cases[] = {
      {"serverId", "42", 5, 42},
      {"realCurrencyAmount", 6.5, 3, 6},
      {"realCurrencyAmount", 7.5, 3, 8},
      {"roleLevel", nullptr, 10, 0},
      {"roleName", 1234, 8, "1234"},
      {"iapId", true, 0, "True"},
      {"goodsName", 2.25, 13, "2.25"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.value.dump());
    auto order = Order();
    order[c.key] = c.value;
    pay->Pay(order.dump());
    auto args = Launched();
    ASSERT_EQ(args.size(), 14u);
    EXPECT_EQ(args[c.index], c.passed);
  }
}

TEST_F(PayTest, ABadOrderFailsBeforeTheSdkIsAsked) {
  StartBridge();
  std::vector<std::string> bad = {"not json", "[1]"};
  for (const char* key : {"iapId", "vipLevel", "goodsName"}) {
    auto order = Order();
    order.erase(key);
    bad.push_back(order.dump());
  }
  for (auto [key, value] : std::vector<std::pair<const char*, nlohmann::ordered_json>>{
           {"roleId", nullptr}, {"serverId", "abc"}, {"roleLevel", 3000000000LL}, {"vipLevel", "1.5"},
           {"roleCreateTime", nlohmann::ordered_json::array()}}) {
    auto order = Order();
    order[key] = value;
    bad.push_back(order.dump());
  }
  for (const auto& text : bad) {
    SCOPED_TRACE(text);
    EXPECT_THROW(pay->Pay(text), std::runtime_error);
  }
  EXPECT_TRUE(JavaSdkStandIns::BridgeObject()->CallsOf("launchPay").empty());
}

TEST_F(PayTest, PaymentMessagesReachTheListenerOfTheFacade) {
  StartBridge();
  SdkMgr::ChannelSdk(7, Recorder());
  pay->Pay(Order().dump());
  Deliver("paySuccess", R"({"order":"cp-1"})");
  Deliver("payCancel", "cancelled");
  EXPECT_EQ(answers, (std::vector<Answer>{{7, R"({"order":"cp-1"})"}, {7, "cancelled"}}));
}

TEST_F(PayTest, TheProductListRegistersConsumablesAndSubscriptions) {
  pay->InitPayment(R"([{"goodId":"gems","type":0},{"goodId":"vip","type":2},{"goodId":"pass","type":1}])");
  auto products = Engine::Store::registeredProducts();
  ASSERT_EQ(products.size(), 3u);
  EXPECT_EQ(products[0].type, Engine::ProductType::Consumable);
  EXPECT_EQ(products[1].type, Engine::ProductType::Subscription);
  EXPECT_EQ(products[2].type, Engine::ProductType::Subscription);
  EXPECT_TRUE(log.Contains(LogType::Log, "Initialize3"));

  pay->InitPayment("[]");
  EXPECT_EQ(Engine::Store::initializationCount(), 2);
  EXPECT_TRUE(Engine::Store::registeredProducts().empty());
  EXPECT_TRUE(log.Contains(LogType::Log, "Initialize0"));

  for (const char* bad : {"{}", "nope", R"([{"type":0}])", R"([{"goodId":5}])", "[3]"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(pay->InitPayment(bad), std::runtime_error);
  }
  EXPECT_EQ(Engine::Store::initializationCount(), 2);

  pay->isInitialized = true;
  pay->InitPayment("[]");
  EXPECT_EQ(Engine::Store::initializationCount(), 2);
}

TEST_F(PayTest, StoreEventsReachTheScriptCallbacks) {
  std::vector<std::string> events;
  pay->onInitializeFailed = [&](int reason) { events.push_back("initFailed:" + std::to_string(reason)); };
  pay->onPurchaseFailed = [&](int reason, const std::string& id) {
    // The error line comes after the callback.
    events.push_back("failed:" + std::to_string(reason) + ":" + id +
                     (log.Contains(LogType::Error, "OnPurchaseFailed") ? ":logged" : ":first"));
  };
  pay->InitPayment(R"([{"goodId":"gems","type":0}])");
  Engine::Store::FailInitialization(Engine::InitializationFailureReason::NoProductsAvailable);
  Engine::Store::DisconnectBillingService();
  Engine::Store::FailPurchase("gems", Engine::PurchaseFailureReason::PaymentDeclined);
  EXPECT_EQ(events, (std::vector<std::string>{"initFailed:1", "initFailed:-1", "failed:5:gems:first"}));
  EXPECT_TRUE(log.Contains(LogType::Error, "OnInitializeFailed InitializationFailureReason:NoProductsAvailable"));
  EXPECT_TRUE(log.Contains(LogType::Error, "Unable to connect to the Google Play Billing service."));
  EXPECT_TRUE(log.Contains(LogType::Error,
                           "OnPurchaseFailed: FAIL. Product: 'gems', PurchaseFailureReason: PaymentDeclined"));
}

TEST_F(PayTest, PurchasesStayPendingAndGoToPayCheckFirst) {
  pay->InitPayment(R"([{"goodId":"gems","type":0}])");
  EXPECT_EQ(Engine::Store::Purchase("gems", "r0"), Engine::PurchaseProcessingResult::Pending);

  std::vector<std::string> seen;
  pay->RestoreCheck = [&](const std::string& receipt, std::shared_ptr<Engine::Product> p) {
    seen.push_back("restore:" + receipt + ":" + p->definition.id);
  };
  Engine::Store::Purchase("gems", "r1");
  pay->PayCheck = [&](const std::string& receipt, std::shared_ptr<Engine::Product>) {
    seen.push_back("pay:" + receipt);
  };
  Engine::Store::Purchase("gems", "r2");
  EXPECT_EQ(seen, (std::vector<std::string>{"restore:r1:gems", "pay:r2"}));
  EXPECT_EQ(Engine::Store::pendingPurchases(), std::vector<std::string>{"gems"});

  // Offered again when the store starts the next time.
  pay->InitPayment(R"([{"goodId":"gems","type":0}])");
  Engine::Store::CompleteInitialization();
  EXPECT_EQ(seen.back(), "pay:r2");
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(PayTest, OneManagerLivesAcrossScenesAndLaterCopiesRemoveThemselves) {
  EXPECT_EQ(PayManager::manager, pay);
  Engine::GameObject* second = Engine::GameObject::Create("Pay2");
  second->AddComponent<PayManager>();
  Engine::Ref<Engine::GameObject> secondRef(second);
  Frame();
  EXPECT_FALSE(secondRef.alive());
  EXPECT_EQ(PayManager::manager, pay);
  EXPECT_THROW(pay->OnInitializeFailed(1, "x"), std::logic_error);
  pay->Pay2("a", "b");
  pay->ConfirmPurchase("token");
  pay->RestoreTransactions();
}

// Placed in scenes: the first scene's component is the manager for good; the one a later
// scene brings removes its own object.
TEST_F(SdkFixture, PayManagerInScenesKeepsOneManager) {
  Engine::Store::Reset();
  Engine::SceneManager::SetSceneProvider([](const std::string& name) -> std::optional<std::string> {
    if (name == "Shop") return R"({"objects": [{"name": "Payments", "components": [{"type": "PayManager"}]}]})";
    if (name == "Later") return R"({"objects": [{"name": "MorePayments", "components": [{"type": "PayManager"}]}]})";
    return std::nullopt;
  });
  Engine::SceneManager::LoadScene("Shop");
  Frame();
  Engine::GameObject* first = Engine::GameObject::Find("Payments");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(PayManager::manager, first->GetComponent<PayManager>());

  Engine::SceneManager::LoadScene("Later");
  Frame();
  EXPECT_EQ(Engine::GameObject::Find("MorePayments"), nullptr);
  ASSERT_NE(Engine::GameObject::Find("Payments"), nullptr) << "the manager survives scene loads";
  EXPECT_EQ(PayManager::manager, first->GetComponent<PayManager>());
  Engine::SceneManager::SetSceneProvider(nullptr);
  Engine::Store::Reset();
}
