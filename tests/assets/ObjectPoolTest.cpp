// The spawn pool: handing out and taking back, preloading over frames, the limit, culling,
// dropping per-template pools, and the registry of pool names.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/Kelvarn.h"
#include "assets/PoolProbe.h"
#include "assets/SpawnPool.h"
#include "engine/SceneFixture.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"

using Engine::Quaternion;
using Engine::Vector3;
using Tessarine::PrefabPool;
using Tessarine::SpawnPool;

namespace {

// Gives each test a registered pool named "Test" and a template named "Arrow" whose probes, on the
// object and its child "Tip", write the messages they get into a shared journal.
class ObjectPoolTest : public EngineTest::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    // Taking the journal also empties it, so entries left by an earlier test can't show up in this
    // one.
    PoolProbe::Take();
    pool = Tessarine::Kelvarn::Pools.Create("Test");
    arrow = MakeProbeTemplate("Arrow");
  }

  // A per-template pool with the asset loader's settings.
  std::shared_ptr<PrefabPool> LoaderPool(Engine::GameObject* prefab) {
    auto record = std::make_shared<PrefabPool>(prefab->transform());
    record->preloadTime = true;
    record->preloadAmount = 5;
    // The amount to keep, the delay and the batch size of culling are not set here; the culling
    // tests rely on the values a PrefabPool starts with.
    record->cullDespawned = true;
    record->preloadDelay = 0.1f;
    return record;
  }

  // Passes on a null from Spawn, which is how a pool at its limit refuses.
  Engine::GameObject* SpawnGo(Engine::GameObject* prefab, Vector3 at = Vector3::zero) {
    auto* t = pool->Spawn(prefab, at, Quaternion::identity);
    return t ? t->gameObject() : nullptr;
  }

  // The test that calls Engine::Reset() has to make both of these anew.
  SpawnPool* pool = nullptr;
  Engine::GameObject* arrow = nullptr;
};

// The name is the key in the registry: a second pool with a taken name logs an error and leaves
// the first entry in place, and destroying a pool's object removes its entry at once.
TEST_F(ObjectPoolTest, PoolNamesItselfRegistersAndRefusesASecondOfTheSameName) {
  EXPECT_EQ(pool->poolName, "Test");
  EXPECT_EQ(pool->gameObject()->name(), "TestPool");
  EXPECT_EQ(pool->group, pool->transform());
  EXPECT_EQ(Tessarine::Kelvarn::Pools.Get("Test"), pool);

  Engine::LogCapture log;
  auto* second = Tessarine::Kelvarn::Pools.Create("Test");
  EXPECT_TRUE(log.Contains(Engine::LogType::Error,
                           "A pool with the name 'Test' already exists. This should only happen if a "
                           "SpawnPool with this name is added to a scene twice."));
  EXPECT_EQ(Tessarine::Kelvarn::Pools.Get("Test"), pool);
  // The unregistered pool still serves whoever holds it.
  EXPECT_NE(second->Spawn(arrow, Vector3::zero, Quaternion::identity), nullptr);

  auto* other = Tessarine::Kelvarn::Pools.Create("Other");
  EXPECT_TRUE(log.Contains(Engine::LogType::Log, "Added pool 'Other'"));
  Engine::Object::DestroyImmediate(other->gameObject());
  EXPECT_FALSE(Tessarine::Kelvarn::Pools.ContainsKey("Other"));
}

TEST_F(ObjectPoolTest, PoolSurvivesSceneLoadsOnceMarked) {
  pool->set_dontDestroyOnLoad(true);
  EXPECT_TRUE(pool->dontDestroyOnLoad());
  // A Ref can be asked whether its object still lives, which a plain pointer can't tell after the
  // load.
  Engine::Ref<SpawnPool> kept(pool);
  Engine::SceneManager::SetSceneProvider([](const std::string&) -> std::optional<std::string> { return R"({"objects": []})"; });
  Engine::SceneManager::LoadScene("Empty", Engine::LoadSceneMode::Single);
  EXPECT_TRUE(kept.alive());
}

