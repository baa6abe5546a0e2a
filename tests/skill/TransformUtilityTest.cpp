/*
 * Tests the static helpers that spawn, remove, layer, measure and sound skill effects. Spawning,
 * removing and the hit filter go through three replaceable static hooks, so the tests run either
 * with empty hooks, which exercises the helper's own fallback, or with recording hooks that give a
 * chosen answer. The fixture resets the hooks, the device tier, the sound manager and the engine
 * around each test, since all of them are shared state. Its step advances the manual clock and the
 * engine together, and destruction and effect lifetimes are checked across such steps.
 */
#include "skill/TransformUtility.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <stdexcept>
#include <vector>

#include "core/DevicePerformanceUtil.h"
#include "core/SoundMgr.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/app/Application.h"
#include "engine/catalog/AssetReference.h"
#include "engine/catalog/Catalog.h"
#include "engine/js/ScriptException.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "skill/AutoRemoveEffect.h"
#include "skill/EffectMgr.h"

using Engine::GameObject;
using Engine::ParticleSystem;
using Engine::Quaternion;
using Engine::Vector3;

namespace {
// The one event the sound test can resolve; its path has to match the one used there, or the
// reference comes back null.
const char* kEvents = R"({"events": [
  {"path": "event:/SFX/hit", "guid": "{00000000-0000-0000-0000-0000000000c1}", "length": 1}
]})";

// Each test starts without hooks; tests that install hooks install their own.
class TransformUtilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    Engine::Audio::RuntimeManager::SetEventListSource([] { return std::optional<std::string>(kEvents); });
    SoundMgr::ResetForTests();
    clock = std::make_shared<Engine::ManualClock>();
    Engine::Time::SetClock(clock);
    TransformUtility::loadFunc = nullptr;
    TransformUtility::removeFunc = nullptr;
    TransformUtility::filterEffect = nullptr;
    // Trails are switched off on the low tier, so the tests start from a tier that allows them.
    DevicePerformanceUtil::curLevel = DevicePerformanceLevel::High;
  }
  void TearDown() override {
    // The hooks may still hold lambdas that point into a test's local objects, which are gone by
    // now, so they are emptied before the engine is reset.
    TransformUtility::loadFunc = nullptr;
    TransformUtility::removeFunc = nullptr;
    TransformUtility::filterEffect = nullptr;
    DevicePerformanceUtil::curLevel = DevicePerformanceLevel::Low;
    SoundMgr::ResetForTests();
    Engine::Reset();
    Engine::Time::SetClock(std::make_shared<Engine::RealClock>());
  }
  // Clock and engine get the same step, so that code reading the time and code reading the frame's
  // delta agree.
  void Step(float dt = 0.1f) {
    clock->Advance(dt);
    Engine::step(dt);
  }
  static GameObject* Template(const char* name) { return GameObject::CreateTemplate(name); }
  static GameObject* Child(GameObject* parent, const char* name) {
    auto* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform());
    return go;
  }
  // A particle system as an effect's author sets it up.
  static ParticleSystem* AddSystem(GameObject* go, float duration, Engine::MinMaxCurve delay,
                                   Engine::MinMaxCurve lifetime, Engine::MinMaxCurve rate,
                                   std::vector<float> bursts = {}, bool emission = true) {
    // Only the first argument of a burst, its time, differs between cases, since the length
    // depends on when the latest burst happens.
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main().duration = duration;
    ps->main().startDelay = delay;
    ps->main().startLifetime = lifetime;
    ps->emission().rateOverTime = rate;
    ps->emission().enabled = emission;
    for (float t : bursts) ps->emission().bursts.emplace_back(t, 5.0f);
    return ps;
  }
  std::shared_ptr<Engine::ManualClock> clock;
};

// The hooks as the asset loader and the effect manager install them, recording their calls.
struct InstalledHooks {
  // What the hooks were called with, in call order; the pointers are compared and do not own
  // anything.
  std::vector<GameObject*> spawned, removed;
  std::vector<std::pair<GameObject*, Vector3>> asked;
  bool allow = true;
  GameObject* answer = nullptr;  // what the spawn hook returns

