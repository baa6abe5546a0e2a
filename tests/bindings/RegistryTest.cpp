// The registry as a whole: every own class that exists is bound, and every class a bound member
// takes or gives is bound too, so a script can obtain, use and pass back whatever it meets.
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <string>

#include "ScriptEval.h"
#include "bindings/EngineTypes.h"
#include "bindings/ListConvert.h"
#include "bindings/OwnClasses.h"
#include "engine/js/BindingRegistry.h"
#include "engine/js/Callback.h"
#include "engine/js/TypeInfo.h"
#include "engine/loop/Engine.h"
#include "engine/math/RectOffset.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/PathOptions.h"
#include "engine/tween/Tween.h"
#include "foundation/FileUtils.h"

namespace {

// Turns a compiler's type name into readable text for failure messages, or gives the mangled name
// back if that does not work. __cxa_demangle allocates its result with malloc, so the pointer
// needs free as its deleter. The text is copied into the returned string before that happens.
std::string Readable(const char* mangled) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 ? text.get() : mangled;
}

// Puts every item on a line of its own. The set keeps them sorted, so a failure reads the same on
// each run, and an empty set gives empty text.
std::string Lines(const std::set<std::string>& items) {
  std::string out;
  for (const auto& item : items) out += "\n  " + item;
  return out;
}

// The classes defined (not only declared) in the host's headers, by their short names.
std::set<std::string> HostClassesDefined() {
  namespace fs = std::filesystem;
  // Accepts "class A : public B {" and a bare "class A", but not "class A;", since the rest may
  // not begin with a semicolon. The word boundary is needed for that: without it "class Foo;"
  // could match as Fo followed by "o;". An enum class does not match, because the line must begin
  // with class or struct.
  const std::regex definition(R"(^\s*(?:class|struct)\s+(\w+)\b\s*([^;\s].*)?$)");
  std::set<std::string> names;
  const fs::path src = fs::path(VORN_SOURCE_DIR) / "src";
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (entry.path().extension() != ".h") continue;
    // The first folder below src decides: headers under src/engine belong to the engine, not to
    // the host.
    if (entry.path().lexically_relative(src).begin()->string() == "engine") continue;
    std::ifstream in(entry.path());
    std::smatch m;
    for (std::string line; std::getline(in, line);)
      if (std::regex_match(line, m, definition)) names.insert(m[1]);
  }
  return names;
}

// Cuts the name after its last dot, so Engine.UI.UIObject becomes UIObject. A name without a dot
// is returned whole.
std::string ShortName(const std::string& fullName) {
  const auto dot = fullName.rfind('.');
  return dot == std::string::npos ? fullName : fullName.substr(dot + 1);
}

TEST(RegistryTest, EveryOwnClassThatExistsIsBoundUnderItsFullName) {
  // Classes being rebuilt whose bindings come with the rebuild; a name leaves this set once
  // its class is bound (the test says so).
  const std::set<std::string> boundWithTheirRebuild = {};
  const auto defined = HostClassesDefined();
  // An empty scan would leave nothing to compare and let the test pass, so a class known to exist
  // is looked for first.
  ASSERT_TRUE(defined.count("GameManager")) << "the header scan found nothing";
  std::set<std::string> unbound;
  int found = 0;
  for (const auto& name : Bindings::OwnClasses()) {
    // Listed names with no definition in the headers are passed over; they are not counted as
    // unbound.
    if (!defined.count(ShortName(name))) continue;
    ++found;
    const bool bound = JS::FindType(name) != nullptr;
    // The exception list is checked in both directions: a name on it must not be bound yet, so it
    // cannot go stale.
    if (boundWithTheirRebuild.count(name)) {
      EXPECT_FALSE(bound) << name << " is bound now: drop it from the set of classes being rebuilt";
      continue;
    }
    if (!bound) unbound.insert(name);
  }
  // Guards against most names being skipped above, which would leave the check of unbound classes
  // with little to say.
  EXPECT_GE(found, 40);
  EXPECT_TRUE(unbound.empty()) << "own classes in the tree without a binding:" << Lines(unbound);
}

// Loads the member table of each registered class and looks up the C++ types its members use. A
// type counts as bound only if it is found and has a full name, since a script needs that name to
// reach it.
TEST(RegistryTest, EveryClassABoundMemberTakesOrGivesIsItselfBound) {
  std::set<std::string> unbound;
  std::size_t uses = 0;
  for (const auto& entry : JS::BindingRegistry::Global().Entries()) {
    const JS::MemberTable table = entry.loader();
    uses += table.typeUses.size();
    for (const auto& use : table.typeUses) {
      const JS::TypeInfo* type = JS::FindType(use.type);
      if (!type || type->fullName.empty())
        unbound.insert(Readable(use.type.name()) + "  (" + entry.type->fullName + "." + use.member + ")");
    }
  }
  // Without recorded uses the loop would find no fault, so a minimum is required.
  EXPECT_GT(uses, 100u);
  EXPECT_TRUE(unbound.empty()) << unbound.size() << " classes scripts meet without a binding:" << Lines(unbound);
}