// A first spawn without a PrefabPool goes through preloading: one instance is made, put among the
// waiting ones and reused right away. That is why the journal shows it switched on, off and on
// again, and why the waiting list ends up empty.
TEST_F(ObjectPoolTest, SpawnWithoutPerTemplatePoolMakesOneAndHandsOutItsOnlyInstance) {
  // A scale other than one is needed to tell a kept scale from a reset one.
  arrow->transform()->set_localScale(Vector3(2, 2, 2));
  auto* go = SpawnGo(arrow, Vector3(7, 0, 0));
  ASSERT_NE(go, nullptr);
  auto* record = pool->GetPrefabPool(arrow);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->_spawned.size(), 1u);
  EXPECT_TRUE(record->_despawned.empty());
  EXPECT_EQ(record->preloadAmount, 1);
  EXPECT_EQ(pool->prefabs.Count(), 1);
  EXPECT_EQ(go->name(), "Arrow (Clone)001");
  EXPECT_EQ(go->transform()->parent(), pool->transform());
  EXPECT_EQ(go->transform()->position(), Vector3(7, 0, 0));
  // This path keeps the scale that instantiation gave.
  EXPECT_EQ(go->transform()->localScale(), Vector3(2, 2, 2));
  EXPECT_TRUE(pool->IsSpawned(go->transform()));
  // Preloaded (active, no message), then reused: off, on, and the spawn message to the subtree.
  EXPECT_EQ(PoolProbe::Take(),
            (std::vector<std::string>{"Arrow (Clone):OnEnable", "Tip:OnEnable", "Arrow (Clone)001:OnDisable",
                                      "Tip:OnDisable", "Arrow (Clone)001:OnEnable", "Tip:OnEnable",
                                      "Arrow (Clone)001:OnSpawned", "Tip:OnSpawned"}));
  EXPECT_EQ(PoolProbe::lastPool, pool);
}

// Reuse sets position and scale and switches the object on, in contrast to the first spawn, which
// keeps the template's scale. Giving back had already switched it off, so the journal holds no
// OnDisable here.
TEST_F(ObjectPoolTest, ReuseOfAWaitingInstancePlacesCyclesAndResetsScale) {
  auto* first = SpawnGo(arrow);
  pool->Despawn(first->transform(), pool->transform());
  EXPECT_FALSE(first->activeSelf());
  // Changed while the instance waits, so that the value of one seen below can only come from the
  // reset.
  first->transform()->set_localScale(Vector3(3, 3, 3));
  PoolProbe::Take();

  auto* again = SpawnGo(arrow, Vector3(1, 2, 3));
  EXPECT_EQ(again, first);
  EXPECT_EQ(again->transform()->position(), Vector3(1, 2, 3));
  EXPECT_EQ(again->transform()->localScale(), Vector3::one);
  EXPECT_EQ(PoolProbe::Take(), (std::vector<std::string>{"Arrow (Clone)001:OnEnable", "Tip:OnEnable",
                                                         "Arrow (Clone)001:OnSpawned", "Tip:OnSpawned"}));

  // The next ones are new, numbered by the count before them.
  SpawnGo(arrow);
  EXPECT_EQ(SpawnGo(arrow)->name(), "Arrow (Clone)003");
}

// The second argument of Despawn is the new parent. OnDespawned comes before OnDisable, so the
// receivers are still active when they hear of it.
TEST_F(ObjectPoolTest, DespawnSendsMessageOnceAndDestroysStrangers) {
  auto* go = SpawnGo(arrow);
  PoolProbe::Take();
  auto* elsewhere = Engine::GameObject::Create("Elsewhere");
  pool->Despawn(go->transform(), elsewhere->transform());
  EXPECT_EQ(go->transform()->parent(), elsewhere->transform());
  EXPECT_EQ(PoolProbe::Take(), (std::vector<std::string>{"Arrow (Clone)001:OnDespawned", "Tip:OnDespawned",
                                                         "Arrow (Clone)001:OnDisable", "Tip:OnDisable"}));
  EXPECT_FALSE(pool->IsSpawned(go->transform()));
  // A second give-back sends no message and adds no second entry; a duplicate in the waiting list
  // could hand one instance to two callers.
  pool->Despawn(go->transform(), pool->transform());
  EXPECT_TRUE(PoolProbe::Take().empty());
  EXPECT_EQ(pool->GetPrefabPool(arrow)->_despawned.size(), 1u);

  Engine::Ref<Engine::GameObject> stranger(Engine::GameObject::Create("Stranger"));
  pool->Despawn(stranger->transform(), pool->transform());
  EXPECT_EQ(stranger->transform()->parent(), pool->transform());
  // The stranger is destroyed with a delay, so it takes a frame before the Ref reports it gone.
  Step();
  EXPECT_FALSE(stranger.alive());
}

