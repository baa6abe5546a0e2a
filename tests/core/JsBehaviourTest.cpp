#include "core/JsBehaviour.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "BootFixture.h"
#include "battle/TowerProxy.h"
#include "engine/js/BindingRegistry.h"
#include "engine/js/ScriptEnvironment.h"
#include "engine/log/Log.h"
#include "engine/math/RectOffset.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/Product.h"
#include "engine/tween/PathOptions.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIComponent.h"
#include "engine/ui/UILoader.h"
#include "engine/ui/UITreeNode.h"
#include "net/NetWorkState.h"
#include "station/StationTask.h"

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

TEST_F(JsBehaviourTest, RegisterEventDeclaresTheFiftyEightShapesInTheirOrder) {
  using namespace Engine;
  using JS::JsBehaviour;
  using Net = Quivel::DotNetClient::NetWorkState;
  using UIObjectPtr = std::shared_ptr<UI::UIObject>;
  using Text = std::string;
  const std::vector<std::type_index> withoutResult = {
      typeid(void(JsBehaviour*, bool)), typeid(void(int)), typeid(void(Net)), typeid(void(Text, bool, Text)),
      typeid(void(Text, Text, Text)), typeid(void(Text, Text, LogType)), typeid(void(bool)), typeid(void(float)),
      typeid(void(Ray)), typeid(void(Text, float)), typeid(void(Scene, LoadSceneMode)), typeid(void(Scene)),
      typeid(void(Scene, Scene)), typeid(void(Net)), typeid(void(int, UIObjectPtr)),
      typeid(void(std::shared_ptr<UI::UITreeNode>, bool)), typeid(void(double)), typeid(void(std::uint32_t)),
      typeid(void(std::int64_t)), typeid(void(std::uint64_t)), typeid(void(Text)), typeid(void(int, Text)),
      typeid(void(Text, std::shared_ptr<Product>)), typeid(void(Vector2)), typeid(void(Vector3)),
      typeid(void(Vector4)), typeid(void(Quaternion)), typeid(void(Color)), typeid(void(Rect)),
      typeid(void(PathOptions, std::shared_ptr<Tween>, Quaternion, Transform*)),
  };
  const std::vector<std::type_index> withResult = {
      typeid(int()), typeid(int(int)), typeid(bool(int)), typeid(TowerProxy*(int)), typeid(int(int, int)),
      typeid(const JS::TypeInfo*(JS::BindingRegistry*, Text, bool)), typeid(bool()),
      typeid(std::shared_ptr<JS::HostTask>()), typeid(Text(int)), typeid(std::shared_ptr<UI::UIComponent>()),
      typeid(std::shared_ptr<UI::UILoader>()), typeid(Text(Text, bool, Text)), typeid(float()), typeid(double()),
      typeid(std::uint32_t()), typeid(std::int64_t()), typeid(std::uint64_t()), typeid(Text()), typeid(Vector2()),
      typeid(Vector3()), typeid(Vector4()), typeid(Quaternion()), typeid(Color()), typeid(Rect()),
      typeid(RectOffset()), typeid(bool(LogType, Object*)), typeid(float(float, float, float, float)),
      typeid(bool(StationTask*)),
  };
  ASSERT_EQ(withoutResult.size(), 30u);
  ASSERT_EQ(withResult.size(), 28u);
  std::vector<std::type_index> all = withoutResult;
  all.insert(all.end(), withResult.begin(), withResult.end());
  EXPECT_EQ(JsBehaviour::CallbackShapes(), all);

  // A booted script root has declared every one of them with the shared environment.
  Module("main", "");
  Boot();
  auto* env = JsBehaviour::SharedEnvironment();
  ASSERT_NE(env, nullptr);
  for (std::size_t i = 0; i < all.size(); ++i) EXPECT_TRUE(env->IsShapeDeclared(all[i])) << "shape " << i;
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
