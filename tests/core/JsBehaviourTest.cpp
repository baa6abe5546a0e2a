/*
 * Runs the script host through whole boots of a small game and checks what reaches the log, the
 * update hub and the shared script environment. A test writes a script module first and then
 * boots, because the module is loaded during the boot. Boot() or hand-counted steps carry the game
 * to the point where the script's init has run, and the callbacks that init set are then driven by
 * frames, pause calls or destruction. The host object, the shared environment and the environment
 * factory outlive single calls, so a test that replaces the factory must keep the old one for the
 * teardown.
 */
#include "core/JsBehaviour.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "BootFixture.h"
#include "battle/TowerProxy.h"
#include "bindings/EngineTypes.h"
#include "engine/js/BindingRegistry.h"
#include "engine/js/ScriptEnvironment.h"
#include "engine/js/UsedTypes.h"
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
// Reaches the host's environment factory for the tests. Current() hands out a reference, so
// assigning to it replaces the factory that the next boot uses.
struct JsBehaviourTestPeer {
  using Factory = JsBehaviour::EnvironmentFactory;
  static Factory& Current() { return JsBehaviour::MakeEnvironment(); }
};
}  // namespace JS

namespace {

class JsBehaviourTest : public BootFixture {
 protected:
  // Puts the factory back before the base teardown. An empty saved_ means the test never replaced
  // it, and then nothing is assigned, since storing an empty factory would break the tests that
  // follow.
  void TearDown() override {
    if (saved_) JS::JsBehaviourTestPeer::Current() = saved_;
    BootFixture::TearDown();
  }
  // The running script root of a booted game.
  JS::JsBehaviour* Host() {
    // Gives null when no object of this name exists or it carries no host, so tests assert on the
    // result before using it.
    auto* root = Engine::GameObject::Find("mainLogic");
    return root ? root->GetComponent<JS::JsBehaviour>() : nullptr;
  }
  // Empty unless a test has stored the original factory here before replacing it.
  JS::JsBehaviourTestPeer::Factory saved_;
};

TEST_F(JsBehaviourTest, TheInitTextRequiresTheModuleAndReadsItsInit) {
  EXPECT_EQ(JS::JsBehaviour::InitText("main"), "\r\n                    var m = require('main'); m.init;");
  // The quote in the module name has to arrive escaped, otherwise it would end the string literal
  // inside require('...').
  EXPECT_EQ(JS::JsBehaviour::InitText("a'b"), "\r\n                    var m = require('a\\'b'); m.init;");
}

// A callback shape with the classes its arguments and result bring to scripts.
struct Shape {
  std::type_index type;
  std::vector<std::type_index> classes;
};
// Builds the table row for one signature: the signature's own type identifies the shape, and
// UsedTypes appends the classes that its arguments and result need.
template <class Sig>
Shape S() {
  Shape shape{typeid(Sig), {}};
  JS::UsedTypes<JS::Callback<Sig>>::Add(shape.classes);
  return shape;
}

TEST_F(JsBehaviourTest, RegisterEventDeclaresTheFiftyEightShapesInTheirOrder) {
  using namespace Engine;
  using JS::JsBehaviour;
  using Net = Quivel::DotNetClient::NetWorkState;
  using UIObjectPtr = std::shared_ptr<UI::UIObject>;
  using Text = std::string;
  // Position matters, and so do repeats: the shape taking a Net stands at index 2 and again at
  // index 13, and both count towards the thirty.
  const std::vector<Shape> withoutResult = {
      S<void(JsBehaviour*, bool)>(), S<void(int)>(), S<void(Net)>(), S<void(Text, bool, Text)>(),
      S<void(Text, Text, Text)>(), S<void(Text, Text, LogType)>(), S<void(bool)>(), S<void(float)>(),
      S<void(Ray)>(), S<void(Text, float)>(), S<void(Scene, LoadSceneMode)>(), S<void(Scene)>(),
      S<void(Scene, Scene)>(), S<void(Net)>(), S<void(int, UIObjectPtr)>(),
      S<void(std::shared_ptr<UI::UITreeNode>, bool)>(), S<void(double)>(), S<void(std::uint32_t)>(),
      S<void(std::int64_t)>(), S<void(std::uint64_t)>(), S<void(Text)>(), S<void(int, Text)>(),
      S<void(Text, std::shared_ptr<Product>)>(), S<void(Vector2)>(), S<void(Vector3)>(),
      S<void(Vector4)>(), S<void(Quaternion)>(), S<void(Color)>(), S<void(Rect)>(),
      S<void(PathOptions, std::shared_ptr<Tween>, Quaternion, Transform*)>(),
  };
  const std::vector<Shape> withResult = {
      S<int()>(), S<int(int)>(), S<bool(int)>(), S<TowerProxy*(int)>(), S<int(int, int)>(),
      S<const JS::TypeInfo*(JS::BindingRegistry*, Text, bool)>(), S<bool()>(),
      S<std::shared_ptr<JS::HostTask>()>(), S<Text(int)>(), S<std::shared_ptr<UI::UIComponent>()>(),
      S<std::shared_ptr<UI::UILoader>()>(), S<Text(Text, bool, Text)>(), S<float()>(), S<double()>(),
      S<std::uint32_t()>(), S<std::int64_t()>(), S<std::uint64_t()>(), S<Text()>(), S<Vector2()>(),
      S<Vector3()>(), S<Vector4()>(), S<Quaternion()>(), S<Color()>(), S<Rect()>(),
      S<RectOffset()>(), S<bool(LogType, Object*)>(), S<float(float, float, float, float)>(),
      S<bool(StationTask*)>(),
  };
  // Checks the tables themselves, so a row lost while editing shows up as a wrong count (30 + 28 =
  // 58) and not as a puzzling mismatch further down.
  ASSERT_EQ(withoutResult.size(), 30u);
  ASSERT_EQ(withResult.size(), 28u);
  std::vector<std::type_index> all;
  // A set, so that a class used by several shapes is named once in the failure message.
  std::set<std::string> unbound;
  for (const auto* group : {&withoutResult, &withResult}) {
    for (const auto& shape : *group) {
      // Shapes without a result come first in the joined list, so index 30 is int().
      all.push_back(shape.type);
      for (const auto& c : shape.classes)
        if (!JS::FindType(c)) unbound.insert(c.name());
    }
  }
  // Compares whole vectors: a shape that is missing, added, doubled or moved fails here.
  EXPECT_EQ(JsBehaviour::CallbackShapes(), all);
  // Every class a shape passes is bound, so a script can use what it is given and give what is
  // asked; the tower's binding comes with the tower itself.
  unbound.erase(typeid(TowerProxy).name());
  std::string names;
  for (const auto& n : unbound) names += " " + n;
  EXPECT_TRUE(unbound.empty()) << "unbound:" << names;

  // A booted script root has declared every one of them with the shared environment.
  Module("main", "");
  Boot();
  auto* env = JsBehaviour::SharedEnvironment();
  ASSERT_NE(env, nullptr);
  // The number in the message is the index in the joined list, so "shape 30" is the first one with
  // a result.
  for (std::size_t i = 0; i < all.size(); ++i) EXPECT_TRUE(env->IsShapeDeclared(all[i])) << "shape " << i;
}

// Loads the scene and counts the frames by hand, because the test needs to know how much time has
// passed since Init began. The module exports no init, so only the delay can complete the start.
TEST_F(JsBehaviourTest, AModuleWithoutInitCompletes100MillisecondsLater) {
  Module("main", "console.log('module body ran');");
  Engine::SceneManager::LoadScene("Main");
  Step(5);  // boot, three frames, script root, Init begins
  ASSERT_TRUE(log.Contains("module body ran"));
  EXPECT_FALSE(log.Contains("LoadLogic"));
  // Seven steps of 12.5 ms stay below the 100 ms limit, so the logic must not be loaded yet.
  Step(7, 0.0125f);  // 87.5 ms
  EXPECT_FALSE(log.Contains("LoadLogic"));
  // The eighth step lands on 100 ms, where rounding could decide either way; the ninth makes it
  // 112.5 ms and settles it.
  Step(2, 0.0125f);
  EXPECT_TRUE(log.Contains("LoadLogic"));
  EXPECT_TRUE(GameManager::BootFailure().empty());
}

// The counters live in the module's own scope. They go on counting across the second Init because
// require hands back the module that is already loaded, which is why the log shows "inits 2" and
// not "inits 1" twice.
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
  // Gives the second Init frames to finish before anything is measured.
  Step(10);
  EXPECT_TRUE(log.Contains("inits 2"));
  auto updates = [] {
    return JS::JsBehaviour::SharedEnvironment()->Eval<double>("require('main').updates()", "probe");
  };
  // Measures a difference, because the number of updates so far depends on how many frames the
  // boot and the steps took.
  const double before = updates();
  Step();
  // One frame gives two updates: each Init has added its own tick, and both call the same
  // JsUpdate.
  EXPECT_EQ(updates() - before, 2);
}