TEST_F(ObjectPoolTest, SpawnByNameFindsTheTemplateOrListsTheNamesPresent) {
  auto* bolt = MakeProbeTemplate("Bolt");
  SpawnGo(arrow);
  SpawnGo(bolt);
  // Bolt's first instance is still out, so a new one is made and gets number 002; each template
  // has its own numbering.
  EXPECT_EQ(pool->Spawn("Bolt", Vector3::zero, Quaternion::identity)->name(), "Bolt (Clone)002");
  try {
    // The exception is caught by hand because its text is part of what is checked; FAIL covers the
    // case where nothing is thrown.
    pool->Spawn("Cannon", Vector3::zero, Quaternion::identity);
    FAIL() << "no error";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "A Prefab with the name 'Cannon' not found. \nPrefabs=[Arrow, Bolt]");
  }
  // The cast picks the GameObject overload; a bare nullptr would fit the Transform one equally
  // well.
  EXPECT_THROW(pool->Spawn(static_cast<Engine::GameObject*>(nullptr), Vector3::zero, Quaternion::identity),
               std::invalid_argument);
}

// Templates are also found by name, so two with one name can't share a pool. A refused call must
// leave both the list of pools and the name table as they were.
TEST_F(ObjectPoolTest, SecondTemplateOfTheSameNameIsRefusedWithoutTouchingTheFirstPool) {
  auto* twin = MakeProbeTemplate("Arrow");
  pool->CreatePrefabPool(LoaderPool(arrow));
  EXPECT_THROW(pool->CreatePrefabPool(LoaderPool(twin)), std::invalid_argument);
  // This is the same template a second time, not a twin. std::invalid_argument derives from
  // std::logic_error, so this check would accept either.
  EXPECT_THROW(pool->CreatePrefabPool(LoaderPool(arrow)), std::logic_error);
  EXPECT_EQ(pool->_prefabPools.size(), 1u);
  EXPECT_EQ(pool->prefabs.Count(), 1);
  EXPECT_EQ(pool->prefabs["Arrow"], arrow->transform());
  EXPECT_EQ(pool->GetPrefabPool(twin), nullptr);
  // The first pool keeps preloading as before.
  Step(0.1f, 12);
  EXPECT_EQ(pool->GetPrefabPool(arrow)->totalCount(), 5);
  // Spawning the twin on demand is refused the same way.
  EXPECT_THROW(SpawnGo(twin), std::invalid_argument);
  EXPECT_EQ(pool->_prefabPools.size(), 1u);
}

