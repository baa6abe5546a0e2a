// The script surfaces of the platform facade, payments, translation and the inert entry points.
#include <gtest/gtest.h>

#include "ScriptEval.h"

#include <chrono>
#include <thread>

#include "engine/android/JavaBridge.h"
#include "engine/android/JavaSdkStandIns.h"
#include "engine/js/MemoryLoader.h"
#include "engine/js/ScriptEnvironment.h"
#include "engine/loop/Engine.h"
#include "engine/store/Product.h"
#include "engine/store/Store.h"
#include "platform/FormPostServer.h"
#include "platform/PayManager.h"
#include "platform/QZSDK.h"
#include "platform/RewardAd.h"
#include "platform/SdkMgr.h"
#include "platform/TranslationManager.h"

// Gives each test a new script environment over cleared platform state. The facade, the store, the
// Java bridge and the callback slots are static, so whatever one test leaves there would be met by
// the next.
class PlatformBindings : public ::testing::Test, public ScriptEval {
 protected:
  void SetUp() override {
    Reset();
    env = std::make_unique<JS::ScriptEnvironment>(std::make_shared<JS::MemoryLoader>());
    // These shapes cover the functions the tests hand over. The pair of number and text serves the
    // channel, purchase failure and translation callbacks, the three texts serve the ad event, and
    // the text with a product serves PayCheck.
    env->DeclareShape<void(int)>();
    env->DeclareShape<void(std::string)>();
    env->DeclareShape<void(int, std::string)>();
    env->DeclareShape<void(std::string, std::string, std::string)>();
    env->DeclareShape<void(std::string, std::shared_ptr<Engine::Product>)>();
  }
  void TearDown() override {
    env.reset();
    // The static slots can still hold script functions. Left in place, they would give the next
    // test a callback from an environment that no longer exists.
    RewardAd::OnAdEvent = nullptr;
    TranslationManager::onTrasnslateCallBack = nullptr;
    TranslationManager::ClearService();
    Reset();
  }
  static void Reset() {
    Engine::Reset();
    Engine::Store::Reset();
    QZSDK::Reset();
    SdkMgr::Reset();
    Engine::JavaBridge::Reset();
  }
};

TEST_F(PlatformBindings, TheFacadeDispatchesAndAnswersScripts) {
  // Channel 9 makes no call to cb, while 8 and 5 answer with empty text, hence 8:|5:. Channel 2
  // shows that null is accepted in place of a function.
  EXPECT_EQ(Eval<std::string>("const seen = []; const cb = (t, s) => seen.push(t + ':' + s);"
                              "host.SdkMgr.ChannelSdk(9, cb); host.SdkMgr.ChannelSdk(8, cb);"
                              "host.SdkMgr.ChannelSdk(2, null); host.SdkMgr.ChannelSdk(5, cb); seen.join('|')"),
            "8:|5:");
  // The bad calls are too few arguments, too many, and wrong types. The second uses cb from the
  // Eval above, so the loop has to come after it.
  for (const char* bad : {"host.SdkMgr.ChannelSdk()", "host.SdkMgr.ChannelSdk(1, cb, 2)", "host.SdkMgr.ChannelSdk('x', 3)"}) {
    SCOPED_TRACE(bad);
    EXPECT_NE(ErrorOf(bad).find("invalid arguments to ChannelSdk"), std::string::npos);
  }
  // One argument is refused, while two and three are both valid forms.
  EXPECT_NE(ErrorOf("host.SdkMgr.UmengInit('a')").find("invalid arguments to UmengInit"), std::string::npos);
  EXPECT_EQ(ErrorOf("host.SdkMgr.UmengInit('a', 'b'); host.SdkMgr.UmengInit('a', 'b', 'c')"), "");

  // The number alone is also a valid form. An IPv4 address comes back unchanged, with its family
  // after the && mark.
  EXPECT_EQ(Eval<std::string>("host.SdkMgr.ChannelSdk(0); host.SdkMgr.ChannelSdk(1, cb); host.SdkMgr.getIpv6('10.0.0.1')"),
            "10.0.0.1&&ipv4");
  EXPECT_EQ(Engine::JavaSdkStandIns::BridgeObject()->CallsOf("showLogin").size(), 1u);
  // The event object crosses as JSON text, so the script has to parse it before reading a field.
  EXPECT_EQ(Eval<std::string>("JSON.parse(host.SdkMgr.GetCustomizeEventObj('loadResource', 10002))"
                              ".currency_balance_info.event_name"),
            "loadResource");
  EXPECT_TRUE(Eval<bool>("host.SdkMgr.CreateAd('u', true) === null && host.SdkMgr.isWeChatInstalled() === false"));
  // Adding the two results checks both at once, and a null among them would not give empty text.
  EXPECT_EQ(Eval<std::string>("host.SdkMgr.getShemesArgs() + host.SdkMgr.GetPhoneNotchInfo()"), "");
  EXPECT_EQ(Eval<double>("host.SdkMgr.GetMemory()"), 4096.0);
}

