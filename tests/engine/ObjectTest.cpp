/*
 * Checks how engine objects live and die: references that turn null, lookup of components by type
 * or interface, copying of templates, and message delivery. Small behaviours defined here serve as
 * probes: one carries a value and a reference, one records what it hears and one throws. Destroy
 * takes effect in a later Step, while DestroyImmediate acts within the call, so tests using the
 * former step the frame before looking at the result. Log captures are created before the call
 * whose output they examine.
 */
#include <gmock/gmock.h>

#include "SceneFixture.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

using namespace Engine;
using namespace EngineTest;

namespace {

class ObjectTest : public SceneFixture {};

struct IDamageable {
  virtual ~IDamageable() = default;
  virtual int health() const = 0;
};

// Derives from an interface that isn't a component as well as from Behaviour, so lookups can be
// tried through either type.
class Health : public Cloneable<Health, Behaviour>, public IDamageable {
 public:
  int value = 10;
  Ref<Transform> target;  // points into the same tree in templates
  int health() const override { return value; }
  // Instantiate needs this to redirect the reference. A plain member copy would leave the clone
  // aiming at the template's transform.
  void RemapReferences(const ObjectRemap& remap) override { target = remap(target); }
};

class Listener : public Cloneable<Listener, Behaviour> {
 public:
  std::vector<std::string> heard;
  // The return value says whether the message was handled, and SendMessage and BroadcastMessage
  // build their answer from it. The any_cast needs exactly a std::string; a string literal would
  // arrive as const char* and throw, which is why senders wrap their text.
  bool OnMessage(std::string_view message, const std::any& argument) override {
    if (message != "OnSpawned") return false;
    heard.push_back(std::string(message) + ":" + std::any_cast<std::string>(argument));
    return true;
  }
};

TEST_F(ObjectTest, DeferredDestructionAndStaleReferences) {
  GameObject* go = GameObject::Create("doomed");
  Health* h = go->AddComponent<Health>();
  Ref<GameObject> ref = go;
  Ref<Health> href = h;
  // Kept as a plain number, because the id can't be read through the reference once the object is
  // gone.
  const int id = go->GetInstanceID();

  Object::Destroy(go);
  EXPECT_TRUE(ref.alive()) << "Destroy waits for the end of the frame";
  EXPECT_EQ(ref->GetInstanceID(), id);
  Step();
  EXPECT_FALSE(ref.alive());
  EXPECT_EQ(ref, nullptr);
  // The component dies with its object, though Destroy was given only the object.
  EXPECT_EQ(href.get(), nullptr);
  // Comparing a dead reference with null is allowed, but reaching through it throws, as does an
  // empty reference that never had a target.
  EXPECT_THROW(ref->name(), MissingReferenceError);
  EXPECT_THROW(*Ref<GameObject>(), MissingReferenceError);
  EXPECT_TRUE(SceneManager::GetActiveScene().GetRootGameObjects().empty());

  // Slots are reused, generations are not: an old reference never reads a new object.
  GameObject* next = GameObject::Create("next");
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_NE(next->GetInstanceID(), id);
  Object::Destroy(next);
  Object::Destroy(next);  // twice is harmless
  Step();
}

TEST_F(ObjectTest, DestructionWithADelayAndOfSingleComponents) {
  GameObject* go = GameObject::Create("a");
  Ref<Health> h = go->AddComponent<Health>();
  Ref<GameObject> ref = go;
  Object::Destroy(h.get());
  Step();
  EXPECT_EQ(h, nullptr);
  ASSERT_TRUE(ref.alive());
  // The one component left is the Transform, which an object can't lose on its own, as the next
  // step shows.
  EXPECT_EQ(go->componentCount(), 1u);

  LogCapture log;
  Object::DestroyImmediate(go->transform());
  EXPECT_TRUE(log.Contains(LogType::Error, "cannot be destroyed"));
  EXPECT_TRUE(ref.alive());

  Object::Destroy(go, 0.25f);
  // Two steps of 0.1 make 0.2, short of the 0.25 delay; the third reaches 0.3 and the object goes.
  Step(0.1f, 2);
  EXPECT_TRUE(ref.alive());
  Step(0.1f);
  EXPECT_FALSE(ref.alive());
}

TEST_F(ObjectTest, DestroyingAParentTakesItsSubtree) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child");
  child->transform()->SetParent(parent->transform());
  Ref<GameObject> childRef = child;
  // No Step follows, so the child must be gone by the time the call returns.
  Object::DestroyImmediate(parent);
  EXPECT_EQ(childRef, nullptr);
}