// The target of five counts instances that already exist: with none, five are made in batches of 2
// and 3; with one, four are made in batches of 2 and 2.
TEST_F(ObjectPoolTest, PreloadingOverFramesMakesBatchesAfterTheDelay) {
  struct Case {
    int madeBefore;
    // Waiting instances beyond madeBefore, read before each step, so the first entry is the state
    // before any frame. The first new instance shows at index 3, after 0.15 s, and one more
    // follows every second frame, up to index 11 for the fifth.
    std::vector<int> waitingPerFrame;
  };
  // Two frames per instance after the 0.1 s delay; the batches of 2 and 3 (or 2 and 2) run back to back.
  const std::vector<Case> cases = {
      {0, {0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5}},
      {1, {0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.madeBefore);
    // Each case starts from a fresh engine, so the pool and the template of the round before can't
    // be used any more.
    Engine::Reset();
    pool = Tessarine::Kelvarn::Pools.Create("Res");
    arrow = MakeProbeTemplate("Arrow");
    auto record = LoaderPool(arrow);
    if (c.madeBefore) {
      // SpawnNew runs before CreatePrefabPool has been given the record, so the link to the pool
      // is set by hand.
      record->spawnPool = Engine::Ref<SpawnPool>(pool);
      record->SpawnNew(Vector3::zero, Quaternion::identity);
      // Turns the one instance from out to waiting by exchanging the lists, without the messages
      // and the deactivation of a real give-back.
      record->_despawned.swap(record->_spawned);
    }
    pool->CreatePrefabPool(record);
    // Already true when preloading has only been started, so it doesn't mean that the instances
    // exist.
    EXPECT_TRUE(record->preloaded());
    std::vector<int> curve;
    for (int i = 0; i < 12; ++i) {
      curve.push_back(static_cast<int>(record->_despawned.size()) - c.madeBefore);
      Step(0.05f);
    }
    EXPECT_EQ(curve, c.waitingPerFrame);
    for (auto& inst : record->_despawned) {
      // The instance made by hand was not parked by preloading, so the checks on place and state
      // don't apply to it.
      if (inst->name() == "Arrow (Clone)001" && c.madeBefore) continue;
      EXPECT_EQ(inst->position(), Vector3(1000, 1000, 1000));
      // Preloaded instances wait far away but active, unlike those given back, which are switched
      // off.
      EXPECT_TRUE(inst->gameObject()->activeSelf());
      EXPECT_EQ(inst->parent(), pool->transform());
    }
  }
}

TEST_F(ObjectPoolTest, LimitRefusesOrRecyclesTheOldest) {
  for (bool fifo : {false, true}) {
    SCOPED_TRACE(fifo);
    // The template's earlier pool has to go first, because a second one for the same template is
    // refused.
    pool->CleanUp();
    auto record = std::make_shared<PrefabPool>(arrow->transform());
    record->limitInstances = true;
    record->limitAmount = 2;
    record->limitFIFO = fifo;
    pool->CreatePrefabPool(record);
    auto* a = SpawnGo(arrow);
    auto* b = SpawnGo(arrow);
    ASSERT_NE(b, nullptr);
    PoolProbe::Take();
    auto* c = SpawnGo(arrow);
    EXPECT_EQ(record->totalCount(), 2);
    if (!fifo) {
      // Without recycling, the third spawn at a limit of 2 yields null and makes nothing.
      EXPECT_EQ(c, nullptr);
      continue;
    }
    // With recycling, the oldest one out is taken back and handed out again, so the caller of the
    // first spawn and the caller of the third hold the same object.
    EXPECT_EQ(c, a);
    EXPECT_TRUE(pool->IsSpawned(a->transform()));
    EXPECT_EQ(pool->_spawned.size(), 2u);
    auto journal = PoolProbe::Take();
    ASSERT_FALSE(journal.empty());
    // The recycled instance goes through a full give-back first, so its scripts can clean up
    // before they are spawned again.
    EXPECT_EQ(journal.front(), a->name() + ":OnDespawned");
  }
}

// The waiting list keeps its entry for an object destroyed from outside, and the next spawn throws
// on it instead of skipping to another.
TEST_F(ObjectPoolTest, DestroyedWaitingInstanceIsAMissingReference) {
  auto* go = SpawnGo(arrow);
  pool->Despawn(go->transform(), pool->transform());
  Engine::Object::DestroyImmediate(go);
  EXPECT_THROW(SpawnGo(arrow), Engine::MissingReferenceError);
}

TEST_F(ObjectPoolTest, CullingDestroysSurplusWaitingInstancesOldestFirstEveryDelay) {
  pool->CreatePrefabPool(LoaderPool(arrow));
  auto* record = pool->GetPrefabPool(arrow);
  std::vector<Engine::Ref<Engine::GameObject>> out;
  for (int i = 0; i < 60; ++i) out.emplace_back(SpawnGo(arrow));
  for (auto& go : out) pool->Despawn(go->transform(), pool->transform());
  EXPECT_TRUE(record->cullingActive);
  ASSERT_EQ(record->totalCount(), 60);

  Step(0.25f, 239);  // 59.75 s
  EXPECT_EQ(record->totalCount(), 60);
  Step(0.25f, 2);
  EXPECT_EQ(record->totalCount(), 55);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(out[i].alive()) << i;
  EXPECT_TRUE(out[5].alive());
  Step(0.25f, 236);
  EXPECT_EQ(record->totalCount(), 55);
  Step(0.25f, 4);
  EXPECT_EQ(record->totalCount(), 50);
  // Another 65 s contain one more pass time; with no surplus left nothing is destroyed and culling
  // switches itself off.
  Step(0.25f, 260);
  EXPECT_EQ(record->totalCount(), 50);
  EXPECT_FALSE(record->cullingActive);
}

// Spawned instances count toward the total but can't be culled: of 52, the one waiting goes, and
// the 51 left stay although that is still above 50. The 125 s cover two passes.
TEST_F(ObjectPoolTest, CullingLeavesSpawnedInstancesAlone) {
  pool->CreatePrefabPool(LoaderPool(arrow));
  auto* record = pool->GetPrefabPool(arrow);
  std::vector<Engine::Ref<Engine::GameObject>> out;
  for (int i = 0; i < 52; ++i) out.emplace_back(SpawnGo(arrow));
  pool->Despawn(out[0]->transform(), pool->transform());
  Step(0.25f, 500);
  EXPECT_FALSE(out[0].alive());
  EXPECT_EQ(record->totalCount(), 51);
  for (int i = 1; i < 52; ++i) EXPECT_TRUE(out[i].alive()) << i;
}

// An instance that is out holds up the removal, a waiting one doesn't. Checks fall at 2, 4 and 6
// s; the last instance comes back at 5 s, so the task is still open at 5.75 s and done by 7 s.
TEST_F(ObjectPoolTest, RemovePoolWaitsUntilNothingIsOutCheckingEveryTwoSeconds) {
  auto* go = SpawnGo(arrow);
  auto* waiting = SpawnGo(arrow);
  pool->Despawn(waiting->transform(), pool->transform());
  Engine::Ref<Engine::GameObject> waitingRef(waiting);
  auto task = pool->RemovePool(arrow);
  Step(0.25f, 20);
  EXPECT_FALSE(task.IsCompleted());
  pool->Despawn(go->transform(), pool->transform());
  Step(0.25f, 3);
  EXPECT_FALSE(task.IsCompleted());  // the next check is at 6 s
  Step(0.25f, 5);
  EXPECT_TRUE(task.IsCompleted());
  EXPECT_EQ(pool->GetPrefabPool(arrow), nullptr);
  EXPECT_FALSE(pool->prefabs.ContainsKey("Arrow"));
  // The waiting instance is checked after one more frame, since its destruction may be delayed.
  Step();
  EXPECT_FALSE(waitingRef.alive());

  // Without a per-template pool it completes at once; with one never given back, never.
  EXPECT_TRUE(pool->RemovePool(arrow).IsCompleted());
  SpawnGo(arrow);
  auto forever = pool->RemovePool(arrow);
  Step(0.25f, 100);
  EXPECT_FALSE(forever.IsCompleted());
}

// CleanUp has to stop the running preloading as well as empty the lists, or new instances would
// appear under the pool afterwards. The registry entry stays.
TEST_F(ObjectPoolTest, CleanUpEmptiesEverythingAndThePoolServesAgain) {
  pool->CreatePrefabPool(LoaderPool(arrow));
  Engine::Ref<Engine::GameObject> out(SpawnGo(arrow));
  Step(0.05f, 4);  // preloading under way
  pool->CleanUp();
  EXPECT_TRUE(pool->_prefabPools.empty());
  EXPECT_TRUE(pool->_spawned.empty());
  EXPECT_EQ(pool->prefabs.Count(), 0);
  // One second is more than the rest of the preloading would have needed, so a task still running
  // would show up in the child count.
  Step(0.05f, 20);
  EXPECT_FALSE(out.alive());
  EXPECT_EQ(pool->transform()->childCount(), 0);  // the stopped preloading made no more

  auto* again = SpawnGo(arrow);
  ASSERT_NE(again, nullptr);
  // The loader's settings went with the old PrefabPool; the new one is made on demand and holds a
  // single instance.
  EXPECT_EQ(pool->GetPrefabPool(arrow)->totalCount(), 1);
  EXPECT_EQ(Tessarine::Kelvarn::Pools.Get("Test"), pool);
}

// Looking up Bolt's pool passes the one whose template is gone. That logs an error, and the search
// goes on to serve the request.
TEST_F(ObjectPoolTest, MissingTemplateIsReportedWhileSearching) {
  auto* bolt = MakeProbeTemplate("Bolt");
  SpawnGo(arrow);
  Engine::Object::DestroyImmediate(arrow);
  // Capturing starts after the destruction, so the error must come from the spawn.
  Engine::LogCapture log;
  EXPECT_NE(SpawnGo(bolt), nullptr);
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "SpawnPool Test: PrefabPool.prefabGO is null Arrow"));
}

