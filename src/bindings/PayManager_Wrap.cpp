/*
 * Connects scripts to the payment manager: starting purchases, confirming them and receiving the
 * outcome. Results come back through callback properties, which the helpers in FunctionSlot.h
 * convert in both directions, so a script that reads a property gets the same function it set. The
 * manager instance is itself a readable and writable static property.
 */
#include "bindings/EngineTypes.h"
#include "bindings/FunctionSlot.h"
#include "engine/store/Product.h"
#include "platform/PayManager.h"

namespace {

using P = PayManager;
using Text = std::string;
using Product = std::shared_ptr<Engine::Product>;
using CheckSig = void(std::string, Product);
using HostCheckSig = void(const std::string&, Product);

struct PayManager_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    // In each callback property the getter must name the same script signature as the setter's
    // Callback. ToScriptCallback looks for a ScriptCall of exactly that type, and on a mismatch it
    // would return a new wrapper. OnInitializeFailed the method and onInitializeFailed the
    // property differ only in the case of one letter.
    return JS::ClassBuilder<P>()
        .Constructor(JS::New<P>())
        .Method("InitPayment", &P::InitPayment)
        .Method("Pay", &P::Pay)
        .Method("Pay2", [](P& p, Text goodId, Text payload) { p.Pay2(goodId, payload); },
                [](P& p, Text goodId, Text payload, Text url) { p.Pay2(goodId, payload, url); })
        .Method("OnInitializeFailed", [](P& p, int error, Text message) { p.OnInitializeFailed(error, message); })
        .Method("ConfirmPurchase", [](P& p, Product product) { p.ConfirmPurchase(product); },
                [](P& p, Text token) { p.ConfirmPurchase(token); })
        .Method("RestoreTransactions", &P::RestoreTransactions)
        .StaticProperty("manager", [] { return P::manager; }, [](P* manager) { P::manager = manager; })
        .Property("PayCheck", [](P& p) { return JS::ToScriptCallback<CheckSig>(p.PayCheck); },
                  [](P& p, JS::Callback<CheckSig> cb) { p.PayCheck = JS::ToHostFunction<HostCheckSig>(cb); })
        .Property("RestoreCheck", [](P& p) { return JS::ToScriptCallback<CheckSig>(p.RestoreCheck); },
                  [](P& p, JS::Callback<CheckSig> cb) { p.RestoreCheck = JS::ToHostFunction<HostCheckSig>(cb); })
        .Property("onInitialized", [](P& p) { return JS::ToScriptCallback<void()>(p.onInitialized); },
                  [](P& p, JS::Action cb) { p.onInitialized = JS::ToHostFunction<void()>(cb); })
        .Property("onInitializeFailed", [](P& p) { return JS::ToScriptCallback<void(int)>(p.onInitializeFailed); },
                  [](P& p, JS::Callback<void(int)> cb) { p.onInitializeFailed = JS::ToHostFunction<void(int)>(cb); })
        .Property("onPurchaseFailed",
                  [](P& p) { return JS::ToScriptCallback<void(int, std::string)>(p.onPurchaseFailed); },
                  [](P& p, JS::Callback<void(int, std::string)> cb) {
                    // The host signature passes the text by const reference, while the stored
                    // ScriptCall has the script's by-value std::string, so the text is copied for
                    // the script.
                    p.onPurchaseFailed = JS::ToHostFunction<void(int, const std::string&)>(cb);
                  })
        .Property("isInitialized", &P::isInitialized)
        .Build();
  }
};

const JS::Registrar<P, Engine::Behaviour> kPayManager("PayManager", &PayManager_Wrap::GetRegisterInfo);

}  // namespace
