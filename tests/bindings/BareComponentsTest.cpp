// Components made by a script constructor stand on no scene object. Every bound member of
// every such class is called on a bare instance, with missing, empty and zero arguments: each
// call either works or raises a script error (the null reference where a member needs the
// object); none may bring the host down.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/VornSettings.h"
#include "engine/js/BindingRegistry.h"
#include "engine/js/MemoryLoader.h"
#include "engine/js/ScriptEnvironment.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Component.h"
#include "engine/task/MainThreadQueue.h"

namespace {

const std::string kNullReference = "c# exception:Object reference not set to an instance of an object.";

struct Swept {
  std::string type;
  std::vector<std::string> instanceMethods;
  std::vector<std::string> properties;
};

// The constructible component classes of the registry with their instance members.
std::vector<Swept> BareComponentClasses() {
  std::vector<Swept> all;
  for (const auto& entry : JS::BindingRegistry::Global().Entries()) {
    if (!entry.type->IsA(JS::TypeOf<Engine::Component>()) || !entry.loader) continue;
    const JS::MemberTable table = entry.loader();
    if (!table.constructor) continue;
    Swept swept{entry.type->fullName, {}, {}};
    for (const auto& [key, callback] : table.methods)
      if (!key.isStatic) swept.instanceMethods.push_back(key.name);
    for (const auto& [name, property] : table.properties)
      if (!property.isStatic) swept.properties.push_back(name);
    all.push_back(std::move(swept));
  }
  return all;
}

std::string ArrayOf(const std::vector<std::string>& names) {
  std::string out = "[";
  for (const auto& n : names) out += (out.size() > 1 ? ",'" : "'") + n + "'";
  return out + "]";
}

class BareComponentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    VornSettings::Ins(std::make_shared<VornSettings>());
    env = std::make_unique<JS::ScriptEnvironment>(std::make_shared<JS::MemoryLoader>());
    env->Eval("var classOf = (name) => name.split('.').reduce((o, k) => o[k], host);", "setup");
  }
  void TearDown() override {
    env->Dispose();
    env.reset();
    Engine::MainThreadQueue::Drain();
    VornSettings::Ins(nullptr);
    Engine::Reset();
  }
  std::unique_ptr<JS::ScriptEnvironment> env;
};

TEST_F(BareComponentsTest, EveryMemberOfABareComponentWorksOrRaisesAScriptError) {
  const auto classes = BareComponentClasses();
  ASSERT_GE(classes.size(), 10u) << "the registry names the constructible component classes";
  for (const Swept& c : classes) {
    SCOPED_TRACE(c.type);
    // Each call's outcome: "ok", or the text of what it raised; anything but an Error counts.
    const std::string code = "(function () {"
                             "  const o = new (classOf('" + c.type + "'))();"
                             "  const odd = [];"
                             "  const note = (what, e) => { if (!(e instanceof Error)) odd.push(what + ': ' + e); };"
                             "  const argumentLists = [[], [undefined], [undefined, undefined], [undefined, undefined, undefined],"
                             "                         [0], [0, 0], [0, 0, 0], [''], ['', ''], ['', 0], [null, null, null, null]];"
                             "  for (const name of " + ArrayOf(c.instanceMethods) + ")"
                             "    for (const args of argumentLists) {"
                             "      try { o[name](...args); } catch (e) { note(name, e); }"
                             "    }"
                             "  for (const name of " + ArrayOf(c.properties) + ") {"
                             "    let value;"
                             "    try { value = o[name]; } catch (e) { note(name, e); }"
                             "    try { o[name] = value; } catch (e) { note(name, e); }"
                             "    try { o[name] = undefined; } catch (e) { note(name, e); }"
                             "  }"
                             "  return odd.join('; ');"
                             "})()";
    EXPECT_EQ(env->Eval<std::string>(code, c.type), "");
    env->Tick();
    Engine::MainThreadQueue::Drain();
    env->Tick();
  }
}

TEST_F(BareComponentsTest, MembersThatNeedTheSceneObjectRaiseTheNullReference) {
  const std::string cases[] = {
      "new host.GameManager().SetListenerPosition(new host.Engine.Vector3(1, 2, 3))",
      "new host.GameManager().Wait(1, function () {})",
      "new host.JS.JsBehaviour().Init()",
  };
  for (const auto& body : cases) {
    const std::string message = env->Eval<std::string>(
        "(function () { try { " + body + "; return 'no error'; } catch (e) { return e.message; } })()", "case");
    EXPECT_EQ(message.rfind(kNullReference, 0), 0u) << body << ": " << message;
  }
  // Members that do not need the object keep working on a bare instance.
  EXPECT_EQ(env->Eval<int>("new host.GameManager().StartRecord(true)", "case"), 30);
  EXPECT_EQ(env->Eval<float>("new host.GameManager().fps", "case"), 15.0f);
}

}  // namespace