TEST_F(JsBehaviourTest, ClearLeavesTheHubAndDisposesEvenWithoutAStartCallback) {
  Module("main", "exports.init = function (b) { b.JsOnDestroy = function () { console.log('destroy callback'); }; };");
  Boot();
  JS::JsBehaviour* host = Host();
  ASSERT_NE(host, nullptr);
  // After a boot the hub holds two handlers; one belongs to the host and goes away with Clear.
  ASSERT_EQ(GameManager::Ins->UpdateHandlerCount(), 2u);
  host->Clear();
  EXPECT_EQ(GameManager::Ins->UpdateHandlerCount(), 1u);
  EXPECT_EQ(JS::JsBehaviour::SharedEnvironment(), nullptr);
  // Destroys the object after its environment is gone. The destroy callback must stay silent here,
  // as Clear has already ended the script side.
  Engine::Object::DestroyImmediate(host->gameObject());
  EXPECT_FALSE(log.Contains("destroy callback"));
}

TEST_F(JsBehaviourTest, DestructionCallsTheDestroyCallbackAndEndsTheHost) {
  Module("main", "exports.init = function (b) { b.JsOnDestroy = function () { console.log('destroy callback'); }; };");
  Boot();
  // DestroyImmediate acts within the call, so the log and the hub can be checked without another
  // step.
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
  // Pausing and resuming both arrive through the one callback, told apart by the boolean they
  // pass.
  Engine::SetApplicationPause(true);
  Engine::SetApplicationPause(false);
  EXPECT_TRUE(log.Contains("paused true"));
  EXPECT_TRUE(log.Contains("paused false"));
}

TEST_F(JsBehaviourTest, AnEnvironmentThatCannotBeCreatedFailsInitInsteadOfWaitingForEver) {
  // Must come before the replacement, since TearDown restores whatever is stored here.
  saved_ = JS::JsBehaviourTestPeer::Current();
  // Throws in place of creating an environment. It has to be installed before Boot, which is when
  // the host asks for one.
  JS::JsBehaviourTestPeer::Current() = [](std::shared_ptr<JS::JsLoader>, int) -> std::shared_ptr<JS::ScriptEnvironment> {
    throw std::runtime_error("no isolate for you");
  };
  Module("main", "exports.init = function () {};");
  Boot();
  EXPECT_NE(GameManager::BootFailure().find("no isolate for you"), std::string::npos);
  // Looks at plain log entries only, so an error entry that happens to mention LoadLogic does not
  // fail the test.
  EXPECT_FALSE(log.Contains(Engine::LogType::Log, "LoadLogic"));
}

}  // namespace
