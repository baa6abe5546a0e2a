#include "core/JsBehaviour.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "BootFixture.h"
#include "engine/js/ScriptEnvironment.h"
#include "engine/scene/GameObject.h"

namespace JS {
struct JsBehaviourTestPeer {
  using Factory = JsBehaviour::EnvironmentFactory;
  static Factory& Current() { return JsBehaviour::MakeEnvironment(); }
};
}  // namespace JS

namespace {

class JsBehaviourTest : public BootFixture {
 protected:
  void TearDown() override {
    if (saved_) JS::JsBehaviourTestPeer::Current() = saved_;
    BootFixture::TearDown();
  }
  // The running script root of a booted game.
  JS::JsBehaviour* Host() {
    auto* root = Engine::GameObject::Find("mainLogic");
    return root ? root->GetComponent<JS::JsBehaviour>() : nullptr;
  }
  JS::JsBehaviourTestPeer::Factory saved_;
};

TEST_F(JsBehaviourTest, TheInitTextRequiresTheModuleAndReadsItsInit) {
  EXPECT_EQ(JS::JsBehaviour::InitText("main"), "\r\n                    var m = require('main'); m.init;");
  EXPECT_EQ(JS::JsBehaviour::InitText("a'b"), "\r\n                    var m = require('a\\'b'); m.init;");
}

TEST_F(JsBehaviourTest, AModuleWithoutInitCompletes100MillisecondsLater) {
  Module("main", "console.log('module body ran');");
  Engine::SceneManager::LoadScene("Main");
  Step(5);  // boot, three frames, script root, Init begins
  ASSERT_TRUE(log.Contains("module body ran"));
  EXPECT_FALSE(log.Contains("LoadLogic"));
  Step(7, 0.0125f);  // 87.5 ms
  EXPECT_FALSE(log.Contains("LoadLogic"));
  Step(2, 0.0125f);
  EXPECT_TRUE(log.Contains("LoadLogic"));
  EXPECT_TRUE(GameManager::BootFailure().empty());
}

TEST_F(JsBehaviourTest, InitTwiceRunsInitAgainAndTicksTwicePerFrame) {
  Module("main",
         "var inits = 0; var updates = 0;"
         "exports.init = function (b) {"
         "  inits += 1; console.log('inits ' + inits);"
         "  b.JsUpdate = function () { updates += 1; };"
         "};"
         "exports.updates = function () { return updates; };");
  Boot();
  JS::JsBehaviour* host = Host();
  ASSERT_NE(host, nullptr);
  host->Init();
  Step(10);
  EXPECT_TRUE(log.Contains("inits 2"));
  auto updates = [] {
    return JS::JsBehaviour::SharedEnvironment()->Eval<double>("require('main').updates()", "probe");
  };
  const double before = updates();
  Step();
  EXPECT_EQ(updates() - before, 2);
}

TEST_F(JsBehaviourTest, ClearLeavesTheHubAndDisposesEvenWithoutAStartCallback) {
  Module("main", "exports.init = function (b) { b.JsOnDestroy = function () { console.log('destroy callback'); }; };");
  Boot();
  JS::JsBehaviour* host = Host();
  ASSERT_NE(host, nullptr);
  ASSERT_EQ(GameManager::Ins->UpdateHandlerCount(), 2u);
  host->Clear();
  EXPECT_EQ(GameManager::Ins->UpdateHandlerCount(), 1u);
  EXPECT_EQ(JS::JsBehaviour::SharedEnvironment(), nullptr);
  Engine::Object::DestroyImmediate(host->gameObject());
  EXPECT_FALSE(log.Contains("destroy callback"));
}

TEST_F(JsBehaviourTest, DestructionCallsTheDestroyCallbackAndEndsTheHost) {
  Module("main", "exports.init = function (b) { b.JsOnDestroy = function () { console.log('destroy callback'); }; };");
  Boot();
  Engine::Object::DestroyImmediate(Host()->gameObject());
  EXPECT_TRUE(log.Contains("destroy callback"));
  EXPECT_EQ(JS::JsBehaviour::SharedEnvironment(), nullptr);
  EXPECT_EQ(GameManager::Ins->UpdateHandlerCount(), 1u);
}

TEST_F(JsBehaviourTest, PauseReachesTheScriptOnlyOnceItIsSet) {
  Module("main",
         "exports.init = function (b) {"
         "  b.JsOnApplicationPause = function (paused) { console.log('paused ' + paused); };"
         "};");
  Boot();
  Engine::SetApplicationPause(true);
  Engine::SetApplicationPause(false);
  EXPECT_TRUE(log.Contains("paused true"));
  EXPECT_TRUE(log.Contains("paused false"));
}

TEST_F(JsBehaviourTest, AnEnvironmentThatCannotBeCreatedFailsInitInsteadOfWaitingForEver) {
  saved_ = JS::JsBehaviourTestPeer::Current();
  JS::JsBehaviourTestPeer::Current() = [](std::shared_ptr<JS::JsLoader>, int) -> std::shared_ptr<JS::ScriptEnvironment> {
    throw std::runtime_error("no isolate for you");
  };
  Module("main", "exports.init = function () {};");
  Boot();
  EXPECT_NE(GameManager::BootFailure().find("no isolate for you"), std::string::npos);
  EXPECT_FALSE(log.Contains(Engine::LogType::Log, "LoadLogic"));
}

}  // namespace
