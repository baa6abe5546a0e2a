/*
 * Pins down the order in which components receive their lifecycle calls. Recorder components write
 * entries such as "A.Awake" to one shared journal, and taking the journal also empties it. Most of
 * the rules sit in a table of small scripts, which run against a World after an engine reset and
 * are compared with an exact list of entries. Separate tests cover a component added during a
 * frame, one that throws and one that destroys its own object.
 */
#include <functional>
#include <map>

#include "SceneFixture.h"
#include "engine/log/Log.h"
#include "engine/scene/Transform.h"

using namespace Engine;
using namespace EngineTest;

namespace {

// Objects and components by short name, so a case reads as a script.
struct World {
  // Both maps hold plain pointers that are not cleared when a script destroys an object, so an
  // entry must not be used after that.
  std::map<std::string, GameObject*> objects;
  std::map<std::string, Recorder*> parts;
  // Bound by the test to the fixture's Step, since the scripts capture nothing and cannot reach
  // the fixture themselves.
  std::function<void(float)> step;

  GameObject* Object(const std::string& name, bool active = true, const std::string& parent = "") {
    GameObject* go = GameObject::Create(name);
    // The parent must have been made earlier under its short name; at() throws std::out_of_range
    // otherwise.
    if (!parent.empty()) go->transform()->SetParent(objects.at(parent)->transform(), false);
    if (!active) go->SetActive(false);
    return objects[name] = go;
  }
  Recorder* Part(const std::string& object, const std::string& label) {
    return parts[label] = AddRecorder(objects.at(object), label);
  }
};

// One script and the whole journal it must leave behind. A script may push "|" to mark a point in
// time, so the expected list shows what came before and after it.
struct LifecycleCase {
  const char* name;
  std::function<void(World&)> run;
  std::vector<std::string> expected;
};

class ComponentLifecycle : public SceneFixture {};

TEST_F(ComponentLifecycle, StepsComeInTheDocumentedOrder) {
  using V = std::vector<std::string>;
  const LifecycleCase cases[] = {
      {"added to an active object: creation and enable inside the add, first frame once",
       [](World& w) {
         w.Object("a");
         w.Part("a", "A");
         Recorder::Journal().push_back("|");
         w.step(0.1f);
         w.step(0.1f);
       },
       V{"A.Awake", "A.OnEnable", "|", "A.Start", "A.Update", "A.LateUpdate", "A.Update", "A.LateUpdate"}},
      {"added to an inactive object: nothing until activation",
       [](World& w) {
         w.Object("a", false);
         w.Part("a", "A");
         w.step(0.1f);
         Recorder::Journal().push_back("|");
         w.objects["a"]->SetActive(true);
         w.step(0.1f);
       },
       V{"|", "A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}},
      {"disabled before its first frame: no start until enabled again",
       [](World& w) {
         w.Object("a");
         // Awake and OnEnable have already run inside the add, so disabling now adds OnDisable.
         // The Step before the marker writes nothing, and Start waits for the enabling.
         w.Part("a", "A")->set_enabled(false);
         w.step(0.1f);
         Recorder::Journal().push_back("|");
         w.parts["A"]->set_enabled(true);
         w.step(0.1f);
       },
       V{"A.Awake", "A.OnEnable", "A.OnDisable", "|", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}},
      {"deactivated and activated again (a pool): disable, enable, never a second start",
       [](World& w) {
         w.Object("a");
         w.Part("a", "A");
         w.step(0.1f);
         Recorder::Journal().push_back("|");
         w.objects["a"]->SetActive(false);
         w.step(0.1f);
         w.objects["a"]->SetActive(true);
         w.step(0.1f);
       },
       V{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate", "|", "A.OnDisable", "A.OnEnable",
         "A.Update", "A.LateUpdate"}},
      {"deferred destroy: the frame completes, then disable and destruction",
       [](World& w) {
         w.Object("a");
         w.Part("a", "A");
         // Destroy only marks the object. The first Step still gives it Start, Update and
         // LateUpdate before OnDisable and OnDestroy, and the second Step finds nothing left to
         // call.
         Object::Destroy(w.objects["a"]);
         w.step(0.1f);
         w.step(0.1f);
       },
       V{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate", "A.OnDisable", "A.OnDestroy"}},
      {"immediate destroy",
       [](World& w) {
         w.Object("a");
         w.Part("a", "A");
         Object::DestroyImmediate(w.objects["a"]);
         w.step(0.1f);
       },
       V{"A.Awake", "A.OnEnable", "A.OnDisable", "A.OnDestroy"}},
      {"destroyed without ever being active: no destruction step",
       [](World& w) {
         // The component has not been woken, so there is nothing to undo and even OnDestroy is
         // left out.
         w.Object("a", false);
         w.Part("a", "A");
         Object::DestroyImmediate(w.objects["a"]);
       },
       V{}},
      {"a subtree: pre-order, every disable before any destruction",
       [](World& w) {
         w.Object("p");
         w.Object("c", true, "p");
         w.Part("p", "P");
         w.Part("c", "C");
         Object::DestroyImmediate(w.objects["p"]);
       },
       V{"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable", "P.OnDisable", "C.OnDisable", "P.OnDestroy",
         "C.OnDestroy"}},
      {"activating a parent wakes the subtree pre-order; deactivating disables it",
       [](World& w) {
         w.Object("p", false);
         w.Object("c", true, "p");
         // The child's part is added before the parent's so that the expected P-before-C order can
         // come from the hierarchy alone, not from the order of adding.
         w.Part("c", "C");
         w.Part("p", "P");
         w.objects["p"]->SetActive(true);
         w.objects["p"]->SetActive(false);
       },
       V{"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable", "P.OnDisable", "C.OnDisable"}},
      {"frames run in the order of enabling; re-enabling moves to the end",
       [](World& w) {
         w.Object("x");
         w.Object("y");
         // A and C share an object with B added between them, so the order A, B, C shows that
         // frames follow enabling and not grouping by object. Switching A off and on turns it into
         // B, C, A.
         w.Part("x", "A");
         w.Part("y", "B");
         w.Part("x", "C");
         w.step(0.1f);
         // Drops the creation and first-frame entries; the Take after the switch drops A's
         // OnDisable and OnEnable, which leaves one plain frame to compare.
         Recorder::Take();
         w.parts["A"]->set_enabled(false);
         w.parts["A"]->set_enabled(true);
         Recorder::Take();
         w.step(0.1f);
       },
       V{"B.Update", "C.Update", "A.Update", "B.LateUpdate", "C.LateUpdate", "A.LateUpdate"}},
      {"reparenting under an inactive parent disables",
       [](World& w) {
         w.Object("off", false);
         w.Object("a");
         w.Part("a", "A");
         w.objects["a"]->transform()->SetParent(w.objects["off"]->transform());
         // Back at the root the object is active again, so OnEnable follows without a second
         // Awake. No frame runs, hence no Start.
         w.objects["a"]->transform()->SetParent(nullptr);
       },
       V{"A.Awake", "A.OnEnable", "A.OnDisable", "A.OnEnable"}},
      {"quit and pause reach every awake component",
       [](World& w) {
         w.Object("a");
         w.Part("a", "A");
         Recorder::Take();
         SetApplicationPause(true);
         // Repeating the current pause state must be silent: three calls give one Pause and one
         // Resume.
         SetApplicationPause(true);
         SetApplicationPause(false);
         Quit();
       },
       V{"A.Pause", "A.Resume", "A.OnApplicationQuit"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Reset();
    // The journal is emptied after the reset, so anything written while the previous case's
    // objects were torn down is thrown away too.
    Recorder::Take();
    World world;
    world.step = [this](float dt) { Step(dt); };
    c.run(world);
    EXPECT_EQ(Recorder::Take(), c.expected);
  }
  // Relies on the last case being the one that calls Quit, as no reset follows it. A case added
  // after it would reset the engine before this check.
  EXPECT_TRUE(quitRequested());
}

// Adds a recorder to its own object the first time it updates.
class Spawner : public Cloneable<Spawner, Behaviour> {
 protected:
  void Update() override {
    Recorder::Journal().push_back("S.Update");
    // The add happens in the middle of a frame: N.Awake and N.OnEnable are written inside this
    // Update, right after "S.Update".
    if (!added) AddRecorder(gameObject(), "N");
    added = true;
  }

 private:
  bool added = false;
};

// In the first frame N gets no LateUpdate either, although that phase comes after the add. In the
// second, N.Start precedes S.Update, so starting is done before the updates begin.
TEST_F(ComponentLifecycle, AComponentEnabledDuringAStepRunsFromTheNextFrame) {
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Spawner>();
  Step();
  EXPECT_EQ(Recorder::Take(), (std::vector<std::string>{"S.Update", "N.Awake", "N.OnEnable"}));
  Step();
  EXPECT_EQ(Recorder::Take(), (std::vector<std::string>{"N.Start", "S.Update", "N.Update", "N.LateUpdate"}));
}

class Thrower : public Cloneable<Thrower, Behaviour> {
 protected:
  void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(ComponentLifecycle, AnExceptionInAStepIsLoggedAndTheFrameGoesOn) {
  LogCapture log;
  GameObject* go = GameObject::Create("a");
  // Added before the recorder so that it throws first; A's Update and LateUpdate then prove that
  // the exception did not cut the frame short.
  go->AddComponent<Thrower>();
  AddRecorder(go, "A");
  Recorder::Take();
  Step();
  EXPECT_TRUE(log.Contains(LogType::Exception, "Update: boom"));
  EXPECT_EQ(Recorder::Take(), (std::vector<std::string>{"A.Start", "A.Update", "A.LateUpdate"}));
}

class SelfDestroyer : public Cloneable<SelfDestroyer, Behaviour> {
 public:
  int updates = 0;

 protected:
  void Update() override {
    // The rest of Update runs on a component that is already destroyed, so the engine has to delay
    // freeing its memory.
    DestroyImmediate(gameObject());
    ++updates;  // still safe: memory lives until the frame ends
  }
};

TEST_F(ComponentLifecycle, AComponentMayDestroyItsObjectImmediatelyAndReturn) {
  GameObject* go = GameObject::Create("a");
  Ref<SelfDestroyer> self = go->AddComponent<SelfDestroyer>();
  Ref<GameObject> ref = go;
  Step();
  EXPECT_EQ(ref, nullptr);
  EXPECT_EQ(self, nullptr);
  // A further frame checks that the engine has dropped the component from its lists and does not
  // call it again.
  Step();
}

}  // namespace
