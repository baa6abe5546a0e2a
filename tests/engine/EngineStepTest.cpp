/*
 * Steps whole engine frames and checks what they leave behind: the order of work inside one frame,
 * the state after a reset, and how an event calls and drops its handlers. In the frame test,
 * component callbacks, a routine and phase hooks all append to one journal, so a single ordered
 * comparison covers them together. That journal is a local of the test body, reached by raw
 * pointer or by reference, and it has to outlive every write made to it.
 */
#include <gmock/gmock.h>

#include "SceneFixture.h"
#include "engine/core/Event.h"
#include "engine/loop/FrameHooks.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/SceneManager.h"

using namespace Engine;
using namespace EngineTest;

namespace {

class Journaled : public Cloneable<Journaled, Behaviour> {
 public:
  // Must be set before the first callback runs, because the callbacks dereference it unchecked.
  // The tests set it right after AddComponent and before the first Step.
  std::vector<std::string>* journal = nullptr;

 protected:
  void Start() override { journal->push_back("Start"); }
  void Update() override { journal->push_back("Update"); }
  void LateUpdate() override { journal->push_back("LateUpdate"); }
  void OnDestroy() override { journal->push_back("OnDestroy"); }
};

// The coroutine holds the reference across both suspensions, so the vector has to live until the
// last push.
Routine Both(std::vector<std::string>& journal) {
  co_await NextFrame{};
  journal.push_back("routine");
  co_await WaitForEndOfFrame{};
  journal.push_back("end-of-frame routine");
}

class EngineStepTest : public SceneFixture {
 protected:
  void TearDown() override {
    // The hooks capture a local of the test body that no longer exists here, so they go before the
    // base teardown does its work.
    for (int token : tokens) FrameHooks::Remove(token);
    SceneFixture::TearDown();
  }
  std::vector<int> tokens;
};

TEST_F(EngineStepTest, OneFrameRunsEveryPhaseInOrderWithItsHooksAfterTheEnginesWork) {
  std::vector<std::string> journal;
  const std::pair<FramePhase, const char*> phases[] = {
      {FramePhase::Input, "Input"},         {FramePhase::Start, "Start hook"},
      {FramePhase::Update, "Update hook"},  {FramePhase::Routines, "Routines hook"},
      {FramePhase::Tasks, "Tasks"},         {FramePhase::Animators, "Animators"},
      {FramePhase::Timelines, "Timelines"}, {FramePhase::Particles, "Particles"},
      {FramePhase::Tweens, "Tweens"},       {FramePhase::Catalog, "Catalog"},
      {FramePhase::LateUpdate, "LateUpdate hook"}, {FramePhase::Render, "Render"},
      {FramePhase::EndOfFrame, "EndOfFrame hook"}, {FramePhase::Destroy, "Destroy hook"},
  };
  for (auto& [phase, name] : phases)
    tokens.push_back(FrameHooks::Add(phase, [&journal, name = std::string(name)] {
      // The frame count is read when the hook runs, not when it is added, which is why the first
      // step yields "Input 1".
      journal.push_back(name + " " + std::to_string(Time::frameCount));
    }));
  GameObject* go = GameObject::Create("a");
  Journaled* j = go->AddComponent<Journaled>();
  j->journal = &journal;
  j->StartRoutine(Both(journal));
  // Destruction is requested before the step, yet the object still gets its full frame: OnDestroy
  // appears only after the EndOfFrame hook and just ahead of the Destroy hook.
  Object::Destroy(go);
  Step(0.25f);
  EXPECT_THAT(journal, testing::ElementsAre("Input 1", "Start", "Start hook 1", "Update", "Update hook 1", "routine",
                                            "Routines hook 1", "Tasks 1", "Animators 1", "Timelines 1",
                                            "Particles 1", "Tweens 1", "Catalog 1", "LateUpdate", "LateUpdate hook 1",
                                            "Render 1", "end-of-frame routine", "EndOfFrame hook 1", "OnDestroy",
                                            "Destroy hook 1"));
  EXPECT_FLOAT_EQ(Time::deltaTime, 0.25f);
}

TEST_F(EngineStepTest, ResetLeavesACleanEngine) {
  int resets = 0;
  int token = AddResetHandler([&] { ++resets; });
  SceneManager::sceneLoaded.Add([](Scene, LoadSceneMode) {});
  GameObject* go = GameObject::Create("a");
  Ref<GameObject> ref = go;
  Ref<GameObject> templ = GameObject::CreateTemplate("t");
  std::vector<std::string> journal;
  go->AddComponent<Journaled>()->journal = &journal;
  Step(0.1f, 3);
  Quit();
  Engine::Reset();
  // The handler counts the first reset only, so the second one, made without it, leaves resets at
  // 1.
  RemoveResetHandler(token);
  Engine::Reset();
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(journal.back(), "OnDestroy");
  EXPECT_EQ(ref, nullptr);
  EXPECT_EQ(templ, nullptr);
  EXPECT_EQ(Time::frameCount, 0);
  EXPECT_FALSE(quitRequested());
  EXPECT_EQ(SceneManager::sceneLoaded.size(), 0u);
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  EXPECT_TRUE(SceneManager::GetActiveScene().GetRootGameObjects().empty());
  EXPECT_EQ(RoutineScheduler::RunningCount(), 0u);
}

TEST(EventTest, HandlersRunInOrderAndRemovalIsHarmless) {
  Event<int> event;
  std::vector<std::string> seen;
  int key = 0;
  int first = event.Add([&](int v) { seen.push_back("first " + std::to_string(v)); });
  event.Add([&](int v) { seen.push_back("keyed " + std::to_string(v)); }, &key);
  event.Add([&](int) {
    seen.push_back("remover");
    // Removes a handler while the event is being invoked. Invoke(1) still logs all three,
    // Invoke(2) lacks "first", and after RemoveKey only the remover is left for Invoke(3).
    event.Remove(first);
  });
  event.Invoke(1);
  event.Invoke(2);
  event.RemoveKey(&key);
  event.RemoveKey(&key);
  event.Remove(12345);
  event.Invoke(3);
  EXPECT_THAT(seen, testing::ElementsAre("first 1", "keyed 1", "remover", "keyed 2", "remover", "remover"));
}

}  // namespace
