/*
 * Checks what a script sees of an engine object after the engine has destroyed it. A component is
 * registered with scripts as Tests.Marker, the fixture puts one on a game object, and a script
 * variable keeps its wrapper across the destruction. A call through the old wrapper then raises a
 * null-reference error, while fresh lookups from the host give null.
 */
#include "JsTestSupport.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace {

class Marker : public Engine::Cloneable<Marker, Engine::Behaviour> {
 public:
  int hits = 0;
};

// Not cleared when the component is destroyed, so the test can ask for it again through both
// getters; TearDown drops it.
Engine::Ref<Marker> current;

struct Tests_Marker_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    return JS::ClassBuilder<Marker>()
        .Function("Current", []() -> Marker* { return current.get(); })
        .Function("CurrentRef", [] { return current; })
        .Method("Hit", [](Marker& m) { return ++m.hits; })
        .Property("objectName", [](Marker& m) { return m.name(); })
        .Build();
  }
};
const JS::Registrar<Marker> kMarker("Tests.Marker", &Tests_Marker_Wrap::GetRegisterInfo);

class EngineObjects : public JsTest {
 protected:
  void SetUp() override {
    Engine::Reset();
    JsTest::SetUp();
    auto* go = Engine::GameObject::Create("holder");
    current = go->AddComponent<Marker>();
  }
  // Undoes SetUp in reverse: the script environment goes first, then the reference, then the
  // engine's objects.
  void TearDown() override {
    JsTest::TearDown();
    current = nullptr;
    Engine::Reset();
  }
};

TEST_F(EngineObjects, DestroyedEngineObjectsReadAsGone) {
  env->Eval("var m = host.Tests.Marker.Current();", "setup");
  EXPECT_EQ(Text("m.Hit()"), "1");
  EXPECT_EQ(Text("m.objectName"), "holder");
  EXPECT_EQ(Text("m === host.Tests.Marker.CurrentRef()"), "true");

  Engine::Object::DestroyImmediate(current->gameObject());
  EXPECT_EQ(Error("m.Hit()"),
            "c# exception:Object reference not set to an instance of an object.,stack:  at Tests.Marker.Hit");
  // a Ref to the destroyed object reaches scripts as null
  EXPECT_EQ(Text("host.Tests.Marker.CurrentRef()"), "null");
  EXPECT_EQ(Text("host.Tests.Marker.Current()"), "null");
}

}  // namespace
