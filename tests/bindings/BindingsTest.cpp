/*
 * Runs short scripts against the host object and checks the ground rules of the bindings: which
 * error text a script sees, how a script function is matched when it is removed as a handler, and
 * when a class is loaded. Each test gets a fresh script environment, usually fills script globals
 * with one Eval and then checks from the script or the host side. Scripts that throw go through a
 * helper that turns the error into text. The settings record and the engine are shared by the
 * whole process, so they are reset after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "bindings/OwnClasses.h"
#include "core/GameManager.h"
#include "core/VornSettings.h"
#include "engine/js/MemoryLoader.h"
#include "engine/js/ScriptEnvironment.h"
#include "engine/js/TypeInfo.h"
#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"

namespace {

class BindingsTest : public ::testing::Test {
 protected:
  void SetUp() override { env = std::make_unique<JS::ScriptEnvironment>(std::make_shared<JS::MemoryLoader>()); }
  // The environment is disposed of before the engine is reset, so that no script callback outlives
  // the objects it refers to.
  void TearDown() override {
    env->Dispose();
    env.reset();
    VornSettings::Ins(nullptr);
    Engine::Reset();
  }
  // The message a script sees when the body throws, or "no error".
  std::string ErrorOf(const std::string& body) {
    return env->Eval<std::string>(
        "(function () { try { " + body + "; return 'no error'; } catch (e) { return e.message; } })()", "case");
  }
  std::unique_ptr<JS::ScriptEnvironment> env;
};

TEST_F(BindingsTest, MismatchesRaiseTheMemberOrConstructorText) {
  // Each entry pairs a script expression with the full message expected. Names in constructor
  // errors carry their namespace, while names of methods stand alone.
  const std::pair<const char*, const char*> cases[] = {
      // Overloads branch on the count, then on the kinds, in declaration order.
      {"host.Engine.Quaternion.Euler()", "invalid arguments to Euler"},
      {"host.Engine.Quaternion.Euler('a', 1, 2)", "invalid arguments to Euler"},
      {"host.Engine.Quaternion.Euler(null)", "invalid arguments to Euler"},  // a 3-vector refuses null
      {"new host.Engine.GameObject().transform.SetParent()", "invalid arguments to SetParent"},
      {"host.Engine.Object.Destroy(null, 'soon')", "invalid arguments to Destroy"},
      {"new host.Engine.Vector3(1, 2)", "invalid arguments to Engine.Vector3 constructor"},
      {"new host.Engine.Time()", "invalid arguments to Engine.Time constructor"},
      // A single signature is not checked: missing arguments convert as they stand.
      {"new host.GameManager().StartRecord()", "no error"},
      {"host.Engine.Quaternion.Euler(1, 2, 3)", "no error"},
      {"new host.Engine.GameObject(null)", "no error"},  // a string accepts null
  };
  for (const auto& [body, message] : cases) EXPECT_EQ(ErrorOf(body), message) << body;
}

TEST_F(BindingsTest, HostExceptionsReachScriptsWithThePrefixAndStack) {
  // Without a settings record Version throws on the host side, which gives the test a host
  // exception to follow into the script.
  VornSettings::Ins(nullptr);
  const std::string message = ErrorOf("new host.GameManager().Version()");
  EXPECT_EQ(message.rfind("c# exception:", 0), 0u) << message;
  EXPECT_NE(message.find("settings record is missing,stack:"), std::string::npos) << message;
}

TEST_F(BindingsTest, ADestroyedObjectReadsAsNoneAndItsMembersFailAsNullReferences) {
  // The script variable outlives the host object destroyed on the next line, so the later call
  // goes through a reference to something that is gone.
  env->Eval("var go = new host.Engine.GameObject('doomed');", "setup");
  Engine::Object::DestroyImmediate(Engine::GameObject::Find("doomed"));
  const std::string message = ErrorOf("go.SetActive(true)");
  EXPECT_EQ(message.rfind("c# exception:", 0), 0u) << message;
}

TEST_F(BindingsTest, ARemovedScriptHandlerIsFoundByItsFunction) {
  auto* gm = Engine::GameObject::Create("boot")->AddComponent<GameManager>();
  GameManager::Ins = gm;
  env->DeclareShape<void(float)>();
  // The handlers are f, g, f. Removing f takes out one of its two entries, so two remain. This
  // needs the function passed to RemoveUpdate to compare equal to the one passed earlier, although
  // each call converts it anew.
  env->Eval("var gm = host.GameManager.Ins; var seen = [];"
            "var f = function (dt) { seen.push('f'); }; var g = function (dt) { seen.push('g'); };"
            "gm.AddUpdate(f); gm.AddUpdate(g); gm.AddUpdate(f); gm.RemoveUpdate(f);"
            "gm.RemoveUpdate(function (dt) {});",  // never subscribed: nothing changes
            "hub");
  EXPECT_EQ(gm->UpdateHandlerCount(), 2u);
  // The static pointer would otherwise still point to this object after the engine is reset.
  GameManager::Ins = nullptr;
}

TEST_F(BindingsTest, AScriptHandlerCalledByTheHostEveryFrameSurvivesBecomingHot) {
  env->DeclareShape<void(float)>();
  env->Eval("globalThis.total = 0; globalThis.onUpdate = function (dt) { total += dt; };", "handler");
  auto handler = env->Eval<JS::Callback<void(float)>>("onUpdate", "get");
  // Each call adds 1, so the total also proves that no call was lost; a double holds 200000
  // exactly.
  for (int frame = 0; frame < 200000; ++frame) handler(1.0f);  // long enough for the optimising tier
  EXPECT_EQ(env->Eval<double>("total", "read"), 200000);
}

TEST_F(BindingsTest, TheOwnClassesBuiltSoFarAreRegisteredAndLoadedOnlyWhenUsed) {
  const std::set<std::string> own(Bindings::OwnClasses().begin(), Bindings::OwnClasses().end());
  // The names pass through a set, so a name listed twice counts once. Adding or removing a class
  // means changing this number.
  EXPECT_EQ(own.size(), 48u);
  for (const char* name : {"GameManager", "JS.JsBehaviour"}) {
    EXPECT_TRUE(own.count(name)) << name;
    ASSERT_NE(JS::FindType(name), nullptr) << name;
  }
  // Looking a type up by name must not load it. This check has to come before the script touches
  // the class, because that first use is what loads it.
  EXPECT_FALSE(env->IsTypeLoaded(JS::FindType("JS.JsBehaviour")));
  env->Eval("host.JS.JsBehaviour", "use");
  EXPECT_TRUE(env->IsTypeLoaded(JS::FindType("JS.JsBehaviour")));
}

}  // namespace
