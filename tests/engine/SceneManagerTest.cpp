/*
 * Checks that scenes and templates are built from JSON descriptions, replaced and destroyed
 * correctly. Descriptions come from a map through a scene provider instead of files, and
 * components are made by name through the ComponentRegistry. Spinner shows whether fields were set
 * and counts destructions, while Loader and Rescuer call back into the engine from their own
 * steps. A Ref compares equal to null once its object is destroyed, so the tests use Refs for
 * objects expected to die.
 */
#include <gmock/gmock.h>

#include <map>

#include "SceneFixture.h"
#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneDescription.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

using namespace Engine;
using namespace EngineTest;

namespace {

class Spinner : public Cloneable<Spinner, Behaviour> {
 public:
  float speed = 0;
  Vector3 axis = Vector3::up;
  std::string label;
  // Static because the instances are gone by the time the count is read. SetUp sets it back to
  // zero for each test.
  static int destroyed;

 protected:
  void OnDestroy() override { ++destroyed; }
};
int Spinner::destroyed = 0;

// The lambda is called on the spot, so Spinner is registered during static initialisation, once
// for the whole program and before any test loads a scene.
const bool registered = [] {
  // Speed and axis are written through member pointers and converted by the registry. Label has
  // its own setter, which adds angle brackets, so "w" arriving as "<w>" proves that the setter was
  // used.
  ComponentRegistry::Register<Spinner>("Spinner")
      .Field("speed", &Spinner::speed)
      .Field("axis", &Spinner::axis)
      .Field("label", [](Spinner& s, const nlohmann::json& v) { s.label = "<" + v.get<std::string>() + ">"; });
  return true;
}();

// Main and Other are sound. BadType names an unregistered component, BadField gives text for a
// number deep inside a child, and BadJson breaks off early. The position of each fault matters, as
// the error messages are checked for the path to it.
const std::map<std::string, std::string> kScenes = {
    {"Main", R"({"objects": [
        {"name": "World", "layer": 3, "tag": "Ground",
         "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
         "components": [{"type": "Spinner", "speed": 4.5, "axis": [1, 0, 0], "label": "w"}],
         "children": [{"name": "Lamp", "active": false,
                       "components": [{"type": "Spinner", "enabled": false}]}]},
        {"name": "Sky"}
      ]})"},
    {"Other", R"({"objects": [{"name": "Other root", "components": [{"type": "Spinner"}]}]})"},
    {"BadType", R"({"objects": [{"name": "x", "components": [{"type": "NoSuchThing"}]}]})"},
    {"BadField", R"({"objects": [{"name": "x", "children": [{"components": [{"type": "Spinner", "speed": "fast"}]}]}]})"},
    {"BadJson", R"({"objects": [)"},
};

class SceneManagerTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    ASSERT_TRUE(registered);
    Spinner::destroyed = 0;
    // An empty optional tells the manager that the scene does not exist, which is how the
    // "Missing" case below fails.
    SceneManager::SetSceneProvider([](const std::string& name) -> std::optional<std::string> {
      auto it = kScenes.find(name);
      if (it == kScenes.end()) return std::nullopt;
      return it->second;
    });
  }
};