TEST_F(ObjectTest, ComponentsByTypeAndInterfaceInTheEnginesOrder) {
  // root ─ a (inactive) ─ a1
  //      └ b ─ b1
  GameObject* root = GameObject::Create("root");
  auto make = [](const char* name, GameObject* parent) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    go->AddComponent<Health>()->value = static_cast<int>(std::string(name).size());
    return go;
  };
  GameObject* a = make("a", root);
  GameObject* a1 = make("a1", a);
  GameObject* b = make("b", root);
  GameObject* b1 = make("b1", b);
  // Switching off a takes a1 out of the active tree too, although a1's own flag stays on. Lookups
  // that skip inactive objects therefore miss both.
  a->SetActive(false);
  // Root gets its two components after its descendants have theirs, yet they come first below:
  // results follow the tree, parent before children and siblings in order, not the order of
  // creation.
  Health* rootHealth = root->AddComponent<Health>();
  Health* second = root->AddComponent<Health>();

  EXPECT_EQ(root->GetComponent<Health>(), rootHealth);
  EXPECT_EQ(root->GetComponent<IDamageable>(), rootHealth);
  EXPECT_THAT(root->GetComponents<Health>(), testing::ElementsAre(rootHealth, second));
  EXPECT_EQ(root->GetComponent<Listener>(), nullptr);

  auto owners = [](const std::vector<Health*>& list) {
    std::vector<GameObject*> out;
    for (Health* h : list) out.push_back(h->gameObject());
    return out;
  };
  EXPECT_THAT(owners(root->GetComponentsInChildren<Health>()), testing::ElementsAre(root, root, b, b1));
  EXPECT_THAT(owners(root->GetComponentsInChildren<Health>(true)), testing::ElementsAre(root, root, a, a1, b, b1));
  // Two on root and one on each of the four descendants make 6.
  EXPECT_EQ(root->GetComponentsInChildren<IDamageable>(true).size(), 6u);
  // The inactive start object is skipped as well, so a doesn't find its own component unless
  // inactive ones are asked for.
  EXPECT_EQ(a->GetComponentInChildren<Health>(), nullptr);
  EXPECT_EQ(a->GetComponentInChildren<Health>(true)->gameObject(), a);
  EXPECT_THAT(root->GetComponentsInChildren<Transform>().size(), 3u);

  EXPECT_EQ(b1->GetComponentInParent<Health>()->gameObject(), b1);
  // With b1's own component gone, the upward search, which begins at the object itself, has to
  // climb to b.
  Object::DestroyImmediate(b1->GetComponent<Health>());
  EXPECT_EQ(b1->GetComponentInParent<Health>()->gameObject(), b);
  EXPECT_EQ(a1->GetComponentInParent<Health>(), rootHealth) << "inactive ancestors are passed over";
  EXPECT_EQ(a1->GetComponentInParent<Health>(true)->gameObject(), a1);

  // Five components remain after the removal above. The two on a and a1 are inactive, which leaves
  // root's two and b's one.
  EXPECT_EQ(Object::FindObjectsOfType<Health>().size(), 3u);
  EXPECT_EQ(Object::FindObjectsOfType<Health>(true).size(), 5u);
  EXPECT_EQ(Object::FindObjectsOfType<GameObject>(true).size(), 5u);
  EXPECT_EQ(Object::FindObjectOfType<Health>(), rootHealth);
}