class RegistryScripts : public ::testing::Test, public ScriptEval {
 protected:
  void TearDown() override {
    // A test that never touched the scripts has no environment, hence the check. Disposal comes
    // before the engine reset.
    if (env) env->Dispose();
    env.reset();
    Engine::Reset();
  }
};

TEST_F(RegistryScripts, TheRecordsAndNodesOfTheCallbackShapesAreUsableFromScripts) {
  // Each body's value as text.
  const std::pair<const char*, const char*> cases[] = {
      {"return new host.Engine.RectOffset(1, 2, 3, 4).horizontal", "3"},
      {"return new host.Engine.Rect(0, 0, 2, 2).Contains(new host.Engine.Vector2(1, 1))", "true"},
      {"return new host.Engine.Ray(host.Engine.Vector3.zero, new host.Engine.Vector3(0, 0, 2)).GetPoint(3).z", "3"},
      {"return new host.Engine.Bounds(host.Engine.Vector3.zero, new host.Engine.Vector3(2, 4, 2)).max.y", "2"},
      {"const root = new host.Engine.UI.UITreeNode(true), leaf = new host.Engine.UI.UITreeNode();"
       "root.AddChild(leaf); return [leaf.parent === root, root.numChildren, root.GetChildAt(0) === leaf, leaf.isFolder]",
       "true,1,true,false"},
      {"return host.System.Type.GetType('Engine.UI.UILoader').BaseType.FullName", "Engine.UI.UIObject"},
      {"return host.System.Reflection.Assembly.GetExecutingAssembly().GetType('GameManager').Name", "GameManager"},
      {"return new host.Engine.PathOptions().lookAhead.toFixed(2)", "0.01"},
  };
  // Wrapping each body in a function keeps names like root and leaf apart, and String() joins an
  // array with commas.
  for (const auto& [body, expected] : cases)
    EXPECT_EQ(Eval<std::string>(std::string("String((() => { ") + body + "; })())"), expected) << body;
}

TEST_F(RegistryScripts, ScriptFunctionsTakeAndGiveTheClassesOfTheCallbackShapes) {
  using Resolver = const JS::TypeInfo*(JS::BindingRegistry*, std::string, bool);
  // The shape has to be declared before a script function of that signature can be turned into a
  // callback.
  Env().DeclareShape<Resolver>();
  auto resolve = Eval<JS::Callback<Resolver>>("(assembly, name, ignoreCase) => assembly.GetType(name)");
  // The comparison is of pointers: the script must give back the registry's own record.
  EXPECT_EQ(resolve(&JS::BindingRegistry::Global(), "FileUtils", false), JS::FindType("FileUtils"));

  using Turn = void(Engine::PathOptions, std::shared_ptr<Engine::Tween>, Engine::Quaternion, Engine::Transform*);
  Env().DeclareShape<Turn>();
  // The later functions assign to seen without declaring it, so it is made global first.
  Env().Eval("globalThis.seen = '';", "test");
  auto turn = Eval<JS::Callback<Turn>>("(o, t, q, tr) => { seen = [o.isClosedPath, t, q.w, tr.gameObject.name].join(); }");
  Engine::PathOptions options;
  options.isClosedPath = true;
  turn(options, nullptr, Engine::Quaternion::identity, Engine::GameObject::Create("mover")->transform());
  // The null tween arrives as null, which join writes as empty text, hence the two commas in a
  // row.
  EXPECT_EQ(Eval<std::string>("seen"), "true,,1,mover");

  Env().DeclareShape<void(Engine::Scene)>();
  Engine::GameObject::Create("first root");
  Engine::GameObject::Create("second root");
  // The mover made earlier in this test is a root object too. With the two created here the count
  // is 3, and index 2 is the second root.
  auto onScene = Eval<JS::Callback<void(Engine::Scene)>>(
      "(s) => { const roots = s.GetRootGameObjects(); seen = [s.isLoaded, roots.Count, roots.get_Item(2).name].join(); }");
  onScene(Engine::SceneManager::GetActiveScene());
  EXPECT_EQ(Eval<std::string>("seen"), "true,3,second root");

  Env().DeclareShape<Engine::RectOffset()>();
  auto padding = Eval<JS::Callback<Engine::RectOffset()>>("() => new host.Engine.RectOffset(1, 2, 3, 4)");
  EXPECT_EQ(padding(), (Engine::RectOffset{1, 2, 3, 4}));
}

}  // namespace