TEST_F(SceneManagerTest, LoadsADescriptionWithItsComponentsAndRaisesTheHook) {
  std::vector<std::pair<std::string, LoadSceneMode>> loaded;
  // The handler writes to a local of this test, so it must be removed before the test ends.
  int token = SceneManager::sceneLoaded.Add(
      [&](Scene scene, LoadSceneMode mode) { loaded.emplace_back(scene.name(), mode); });

  Scene main = SceneManager::LoadScene("Main");
  EXPECT_EQ(main.name(), "Main");
  EXPECT_EQ(SceneManager::GetActiveScene(), main);
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  auto roots = main.GetRootGameObjects();
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_EQ(roots[0]->name(), "World");
  EXPECT_EQ(roots[1]->name(), "Sky");

  GameObject* world = roots[0];
  EXPECT_EQ(world->layer(), 3);
  EXPECT_EQ(world->tag(), "Ground");
  EXPECT_EQ(world->transform()->position(), Vector3(1, 2, 3));
  // A turn of 90 degrees about the y axis takes forward from (0, 0, 1) to (1, 0, 0), which is
  // right.
  EXPECT_EQ(world->transform()->forward(), Vector3::right);
  EXPECT_EQ(world->transform()->localScale(), Vector3(2, 2, 2));
  Spinner* s = world->GetComponent<Spinner>();
  ASSERT_NE(s, nullptr);
  EXPECT_FLOAT_EQ(s->speed, 4.5f);
  EXPECT_EQ(s->axis, Vector3::right);
  EXPECT_EQ(s->label, "<w>");
  EXPECT_TRUE(s->isActiveAndEnabled());
  // Goes through the parent's transform, which finds Lamp although it is inactive.
  GameObject* lamp = GameObject::Find("World") ? world->transform()->Find("Lamp")->gameObject() : nullptr;
  ASSERT_NE(lamp, nullptr);
  EXPECT_FALSE(lamp->activeSelf());
  EXPECT_FALSE(lamp->GetComponent<Spinner>()->enabled());

  // An additive load appends the scene at index 1 and leaves Main active. A single load, as above,
  // makes the new scene the active one.
  SceneManager::LoadScene("Other", LoadSceneMode::Additive);
  EXPECT_EQ(SceneManager::sceneCount(), 2);
  EXPECT_EQ(SceneManager::GetActiveScene(), main);
  EXPECT_EQ(SceneManager::GetSceneAt(1).name(), "Other");

  SceneManager::sceneLoaded.Remove(token);
  SceneManager::sceneLoaded.Remove(token);  // absent: harmless
  // The handler was added without this key, so nothing matches and the call has no effect.
  SceneManager::sceneLoaded.RemoveKey(&token);
  // Loaded after the handler was removed, so the list below must still hold two entries.
  SceneManager::LoadScene("Other");
  EXPECT_THAT(loaded, testing::ElementsAre(std::pair<std::string, LoadSceneMode>{"Main", LoadSceneMode::Single},
                                           std::pair<std::string, LoadSceneMode>{"Other", LoadSceneMode::Additive}));
}

TEST_F(SceneManagerTest, SingleLoadsUnloadTheOldScenesButKeepSurvivors) {
  SceneManager::LoadScene("Main");
  // Created while Main is active, so it would go down with Main if it were not moved out in time.
  GameObject* keeper = GameObject::Create("keeper");
  GameObject* child = GameObject::Create("keeper child");
  child->transform()->SetParent(keeper->transform());
  // Only roots can change scene, so marking the child takes keeper along, and both survive the
  // next load.
  Object::DontDestroyOnLoad(child);  // moves its root
  Ref<GameObject> keeperRef = keeper;
  Ref<GameObject> world = GameObject::Find("World");
  Scene oldMain = SceneManager::GetActiveScene();

  Scene other = SceneManager::LoadScene("Other");
  EXPECT_EQ(world, nullptr);
  // Main has two Spinners, but Lamp is inactive and its Spinner never awoke. Only the one on World
  // counts, giving 1.
  EXPECT_EQ(Spinner::destroyed, 1) << "only awoken components see destruction";
  EXPECT_FALSE(oldMain.IsValid());
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  EXPECT_EQ(SceneManager::GetActiveScene(), other);
  // The raw keeper pointer may be used below only because this check has shown the object to be
  // alive; ASSERT ends the test otherwise.
  ASSERT_TRUE(keeperRef.alive());
  EXPECT_EQ(keeper->scene().name(), "DontDestroyOnLoad");
  EXPECT_TRUE(keeper->activeInHierarchy());
  EXPECT_EQ(Object::FindObjectsOfType<GameObject>().size(), 3u);  // Other root, keeper, child
}