TEST_F(PlatformBindings, InertClassesAcceptTheirFormsAndRefuseOthers) {
  // Event takes a name, then optionally a text or a map, then optionally a number. Pay takes three
  // or five arguments.
  EXPECT_EQ(ErrorOf("host.EventLog.Event('a'); host.EventLog.Event('a', 'b'); host.EventLog.Event('a', {k: 'v'});"
                    "host.EventLog.Event('a', {k: 'v'}, 3); host.EventLog.Pay(1, 2, 3); host.EventLog.Pay(1, 2, 'x', 1, 2);"
                    "host.EventLog.ProfileSignIn('u'); host.EventLog.ProfileSignIn('u', 'p'); host.EventLog.ProfileSignOff()"),
            "");
  EXPECT_NE(ErrorOf("host.EventLog.Event('a', {}, 1, 2)").find("invalid arguments to Event"), std::string::npos);
  EXPECT_NE(ErrorOf("host.EventLog.Pay(1, 2)").find("invalid arguments to Pay"), std::string::npos);
  EXPECT_NE(ErrorOf("host.EventLog.ProfileSignIn()").find("invalid arguments to ProfileSignIn"), std::string::npos);
  // The third argument of LogEvent may be text, a fraction or a bigint, and 5n is how a script
  // passes a 64-bit integer.
  EXPECT_EQ(ErrorOf("host.FirebaseEvent.LogEvent('a'); host.FirebaseEvent.LogEvent('a', {n: 1, s: 'x'});"
                    "host.FirebaseEvent.LogEvent('a', 'p', 'v'); host.FirebaseEvent.LogEvent('a', 'p', 2.5);"
                    "host.FirebaseEvent.LogEvent('a', 'p', 5n); host.FirebaseEvent.SetUserProperty('a', 'b');"
                    "host.FirebaseEvent.SetUserId('u')"),
            "");
  EXPECT_NE(ErrorOf("host.FirebaseEvent.LogEvent()").find("invalid arguments to LogEvent"), std::string::npos);
  EXPECT_EQ(Eval<int>("host.SdkHelper.GetQuickSdkChannelCode()"), -1);
  // Neither Init nor Update calls the function, so called stays false.
  EXPECT_FALSE(Eval<bool>("let called = false; const apple = new host.AppleHelper();"
                          "apple.Init((c, s) => { called = true; }); apple.Update(); called"));
  EXPECT_TRUE(Eval<bool>("const ad = new host.RewardAd('unit'); ad.LoadAd(); ad.Show(); ad.Destroy();"
                         "host.RewardAd.DebugAd(); ad.useAdMob"));
  // The member is not bound at all, so a script can find out by looking instead of calling and
  // catching.
  EXPECT_TRUE(Eval<bool>("typeof ad.LoadCustomSdk === 'undefined'"));
  // The slot gives back the very same function object, so scripts can compare it with the one they
  // assigned. The next line checks that the native slot is filled too.
  EXPECT_TRUE(Eval<bool>("const onAd = (a, b, c) => {}; host.RewardAd.OnAdEvent = onAd; host.RewardAd.OnAdEvent === onAd"));
  EXPECT_TRUE(static_cast<bool>(RewardAd::OnAdEvent));
}