TEST_F(ObjectPoolTest, PoolSettingsShapeNewInstances) {
  auto* holder = Engine::GameObject::Create("Holder");
  auto* layered = Engine::GameObject::Create("LayeredPool");
  layered->set_layer(8);
  auto* lp = layered->AddComponent<SpawnPool>();
  // The pool takes its name from the object, without the ending "Pool".
  EXPECT_EQ(lp->poolName, "Layered");
  // Set before the first spawn, because layer and scale are applied when an instance is made; the
  // layer reaches the children too.
  lp->matchPoolLayer = true;
  lp->matchPoolScale = true;
  arrow->transform()->set_localScale(Vector3(2, 2, 2));
  auto* inst = lp->Spawn(arrow, Vector3::zero, Quaternion::identity);
  EXPECT_EQ(inst->gameObject()->layer(), 8);
  EXPECT_EQ(inst->GetChild(0)->gameObject()->layer(), 8);
  EXPECT_EQ(inst->localScale(), Vector3::one);
  // A new instance made "at the origin" is made at the pool object's place.
  layered->transform()->set_position(Vector3(5, 0, 0));
  EXPECT_EQ(lp->GetPrefabPool(arrow)->SpawnNew(Vector3::zero, Quaternion::identity)->position(), Vector3(5, 0, 0));

  // With this set, an instance gets no parent by default, but a parent passed to Spawn is still
  // used.
  lp->dontReparent = true;
  auto* loose = lp->Spawn(MakeProbeTemplate("Loose")->transform(), Vector3::zero, Quaternion::identity);
  EXPECT_EQ(loose->parent(), nullptr);
  auto* held = lp->Spawn(arrow->transform(), Vector3::zero, Quaternion::identity, holder->transform());
  EXPECT_EQ(held->parent(), holder->transform());
}