TEST_F(SceneManagerTest, BadDescriptionsFailClearlyAndLoseNothing) {
  SceneManager::LoadScene("Main");
  // Compared after every failed load. A part of a bad scene left behind, or an object of Main
  // lost, would change the number.
  const std::size_t before = Object::FindObjectsOfType<GameObject>(true).size();
  // A message names the scene, the path to the faulty element, the component type in brackets and,
  // for a field, its name. The BadField text stops at the colon, since what follows is not fixed
  // by this test.
  struct Case {
    const char* scene;
    const char* message;
  } cases[] = {
      {"Missing", "Scene 'Missing' couldn't be loaded"},
      {"BadType", "BadType: objects[0].components[0] (NoSuchThing): unknown component type"},
      {"BadField", "BadField: objects[0].children[0].components[0] (Spinner).speed:"},
      {"BadJson", "BadJson: not valid JSON"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    try {
      SceneManager::LoadScene(c.scene);
      // Unlike FAIL, this does not leave the test, so the checks after the try block and the
      // remaining cases still run.
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
      EXPECT_THAT(e.what(), testing::HasSubstr(c.message));
    }
    // A failed load must leave the old scene active, so the description has to be proved good
    // before anything is unloaded.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Main");
    EXPECT_EQ(Object::FindObjectsOfType<GameObject>(true).size(), before);
  }
}

TEST_F(SceneManagerTest, ObjectTemplatesInTheSameForm) {
  // The second argument is not opened as a file here: the JSON text is passed in directly.
  GameObject* bullet = SceneDescription::ReadTemplate(
      R"({"name": "Bullet", "components": [{"type": "Spinner", "speed": 9}],
          "children": [{"name": "Trail", "transform": {"position": [0, 0, -1]}}]})",
      "templates/bullet.json");
  EXPECT_TRUE(bullet->isTemplate());
  // The JSON does not say "active": false; being a template is what keeps the object out of play.
  EXPECT_FALSE(bullet->activeInHierarchy());
  GameObject* shot = Object::Instantiate(bullet, Vector3(0, 0, 10), Quaternion::identity);
  EXPECT_EQ(shot->name(), "Bullet (Clone)");
  EXPECT_FLOAT_EQ(shot->GetComponent<Spinner>()->speed, 9.0f);
  EXPECT_TRUE(shot->GetComponent<Spinner>()->isActiveAndEnabled());
  // Trail sits at local z = -1 under a root placed at z = 10 without rotation, so its world z is
  // 9.
  EXPECT_EQ(shot->transform()->Find("Trail")->position(), Vector3(0, 0, 9));
  // An unknown key is an error and is not skipped, so a misspelt name in a description is noticed.
  EXPECT_THROW(SceneDescription::ReadTemplate(R"({"name": "x", "colour": 1})", "t"), std::runtime_error);
}

class Loader : public Cloneable<Loader, Behaviour> {
 public:
  int updates = 0;

 protected:
  // The load destroys the scene this component lives in while its Update is still on the stack.
  // The engine must therefore keep the memory until the call has returned, or the second increment
  // would write to freed memory.
  void Update() override {
    ++updates;
    SceneManager::LoadScene("Other");
    ++updates;  // this object is gone by now, its memory is not
  }
};

TEST_F(SceneManagerTest, AComponentMayLoadASceneThatReplacesItsOwn) {
  SceneManager::LoadScene("Main");
  Ref<Loader> loader = GameObject::Find("Sky")->AddComponent<Loader>();
  // The scene is replaced in the middle of this frame's updates; the Ref then reads as null.
  Step();
  EXPECT_EQ(loader, nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Other");
  Spinner* s = GameObject::Find("Other root")->GetComponent<Spinner>();
  EXPECT_TRUE(s->isActiveAndEnabled());
  // One more frame shows that the loop runs on with the new scene's objects.
  Step();
}

// Tries to rescue its child from destruction.
class Rescuer : public Cloneable<Rescuer, Behaviour> {
 protected:
  // Tries two things that are awkward in the middle of destruction: making a child a root, which
  // would take it out of the dying tree, and creating a new object. The first is refused with a
  // logged error, the second is allowed.
  void OnDestroy() override {
    if (transform()->childCount() > 0) transform()->GetChild(0)->SetParent(nullptr);
    GameObject::Create("made while dying");
  }
};

TEST_F(SceneManagerTest, DestructionStepsCannotPullObjectsOutOfADyingTree) {
  LogCapture log;
  SceneManager::LoadScene("Main");
  GameObject* world = GameObject::Find("World");
  // Added to World because World has a child, Lamp; without one, the attempt to move it would be
  // skipped.
  world->AddComponent<Rescuer>();
  Ref<GameObject> lamp = world->transform()->Find("Lamp")->gameObject();
  SceneManager::LoadScene("Other");
  // Lamp dies with its parent in spite of the SetParent call.
  EXPECT_EQ(lamp, nullptr);
  EXPECT_TRUE(log.Contains(LogType::Error, "while it is being destroyed"));
  // What a destruction step creates lands in the new scene.
  ASSERT_NE(GameObject::Find("made while dying"), nullptr);
  EXPECT_EQ(GameObject::Find("made while dying")->scene().name(), "Other");
}

}  // namespace