TEST_F(PlatformBindings, PaymentsFromScripts) {
  // Exceptions from the native side reach scripts with the prefix c# exception:, which sets them
  // apart from refused argument lists.
  EXPECT_NE(ErrorOf("const pay = new host.PayManager(); pay.OnInitializeFailed(1, 'x')")
                .find("c# exception:The method or operation is not implemented."),
            std::string::npos);
  EXPECT_NE(ErrorOf("pay.Pay('not an order')").find("c# exception:"), std::string::npos);
  EXPECT_NE(ErrorOf("pay.Pay2('a')").find("invalid arguments to Pay2"), std::string::npos);
  EXPECT_EQ(ErrorOf("pay.Pay2('a', 'b'); pay.Pay2('a', 'b', 'c'); pay.ConfirmPurchase('token'); pay.RestoreTransactions()"), "");
  EXPECT_TRUE(Eval<bool>("const check = (r, p) => { globalThis.bought = r + ':' + p.id; };"
                         "pay.PayCheck = check; pay.PayCheck === check"));
  // The goods list names gems before the store is asked to sell it. The closing true only gives
  // Eval a value of the type it expects.
  Eval<bool>("pay.InitPayment('[{\"goodId\":\"gems\",\"type\":0}]'); true");
  // The purchase reaches PayCheck with the receipt and the product before this call returns, so
  // the next line can read the result without stepping the engine.
  Engine::Store::Purchase("gems", "receipt-7");
  EXPECT_EQ(Eval<std::string>("globalThis.bought"), "receipt-7:gems");
  // The text is still empty here, so the later value can only come from the failed purchase.
  EXPECT_EQ(Eval<std::string>("let failed = ''; pay.onPurchaseFailed = (n, id) => { failed = n + ':' + id; }; failed"), "");
  Engine::Store::FailPurchase("gems", Engine::PurchaseFailureReason::UserCancelled);
  // The reason crosses as its number, and UserCancelled arrives as 4.
  EXPECT_EQ(Eval<std::string>("failed"), "4:gems");
  EXPECT_TRUE(Eval<bool>("pay.isInitialized === false"));
}

TEST_F(PlatformBindings, TranslationResolvesTheScriptsPromise) {
  // A local server gives the canned reply, so the outcome does not depend on a network service.
  TestSupport::FormPostServer server;
  server.Answer("/language/translate/v2", {200, R"({"data":{"translations":[{"translatedText":"Salut"}]}})"});
  TranslationManager::SetService(server.Base(), "k");
  EXPECT_NE(ErrorOf("host.TranslationManager.TranslateText('fr')").find("invalid arguments to TranslateText"),
            std::string::npos);
  // The same translation is followed in two ways, through the static callback and through the
  // promise. Both are set up before the waiting starts.
  Eval<bool>("globalThis.result = null; globalThis.told = [];"
             "host.TranslationManager.onTrasnslateCallBack = (ok, t) => told.push(ok + ':' + t);"
             "host.TranslationManager.TranslateText('fr', 'Hi').then(t => { globalThis.result = t; }); true");
  // Each round steps the engine by one frame, ticks the environment so that promise reactions can
  // run, and sleeps 1 ms to let the server's reply arrive. The limit of 5000 rounds means at least
  // 5 seconds of real time; after that the loop gives up and the comparison below fails.
  for (int i = 0; i < 5000 && Eval<bool>("globalThis.result === null"); ++i) {
    Engine::step(1.0f / 60);
    env->Tick();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(Eval<std::string>("globalThis.result"), "Salut");
  // Success is passed as the number 1, and the callback has run once.
  EXPECT_EQ(Eval<std::string>("told.join()"), "1:Salut");
}