  // The lambdas capture this object's address, so it must stay where it is for as long as a hook
  // can be called. The hooks remain installed when it goes out of scope, until the fixture's
  // tear-down empties them.
  InstalledHooks() {
    // Place and rotation are dropped here; the tests with this hook look at which template was
    // asked for and at what came back.
    TransformUtility::loadFunc = [this](GameObject* prefab, Vector3, Quaternion) {
      spawned.push_back(prefab);
      return answer;
    };
    TransformUtility::removeFunc = [this](GameObject* go) { removed.push_back(go); };
    TransformUtility::filterEffect = [this](GameObject* hit, Vector3 pos) {
      asked.emplace_back(hit, pos);
      return allow;
    };
  }
};
}  // namespace

TEST_F(TransformUtilityTest, LoadWithoutHookCopiesTheTemplateUnderItsOwnName) {
  auto* prefab = Template("Spark");
  Child(prefab, "Glow");
  GameObject* go = TransformUtility::Load(prefab, Vector3(1, 2, 3), Quaternion::Euler(0, 90, 0));
  ASSERT_NE(go, nullptr);
  EXPECT_NE(go, prefab);
  EXPECT_EQ(go->name(), "Spark");
  // Instantiating a template must give an ordinary scene object, not a second template.
  EXPECT_FALSE(go->isTemplate());
  EXPECT_EQ(go->transform()->position(), Vector3(1, 2, 3));
  EXPECT_EQ(go->transform()->rotation(), Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(go->transform()->childCount(), 1);

  GameObject* atOrigin = TransformUtility::Load(prefab);
  EXPECT_EQ(atOrigin->transform()->position(), Vector3::zero);
  EXPECT_EQ(TransformUtility::Load(nullptr), nullptr);
}

// Destroys a template inside a frame, where its memory lives on to the end of the step, and
// spawns from it.
class SpawnsFromADestroyedTemplate : public Engine::Cloneable<SpawnsFromADestroyedTemplate, Engine::Behaviour> {
 public:
  GameObject* prefab = nullptr;
  bool ran = false;
  // A non-null marker that is never dereferenced: if it is null afterwards, Load really returned
  // null, and the field was not merely left at its default.
  GameObject* spawned = reinterpret_cast<GameObject*>(1);

 protected:
  void Update() override {
    // Update runs again on the second step, when the template's memory may be gone, so the work is
    // done once.
    if (ran) return;
    ran = true;
    Engine::Object::DestroyImmediate(prefab);
    // The pointer is not null here, so Load has to notice the destroyed state itself; a plain null
    // check would let it through.
    spawned = TransformUtility::Load(prefab, Vector3::zero, Quaternion::identity);
  }
};

TEST_F(TransformUtilityTest, LoadFromADestroyedTemplateGivesNone) {
  auto* probe = GameObject::Create("probe")->AddComponent<SpawnsFromADestroyedTemplate>();
  probe->prefab = Template("Spark");
  Step();
  Step();
  // Without this the check below would compare the untouched marker and report a wrong spawn
  // instead of a behaviour that never ran.
  ASSERT_TRUE(probe->ran);
  EXPECT_EQ(probe->spawned, nullptr);
}

TEST_F(TransformUtilityTest, LoadWithHookReturnsTheHooksAnswerEvenNone) {
  InstalledHooks hooks;
  auto* prefab = Template("Spark");
  // The hook's answer is still null, and Load passes it on instead of falling back to a copy of
  // its own.
  EXPECT_EQ(TransformUtility::Load(prefab), nullptr);
  ASSERT_EQ(hooks.spawned.size(), 1u);
  EXPECT_EQ(hooks.spawned[0], prefab);
  hooks.answer = GameObject::Create("pooled");
  EXPECT_EQ(TransformUtility::Load(prefab), hooks.answer);
  EXPECT_EQ(TransformUtility::Load(nullptr), nullptr);
  EXPECT_EQ(hooks.spawned.size(), 2u);  // an absent template never reaches the hook
}

TEST_F(TransformUtilityTest, PreloadOfATemplateReferenceLeavesLoadingToTheAssetLoader) {
  InstalledHooks hooks;
  Engine::AssetReference reference("0123456789abcdef0123456789abcdef");
  TransformUtility::Preload(reference);
  // The reference holds no load of its own after the call, and the catalogue has none pending
  // either.
  EXPECT_FALSE(reference.IsValid());
  EXPECT_EQ(Engine::Catalog::pendingCount(), 0u);
  EXPECT_TRUE(hooks.spawned.empty());
}

TEST_F(TransformUtilityTest, HitEffectAsksTheFilterWithTheTemplateFirst) {
  InstalledHooks hooks;
  auto* prefab = Template("Hit");
  hooks.answer = GameObject::Create("Hit");
  // The spawn hook has an object ready, so a null result and an empty spawn list can only come
  // from the filter's refusal.
  hooks.allow = false;
  EXPECT_EQ(TransformUtility::AddHitEffect(prefab, Vector3(4, 0, 0), Quaternion::identity, 0), nullptr);
  ASSERT_EQ(hooks.asked.size(), 1u);
  EXPECT_EQ(hooks.asked[0].first, prefab);
  EXPECT_EQ(hooks.asked[0].second, Vector3(4, 0, 0));
  EXPECT_TRUE(hooks.spawned.empty());

  // Even a missing template is put to the filter before anything else.
  EXPECT_EQ(TransformUtility::AddHitEffect(nullptr, Vector3::zero, Quaternion::identity, 0), nullptr);
  EXPECT_EQ(hooks.asked.size(), 2u);

  // check = false spawns without asking.
  GameObject* go = TransformUtility::AddHitEffect(prefab, Vector3::zero, Quaternion::identity, 0, false);
  // The filter still refuses at this point, so getting the object shows that it was bypassed; the
  // number of questions stays at 2.
  EXPECT_EQ(go, hooks.answer);
  EXPECT_EQ(hooks.asked.size(), 2u);
  // The pooled object had no remover, so the helper added one; without it nothing would take the
  // effect away.
  EXPECT_NE(go->GetComponent<AutoRemoveEffect>(), nullptr);

  // A spawn that gives none ends the call with none.
  hooks.allow = true;
  hooks.answer = nullptr;
  // A non-zero layer is passed on purpose: had the call gone on, the layer change would have met a
  // null object.
  EXPECT_EQ(TransformUtility::AddHitEffect(prefab, Vector3::zero, Quaternion::identity, 8), nullptr);
}

TEST_F(TransformUtilityTest, HitEffectLayersAndItsRemover) {
  auto* prefab = Template("Hit");
  prefab->AddComponent<AutoRemoveEffect>();
  Child(prefab, "Ring")->set_layer(3);
  Child(prefab, "Hidden")->SetActive(false);

  // Layer 0 means "leave the layers as they are", so the ring keeps its 3 instead of being pulled
  // to 0.
  GameObject* kept = TransformUtility::AddHitEffect(prefab, Vector3::zero, Quaternion::identity, 0);
  EXPECT_EQ(kept->layer(), 0);
  EXPECT_EQ(kept->transform()->GetChild(0)->gameObject()->layer(), 3);
  EXPECT_EQ(kept->GetComponents<AutoRemoveEffect>().size(), 1u);  // the template's own, no second

  GameObject* moved = TransformUtility::AddHitEffect(prefab, Vector3::zero, Quaternion::identity, 8);
  EXPECT_EQ(moved->layer(), 8);
  EXPECT_EQ(moved->transform()->GetChild(0)->gameObject()->layer(), 8);
  EXPECT_EQ(moved->transform()->GetChild(1)->gameObject()->layer(), 0);  // inactive: keeps its layer

  // A negative layer is treated like 0: the root stays on the template's layer.
  GameObject* negative = TransformUtility::AddHitEffect(prefab, Vector3::zero, Quaternion::identity, -2);
  EXPECT_EQ(negative->layer(), 0);

  // Without a hook the effect is destroyed once its length (0.1 s without particles) ran out.
  Engine::Ref<GameObject> ref(moved);
  // Two steps bring the age to 0.11 s, just past the 0.1 s length, and the third leaves a further
  // frame for the destruction to take effect.
  Step(0.05f);
  Step(0.06f);
  Step(0.05f);
  EXPECT_FALSE(ref.alive());
}

TEST_F(TransformUtilityTest, RemoveWithAndWithoutHook) {
  auto* a = GameObject::Create("a");
  Engine::Ref<GameObject> ra(a);
  TransformUtility::Remove(a);
  EXPECT_TRUE(ra.alive());  // deferred to the end of the frame while playing
  Step();
  EXPECT_FALSE(ra.alive());

  // The play flag is global to the engine, so it is switched back as soon as the immediate case is
  // checked; the hook cases that follow run in play mode.
  Engine::Application::SetIsPlaying(false);
  auto* b = GameObject::Create("b");
  Engine::Ref<GameObject> rb(b);
  TransformUtility::Remove(b);
  EXPECT_FALSE(rb.alive());  // at once outside play mode
  Engine::Application::SetIsPlaying(true);
  TransformUtility::Remove(nullptr);  // nothing to destroy

  // Installed halfway through, so that the calls above use the built-in destruction and those
  // below use the hook.
  InstalledHooks hooks;
  auto* active = GameObject::Create("active");
  auto* parent = GameObject::Create("parent");
  auto* inactive = Child(parent, "inactive");
  // The child itself is never switched off, only its parent, so Remove must judge by the state in
  // the hierarchy and not by the object's own flag.
  parent->SetActive(false);
  TransformUtility::Remove(active);
  TransformUtility::Remove(inactive);
  Step();
  EXPECT_EQ(hooks.removed, std::vector<GameObject*>{active});
  EXPECT_TRUE(Engine::Ref<GameObject>(inactive).alive());  // neither given back nor destroyed
  // Null is tolerated without a hook but throws with one, because the object's active state is
  // read before the hook is called.
  EXPECT_THROW(TransformUtility::Remove(nullptr), JS::NullReferenceException);
}

TEST_F(TransformUtilityTest, SetLayerSkipsAnObjectAlreadyThereAndInactiveDescendants) {
  auto* root = GameObject::Create("root");
  auto* child = Child(root, "child");
  auto* grandchild = Child(child, "grandchild");
  auto* hidden = Child(root, "hidden");
  auto* underHidden = Child(hidden, "underHidden");
  hidden->SetActive(false);
  // Layers 5 and 6 differ from each other and from the root's, so it shows at once whether a call
  // reached the child, the grandchild or neither.
  child->set_layer(5);
  grandchild->set_layer(6);

  // Sets the root alone, which makes the next call find its target layer already in place and stop
  // before the children.
  root->set_layer(8);
  TransformUtility::SetLayer(root, 8);  // already there: children untouched
  EXPECT_EQ(child->layer(), 5);
  EXPECT_EQ(grandchild->layer(), 6);

  TransformUtility::SetLayer(root, 9);
  EXPECT_EQ(root->layer(), 9);
  EXPECT_EQ(child->layer(), 9);
  EXPECT_EQ(grandchild->layer(), 9);
  // An inactive child ends the descent: the object below it was never switched off itself, yet
  // keeps layer 0 as well.
  EXPECT_EQ(hidden->layer(), 0);
  EXPECT_EQ(underHidden->layer(), 0);

  TransformUtility::SetLayer(root, Vorn::Skill::EffectLayer::Default);
  EXPECT_EQ(grandchild->layer(), 0);
  int bullet = Engine::LayerMask::NameToLayer("Bullet");
  // With a layer of 0 the next call would stop early, as the root is on 0 already, and the check
  // after it would pass without proving anything.
  ASSERT_GT(bullet, 0);
  TransformUtility::SetLayer(root, Vorn::Skill::EffectLayer::Bullet);
  EXPECT_EQ(child->layer(), bullet);
  EXPECT_THROW(TransformUtility::SetLayer(nullptr, 1), JS::NullReferenceException);
}

TEST_F(TransformUtilityTest, ResetTrailFollowsTheFlagAndTheTierAndAlwaysClears) {
  auto* root = GameObject::Create("missile");
  auto* own = root->AddComponent<Engine::TrailRenderer>();
  auto* hiddenObject = Child(root, "smoke");
  auto* hidden = hiddenObject->AddComponent<Engine::TrailRenderer>();
  // Switched off to show that the trails are searched for on inactive children too.
  hiddenObject->SetActive(false);
  // The trail is on only if the flag is set and the tier is not low; the third row fails on the
  // flag alone and the fourth on the tier alone.
  struct Case {
    DevicePerformanceLevel tier;
    bool ret;
    bool enabled;
  } cases[] = {
      {DevicePerformanceLevel::High, true, true},
      {DevicePerformanceLevel::Mid, true, true},
      {DevicePerformanceLevel::High, false, false},
      {DevicePerformanceLevel::Low, true, false},
  };
  // Grows by one for each call, so the comparison below requires exactly one clear per trail and
  // call, also when the trail ends up disabled.
  int clears = 0;
  for (const Case& c : cases) {
    DevicePerformanceUtil::curLevel = c.tier;
    TransformUtility::ResetTrail(root, c.ret);
    ++clears;
    for (auto* trail : {own, hidden}) {
      EXPECT_EQ(trail->enabled(), c.enabled) << static_cast<int>(c.tier) << " " << c.ret;
      EXPECT_EQ(trail->clearCount(), clears);
    }
  }
}

TEST_F(TransformUtilityTest, WithinSightFlattensAndIsStrictAtTheEdge) {
  // The angle to the target, with heights dropped, must be less than half the field of view. The
  // target (5, 0, 5) lies at 45 degrees: 90 gives 45 < 45, which is outside, and 90.01 gives 45 <
  // 45.005, which is inside. A target straight behind is at 180 degrees, so 361 (180.5) sees it
  // and 359 (179.5) does not. A target directly above has no flat direction and counts as angle 0,
  // which is inside for 1 but not for 0.
  struct Case {
    Vector3 forward, position, target;
    float fov;
    bool inside;
  } cases[] = {
      {Vector3::forward, Vector3::zero, Vector3(0, 0, 5), 10, true},
      {Vector3::forward, Vector3::zero, Vector3(5, 0, 5), 90, false},     // exactly half the angle
      {Vector3::forward, Vector3::zero, Vector3(5, 0, 5), 90.01f, true},
      {Vector3::forward, Vector3::zero, Vector3(0, 0, -5), 361, true},
      {Vector3::forward, Vector3::zero, Vector3(0, 0, -5), 359, false},
      {Vector3(0, 5, 1), Vector3::zero, Vector3(1, 30, 8), 20, true},     // heights do not count
      {Vector3::forward, Vector3(1, 1, 1), Vector3(1, 9, 1), 1, true},    // straight above
      {Vector3::forward, Vector3(1, 1, 1), Vector3(1, 1, 1), 1, true},    // at the position
      {Vector3::forward, Vector3(1, 1, 1), Vector3(1, 9, 1), 0, false},   // no field of view
  };
  for (const Case& c : cases)
    EXPECT_EQ(TransformUtility::WithinSight(c.forward, c.position, c.fov, c.target), c.inside)
        << c.target << " fov " << c.fov;
}

TEST_F(TransformUtilityTest, SoundsGoToTheOwnersGroupAndGiveTheEmptyInstance) {
  auto* owner = GameObject::Create("tower");
  SoundMgr::Ins();  // loads the event list
  auto ref = Engine::Audio::RuntimeManager::PathToEventReference("event:/SFX/hit");
  ASSERT_FALSE(ref.IsNull());
  auto instance = TransformUtility::PlaySound(ref, owner);
  // The returned instance is empty although the sound was registered; the sound manager's group,
  // keyed by the owner's instance ID, is the place to find it.
  EXPECT_FALSE(instance.isValid());
  auto& groups = SoundMgr::Ins().sounds();
  ASSERT_EQ(groups.count(owner->GetInstanceID()), 1u);
  EXPECT_EQ(groups.at(owner->GetInstanceID()).size(), 1u);

  auto other = GameObject::Create("other");
  EXPECT_FALSE(TransformUtility::PlaySound(std::string("event:/SFX/hit"), other).isValid());
  EXPECT_EQ(SoundMgr::Ins().sounds().count(other->GetInstanceID()), 1u);

  // An unset reference plays nothing, even without an owner.
  auto before = SoundMgr::Ins().sounds().size();
  // The unset reference is recognised before the owner is looked at, so the null owner does no
  // harm here, while the same owner with a set reference throws below.
  EXPECT_FALSE(TransformUtility::PlaySound(Engine::Audio::EventReference{}, nullptr).isValid());
  EXPECT_EQ(SoundMgr::Ins().sounds().size(), before);
  EXPECT_THROW(TransformUtility::PlaySound(ref, nullptr), JS::NullReferenceException);
  // One-shots take a place instead of an owner. Both overloads are merely called: an exception
  // would fail the test.
  TransformUtility::PlayOneShot("event:/SFX/hit", Vector3(1, 0, 0));
  TransformUtility::PlayOneShot(ref, Vector3(1, 0, 0));
}

TEST_F(TransformUtilityTest, ConstantMaxOfEveryMode) {
  using Engine::AnimationCurve;
  using Engine::MinMaxCurve;
  Engine::MinMaxCurve other;
  // A mode outside the known ones, which has to fall through to 0.
  other.mode = static_cast<Engine::ParticleSystemCurveMode>(9);
  // Two constants give the larger one whichever comes first, here 3 from (3, 1). Curves give their
  // highest value: the keys 0.5 and 2 give 2, not 20, under a multiplier of 10. A curve from -3 to
  // -1 is raised to 0, and with two curves the peak 7 of the first beats the 5 of the second.
  struct Case {
    MinMaxCurve value;
    float max;
  } cases[] = {
      {MinMaxCurve(2.5f), 2.5f},
      {MinMaxCurve(3, 1), 3},
      {MinMaxCurve(10, AnimationCurve({{0, 0.5f}, {1, 2}})), 2},     // multiplier not applied
      {MinMaxCurve(1, AnimationCurve({{0, -3}, {1, -1}})), 0},       // never below 0
      {MinMaxCurve(1, AnimationCurve({{0, 7}}), AnimationCurve({{0, 4}, {1, 5}})), 7},  // min curve counts too
      {other, 0},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(TransformUtility::GetConstantMax(c.value), c.max);
}

TEST_F(TransformUtilityTest, EffectLengthFromParticleSystems) {
  // Length is the largest delay plus the largest lifetime plus the last emission time. With a rate
  // that time is the duration: 0.5 + 2 + 3 = 5.5, even with emission off. Without a rate it is the
  // latest burst: 0.5 + 2 + 1.25 = 3.75, or 2.5 when the bursts are at 0. With neither rate nor
  // emission the system adds nothing and the result is 0.1, as it is when the sum is 0.
  struct Case {
    const char* what;
    float duration;
    Engine::MinMaxCurve delay, lifetime, rate;
    std::vector<float> bursts;
    bool emission;
    float length;
  } cases[] = {
      {"rate rule beats the emission rule", 3, 0.5f, {1, 2}, 10, {}, true, 5.5f},
      {"latest burst", 3, 0.5f, {1, 2}, 0, {0.25f, 1.25f}, true, 3.75f},
      {"bursts at 0 only", 3, 0.5f, {1, 2}, 0, {0, 0}, true, 2.5f},
      {"emission off still counts the rate", 3, 0.5f, {1, 2}, 10, {4}, false, 5.5f},
      {"emission off and no rate", 3, 0.5f, {1, 2}, 0, {4}, false, 0.1f},
      {"negative curve lifetime counts 0", 1, 0, Engine::MinMaxCurve(1, Engine::AnimationCurve({{0, -2}})), 0, {}, true,
       0.1f},
  };
  for (const Case& c : cases) {
    auto* go = GameObject::Create("fx");
    AddSystem(go, c.duration, c.delay, c.lifetime, c.rate, c.bursts, c.emission);
    std::vector<ParticleSystem*> effects;
    EXPECT_FLOAT_EQ(TransformUtility::GetEffectLength(go, effects), c.length) << c.what;
    // The system is listed in each case, even where it adds nothing to the length.
    EXPECT_EQ(effects.size(), 1u);
  }
}

TEST_F(TransformUtilityTest, EffectLengthTakesTheLongestActiveSystem) {
  auto* root = GameObject::Create("fx");
  EXPECT_FLOAT_EQ(TransformUtility::GetEffectLength(root), 0.1f);  // no systems
  auto* a = AddSystem(root, 1, 0, 1, 5);                             // 2
  auto* b = AddSystem(Child(root, "b"), 2, 1, 1, 5);                 // 4
  auto* hidden = Child(root, "hidden");
  AddSystem(hidden, 10, 0, 10, 5);  // 20, but inactive
  hidden->SetActive(false);
  std::vector<ParticleSystem*> effects;
  EXPECT_FLOAT_EQ(TransformUtility::GetEffectLength(root, effects), 4);
  // The list holds the systems that were considered, parent before child, and leaves out the one
  // on the inactive child although it would be the longest.
  EXPECT_EQ(effects, (std::vector<ParticleSystem*>{a, b}));
  root->SetActive(false);
  // The same vector is passed again on purpose: it comes back empty, so the call replaces the
  // content instead of adding to it.
  EXPECT_FLOAT_EQ(TransformUtility::GetEffectLength(root, effects), 0.1f);
  EXPECT_TRUE(effects.empty());
  EXPECT_THROW(TransformUtility::GetEffectLength(nullptr), JS::NullReferenceException);
}

// A template is in no scene; what it measures is what its copies show.
TEST_F(TransformUtilityTest, EffectLengthOfATemplateIsThatOfItsCopies) {
  auto* prefab = GameObject::CreateTemplate("fx");
  AddSystem(prefab, 1, 0, 1, 5);              // 2
  AddSystem(Child(prefab, "b"), 2, 1, 1, 5);  // 4
  auto* hidden = Child(prefab, "hidden");
  AddSystem(hidden, 10, 0, 10, 5);
  hidden->SetActive(false);
  ASSERT_TRUE(prefab->isTemplate());
  std::vector<ParticleSystem*> effects;
  // The inactive child would give 20, so a result of 4 shows that active flags are respected
  // inside a template, and that being outside a scene does not make the whole template count as
  // inactive.
  EXPECT_FLOAT_EQ(TransformUtility::GetEffectLength(prefab, effects), 4);
  EXPECT_EQ(effects.size(), 2u);
  auto* copy = Engine::Object::Instantiate(prefab);
  EXPECT_FLOAT_EQ(TransformUtility::GetEffectLength(copy), 4);
  // The template's own root flag counts as well: once it is off, no system is left and the minimum
  // of 0.1 remains.
  prefab->SetActive(false);
  EXPECT_FLOAT_EQ(TransformUtility::GetEffectLength(prefab), 0.1f);
}

TEST_F(TransformUtilityTest, MissingHitTemplateThroughTheEffectManagersFilterGivesNone) {
  // The manager is local, so its filter stays behind in the static hook when the test ends; the
  // tear-down empties it.
  EffectMgr manager;  // installs its duplicate filter
  EXPECT_EQ(TransformUtility::AddHitEffect(nullptr, Vector3::zero, Quaternion::identity, 0), nullptr);
  // The filter records an entry even for a null template and lets it pass; the null result then
  // comes from the spawn.
  EXPECT_EQ(manager.hitEffects.size(), 1u);
}

TEST_F(TransformUtilityTest, HasParameterNeedsAControllerAndTheExactName) {
  auto* go = GameObject::Create("tower");
  auto* animator = go->AddComponent<Engine::Animator>();
  EXPECT_FALSE(TransformUtility::HasParameter(nullptr, "open"));
  EXPECT_FALSE(TransformUtility::HasParameter(animator, "open"));  // no controller
  // Two parameters of different types, so that the checks below show the lookup going by name and
  // not by type.
  animator->set_runtimeAnimatorController(Engine::AnimatorController::FromJson(nlohmann::json::parse(R"({
    "parameters": [ {"name": "open", "type": "Bool"}, {"name": "Hit", "type": "Trigger"} ],
    "states": [ {"name": "Idle", "length": 1} ], "defaultState": "Idle" })")));
  EXPECT_TRUE(TransformUtility::HasParameter(animator, "open"));
  EXPECT_TRUE(TransformUtility::HasParameter(animator, "Hit"));
  EXPECT_FALSE(TransformUtility::HasParameter(animator, "hit"));  // ordinal comparison
  // A prefix of an existing name does not count as a match.
  EXPECT_FALSE(TransformUtility::HasParameter(animator, "ope"));
}