// Instances leave their lists by the place they keep there. Against plain lists of the same
// moves: random spawns (with the limit recycling the oldest instance out) and random give-backs
// (of instances out, waiting, or never pooled), the two lists of the template keep the order of
// the plain ones, a spawn reuses the instance that has waited longest, and the spawn pool knows
// exactly the instances out.
TEST_F(ObjectPoolTest, RandomSpawnsAndGiveBacksKeepTheOrdersOfPlainLists) {
  // The standard fixes the output of mt19937 for a seed, so a failing round, named by the trace,
  // can be repeated exactly.
  for (unsigned seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    pool->CleanUp();
    Step();  // the instances of the round before go
    std::mt19937 rng(seed);
    auto record = std::make_shared<PrefabPool>(arrow->transform());
    record->limitInstances = true;
    record->limitAmount = 40;
    record->limitFIFO = true;
    pool->CreatePrefabPool(record);
    // Turned into plain pointers, the lists compare by identity and order at once.
    auto listed = [](const PrefabPool::Instances& list) {
      std::vector<Engine::Transform*> all;
      for (const auto& inst : list) all.push_back(inst.get());
      return all;
    };
    // The models, oldest first, from the one instance the pool made ahead.
    std::vector<Engine::Transform*> out, waiting = listed(record->_despawned);
    ASSERT_EQ(waiting.size(), 1u);
    for (int step = 0; step < 1500; ++step) {
      // Half of the draws spawn and four in ten give back, so the number out tends to grow and
      // reaches the limit of 40. The remaining draws, and give-backs with nothing out, try a
      // second give-back.
      const unsigned what = rng() % 10;
      if (what < 5) {
        auto* got = pool->Spawn(arrow->transform(), Vector3::zero, Quaternion::identity);
        ASSERT_NE(got, nullptr);
        // Recycling comes before reuse in the model. With 40 out nothing is waiting, so the oldest
        // one out becomes the only waiting one and is the one handed back.
        if (static_cast<int>(out.size()) >= record->limitAmount) {
          waiting.push_back(out.front());
          out.erase(out.begin());
        }
        // With nothing waiting the pool makes a new instance, whose address the model can't
        // predict; it is just added below.
        if (!waiting.empty()) {
          EXPECT_EQ(got, waiting.front()) << "the instance that waited longest";
          waiting.erase(waiting.begin());
        }
        out.push_back(got);
      } else if (what < 9 && !out.empty()) {
        auto* back = out[rng() % out.size()];
        pool->Despawn(back, pool->transform());
        std::erase(out, back);
        waiting.push_back(back);
      } else if (!waiting.empty()) {
        pool->Despawn(waiting[rng() % waiting.size()], pool->transform());  // given back twice: nothing
      }
      ASSERT_EQ(listed(record->_spawned), out) << step;
      ASSERT_EQ(listed(record->_despawned), waiting) << step;
      ASSERT_EQ(pool->_spawned.size(), out.size());
      for (auto* t : out) ASSERT_TRUE(pool->IsSpawned(t));
      for (auto* t : waiting) ASSERT_FALSE(pool->IsSpawned(t));
    }
    EXPECT_EQ(record->totalCount(), static_cast<int>(out.size() + waiting.size()));
    // Every instance stays a child of the pool, out or waiting, so a larger child count would mean
    // one was lost from both lists.
    EXPECT_EQ(pool->transform()->childCount(), record->totalCount());
  }
}

}  // namespace