TEST_F(ObjectTest, InstantiateCopiesTheTreeAndEveryComponent) {
  GameObject* original = GameObject::CreateTemplate("Enemy");
  original->set_layer(8);
  original->set_tag("Foe");
  Health* h = original->AddComponent<Health>();
  h->value = 42;
  h->set_enabled(false);
  GameObject* gun = GameObject::CreateTemplate("Gun");
  gun->transform()->SetParent(original->transform(), false);
  gun->transform()->set_localPosition({0, 1, 0});
  GameObject* hidden = GameObject::CreateTemplate("Hidden");
  hidden->SetActive(false);
  hidden->transform()->SetParent(original->transform(), false);
  // Aims at an object inside the template, so the copy can be checked for pointing at its own Gun.
  h->target = gun->transform();
  AddRecorder(original, "T");
  EXPECT_TRUE(Recorder::Take().empty()) << "templates run no steps";
  EXPECT_TRUE(Object::FindObjectsOfType<GameObject>(true).empty()) << "templates are no scene objects";

  GameObject* copy = Object::Instantiate(original, Vector3(5, 0, 0), Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(copy->name(), "Enemy (Clone)");
  EXPECT_NE(copy->GetInstanceID(), original->GetInstanceID());
  EXPECT_EQ(copy->layer(), 8);
  EXPECT_EQ(copy->tag(), "Foe");
  EXPECT_EQ(copy->scene(), SceneManager::GetActiveScene());
  ASSERT_EQ(copy->transform()->childCount(), 2);
  Transform* copyGun = copy->transform()->GetChild(0);
  EXPECT_EQ(copyGun->gameObject()->name(), "Gun");
  EXPECT_FALSE(copy->transform()->GetChild(1)->gameObject()->activeSelf());
  Health* ch = copy->GetComponent<Health>();
  EXPECT_EQ(ch->value, 42);
  EXPECT_FALSE(ch->enabled());
  EXPECT_EQ(ch->target.get(), copyGun) << "references inside the tree point at the copy";
  // Gun sits at (0, 1, 0) under a root placed at (5, 0, 0). The 90° turn is about Y and leaves
  // that offset alone, so the result is (5, 1, 0).
  EXPECT_EQ(copyGun->position(), Vector3(6, 1, 0) - Vector3(1, 0, 0));
  // The copy wakes during Instantiate, without a Step, and Awake comes before OnEnable.
  EXPECT_EQ(Recorder::Take(), (std::vector<std::string>{"T.Awake", "T.OnEnable"}));

  // Copying a component copies its object and answers with the copy's component.
  Health* viaComponent = Object::Instantiate(ch);
  EXPECT_NE(viaComponent, ch);
  EXPECT_EQ(viaComponent->gameObject()->name(), "Enemy (Clone) (Clone)");

  GameObject* holder = GameObject::Create("holder");
  holder->transform()->set_position({0, 10, 0});
  // Given a parent, the copy keeps the template's local position of zero and so lands on the
  // holder at (0, 10, 0).
  GameObject* under = Object::Instantiate(original, holder->transform());
  EXPECT_EQ(under->transform()->parent(), holder->transform());
  EXPECT_EQ(under->transform()->position(), Vector3(0, 10, 0));
  // The cast supplies the type, since a bare nullptr doesn't say what kind of object is meant.
  EXPECT_THROW(Object::Instantiate(static_cast<GameObject*>(nullptr)), std::invalid_argument);
}

TEST_F(ObjectTest, MessagesReachActiveReceiversOnly) {
  GameObject* root = GameObject::Create("root");
  GameObject* child = GameObject::Create("child");
  GameObject* off = GameObject::Create("off");
  child->transform()->SetParent(root->transform());
  off->transform()->SetParent(root->transform());
  Listener* a = root->AddComponent<Listener>();
  root->AddComponent<Health>();  // has no handler: ignores it
  Listener* b = child->AddComponent<Listener>();
  Listener* c = off->AddComponent<Listener>();
  off->SetActive(false);

  // A broadcast goes down the tree while SendMessage stays on one object, so b hears both calls
  // and a hears just the first.
  EXPECT_TRUE(root->BroadcastMessage("OnSpawned", std::string("pool")));
  EXPECT_TRUE(child->SendMessage("OnSpawned", std::string("direct")));
  // False means that no receiver handled it: here the listener declines the name, and below the
  // object is inactive.
  EXPECT_FALSE(root->SendMessage("OnDespawned", std::string("pool")));
  EXPECT_FALSE(off->SendMessage("OnSpawned", std::string("x")));
  EXPECT_THAT(a->heard, testing::ElementsAre("OnSpawned:pool"));
  EXPECT_THAT(b->heard, testing::ElementsAre("OnSpawned:pool", "OnSpawned:direct"));
  EXPECT_TRUE(c->heard.empty());
}

class FailingListener : public Cloneable<FailingListener, Behaviour> {
 public:
  bool OnMessage(std::string_view message, const std::any&) override {
    if (message != "OnSpawned") return false;
    throw std::runtime_error("handler broke");
  }
};

// An exception in one handler is logged together with the message name, counts as received, and
// doesn't keep later components from hearing the message.
TEST_F(ObjectTest, AReceiverWhoseHandlerThrowsStillReceived) {
  GameObject* go = GameObject::Create("receiver");
  go->AddComponent<FailingListener>();
  Listener* after = go->AddComponent<Listener>();
  Engine::LogCapture log;
  EXPECT_TRUE(go->SendMessage("OnSpawned", std::string("x")));
  EXPECT_TRUE(log.Contains(LogType::Exception, "OnSpawned: handler broke"));
  EXPECT_THAT(after->heard, testing::ElementsAre("OnSpawned:x"));

  // With no other listener present, the true answer can come only from the handler that threw.
  GameObject* alone = GameObject::Create("alone");
  alone->AddComponent<FailingListener>();
  EXPECT_TRUE(alone->SendMessage("OnSpawned", std::string("y")));
  EXPECT_FALSE(alone->SendMessage("OnDespawned", std::string("y")));
}

TEST_F(ObjectTest, LayersAndTags) {
  GameObject* go = GameObject::Create();
  EXPECT_EQ(go->name(), "New Game Object");
  EXPECT_EQ(go->tag(), "Untagged");
  go->set_layer(31);
  EXPECT_EQ(go->layer(), 31);
  // Layers run from 0 to 31, one for each bit of a 32-bit layer mask.
  EXPECT_THROW(go->set_layer(32), std::out_of_range);
  EXPECT_THROW(go->set_layer(-1), std::out_of_range);
  go->set_tag("MainCamera");
  // A component answers for the tag of the object it sits on.
  EXPECT_TRUE(go->AddComponent<Health>()->CompareTag("MainCamera"));
}

}  // namespace
