/*
 * Checks when routines start, resume and end, one engine frame at a time. A Host component owns
 * the routines and, like them, writes to a journal, so the order of entries shows the order of the
 * phases within a frame. StartRoutine runs a body up to its first wait, and later parts run inside
 * Step. Many bodies write through references to locals of the test, so those locals must outlive
 * the routine.
 */
#include <gmock/gmock.h>

#include "SceneFixture.h"
#include "engine/log/Log.h"
#include "engine/routine/RoutineScheduler.h"

using namespace Engine;
using namespace EngineTest;

namespace {

class Host : public Cloneable<Host, Behaviour> {
 public:
  // Not owned. Update and LateUpdate use it unchecked, so it must be set before the first frame.
  std::vector<std::string>* journal = nullptr;

 protected:
  void Update() override { journal->push_back("Update"); }
  void LateUpdate() override { journal->push_back("LateUpdate"); }
};

class RoutineTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    go = GameObject::Create("host");
    host = go->AddComponent<Host>();
    // Set before any Step, as the first frame already writes through this pointer.
    host->journal = &journal;
  }
  GameObject* go = nullptr;
  Host* host = nullptr;
  std::vector<std::string> journal;
};

enum class Wait { Next, Frames, Seconds, Realtime };

// Notes the frame before and after one wait.
Routine OneWait(std::vector<std::int64_t>& frames, Wait kind, float amount) {
  // Runs inside StartRoutine, so this is the frame in which the wait begins.
  frames.push_back(Time::frameCount);
  switch (kind) {
    case Wait::Next: co_await NextFrame{}; break;
    case Wait::Frames: co_await WaitFrames{static_cast<int>(amount)}; break;
    case Wait::Seconds: co_await WaitForSeconds{amount}; break;
    case Wait::Realtime: co_await WaitForSecondsRealtime{amount}; break;
  }
  frames.push_back(Time::frameCount);
}

TEST_F(RoutineTest, WaitsEndInTheRightFrame) {
  // With 0.25 s a frame, one second takes 4 frames. At time scale 0.5 each frame adds 0.125 s of
  // scaled time, so the same wait takes 8, while the realtime wait stays at 4.
  struct Case {
    const char* name;
    Wait kind;
    float amount;
    float timeScale;
    std::int64_t framesLater;
  } cases[] = {
      {"next frame", Wait::Next, 0, 1, 1},
      {"three frames", Wait::Frames, 3, 1, 3},
      {"zero seconds still waits a frame", Wait::Seconds, 0, 1, 1},
      {"one scaled second at 0.25 s a frame", Wait::Seconds, 1, 1, 4},
      {"half speed doubles it", Wait::Seconds, 1, 0.5f, 8},
      {"real seconds ignore the time scale", Wait::Realtime, 1, 0.5f, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::int64_t> frames;
    Time::timeScale = c.timeScale;
    Step(0.25f);
    RoutineHandle handle = host->StartRoutine(OneWait(frames, c.kind, c.amount));
    EXPECT_EQ(frames.size(), 1u) << "the body runs at once up to its first wait";
    EXPECT_TRUE(handle.IsRunning());
    // The limit of 20 is well above the longest expected wait of 8 frames. A wait that never ends
    // then fails the size check below instead of hanging the test.
    for (int i = 0; i < 20 && handle.IsRunning(); ++i) Step(0.25f);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1] - frames[0], c.framesLater);
  }
  // A finished routine must leave the scheduler and not merely report that it has stopped.
  EXPECT_EQ(RoutineScheduler::RunningCount(), 0u);
}

Routine Phases(std::vector<std::string>& journal) {
  journal.push_back("start");
  co_await NextFrame{};
  journal.push_back("routine");
  co_await WaitForEndOfFrame{};
  journal.push_back("end of frame");
  // Begun during the end-of-frame phase, this wait must not be met by that same phase; it ends one
  // frame later.
  co_await WaitForEndOfFrame{};
  journal.push_back("next end of frame");
}

TEST_F(RoutineTest, RoutinesRunAfterUpdateAndEndOfFrameAfterLateUpdate) {
  // One frame passes before recording, and the clear drops its entries, so the list below holds
  // "start" and exactly two frames.
  Step();
  journal.clear();
  host->StartRoutine(Phases(journal));
  Step();
  Step();
  EXPECT_THAT(journal, testing::ElementsAre("start", "Update", "routine", "LateUpdate", "end of frame", "Update",
                                            "LateUpdate", "next end of frame"));
}

Routine UntilFlag(bool& flag, int& resumed) {
  // The predicate is called again in later frames, so the flag it refers to must live until the
  // wait ends.
  co_await WaitUntil{[&] { return flag; }};
  ++resumed;
}

Routine Child(int frames) {
  for (int i = 0; i < frames; ++i) co_await NextFrame{};
}

Routine Parent(Component& owner, std::vector<std::string>& journal) {
  // Child(2) becomes a routine of its own here, and the parent waits on its handle. Child(1)
  // further down is awaited directly, without being started on the owner.
  RoutineHandle other = owner.StartRoutine(Child(2));
  co_await other;
  journal.push_back("after other at " + std::to_string(Time::frameCount));
  co_await Child(1);
  journal.push_back("after nested at " + std::to_string(Time::frameCount));
}

TEST_F(RoutineTest, WaitUntilAPredicateOrAnotherRoutine) {
  bool flag = false;
  int resumed = 0;
  host->StartRoutine(UntilFlag(flag, resumed));
  Step();
  Step();
  EXPECT_EQ(resumed, 0);
  flag = true;
  Step();
  EXPECT_EQ(resumed, 1);

  bool already = true;
  host->StartRoutine(UntilFlag(already, resumed));
  EXPECT_EQ(resumed, 2) << "a predicate that holds already does not wait";

  journal.clear();
  const auto start = Time::frameCount;
  host->StartRoutine(Parent(*host, journal));
  // If the parent starts in frame 10, Child(2) ends in frame 12 and the parent resumes in that
  // same frame. Child(1) adds one more, giving 13. The fourth step leaves room to spare.
  Step(0.1f, 4);
  // Host writes to the same journal, so its entries are taken out before the comparison.
  std::erase(journal, "Update");
  std::erase(journal, "LateUpdate");
  EXPECT_THAT(journal, testing::ElementsAre("after other at " + std::to_string(start + 2),
                                            "after nested at " + std::to_string(start + 3)));
}

Routine Forever(int& ticks) {
  for (;;) {
    ++ticks;
    co_await NextFrame{};
  }
}

// Forever counts once on starting and once per frame while alive, so ticks goes 1, 2, then 3 with
// the component disabled. Deactivating the object ends the routine for good: activating it again
// does not bring it back, and ticks stays at 3.
TEST_F(RoutineTest, RoutinesDieWithTheirOwnerButNotWhenItIsDisabled) {
  int ticks = 0;
  RoutineHandle handle = host->StartRoutine(Forever(ticks));
  Step();
  EXPECT_EQ(ticks, 2);
  host->set_enabled(false);
  Step();
  EXPECT_EQ(ticks, 3) << "disabling the component does not stop its routines";
  go->SetActive(false);
  EXPECT_FALSE(handle.IsRunning());
  go->SetActive(true);
  Step();
  EXPECT_EQ(ticks, 3);

  handle = host->StartRoutine(Forever(ticks));
  Object::Destroy(go);
  Step();
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(RoutineScheduler::RunningCount(), 0u);
}

TEST_F(RoutineTest, StopByHandleOrAllAndRefusalOnAnInactiveObject) {
  int a = 0, b = 0;
  RoutineHandle ha = host->StartRoutine(Forever(a));
  RoutineHandle hb = host->StartRoutine(Forever(b));
  host->StopRoutine(ha);
  Step();
  // The first tick came from StartRoutine itself. Stopped before the step, the routine gets no
  // second one, while its neighbour reaches 2.
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  host->StopAllRoutines();
  Step();
  EXPECT_EQ(b, 2);
  EXPECT_FALSE(hb.IsRunning());

  LogCapture log;
  go->SetActive(false);
  int c = 0;
  RoutineHandle hc = host->StartRoutine(Forever(c));
  // The refused start gives an empty handle, and c stays 0 because the body did not run even to
  // its first wait.
  EXPECT_FALSE(hc);
  EXPECT_EQ(c, 0);
  EXPECT_TRUE(log.Contains(LogType::Error, "'host' is inactive"));
}

Routine Failing() {
  co_await NextFrame{};
  throw std::runtime_error("broken wire");
}

// The routine stops itself while its body is running. It can't be cut off in mid-run, so the first
// increment still happens, but the second lies behind a wait that is not resumed. After three
// frames the count is 1.
Routine StopsItself(Component& owner, int& after) {
  co_await NextFrame{};
  owner.StopAllRoutines();
  ++after;  // the body goes on until its next wait
  co_await NextFrame{};
  ++after;
}

TEST_F(RoutineTest, FailuresAreLoggedSelfStopIsSafeAndRewindIsNotSupported) {
  LogCapture log;
  RoutineHandle h = host->StartRoutine(Failing());
  Step();
  EXPECT_FALSE(h.IsRunning());
  // An exception from a body is logged as LogType::Exception and does not leave Step.
  EXPECT_TRUE(log.Contains(LogType::Exception, "broken wire"));

  int after = 0;
  host->StartRoutine(StopsItself(*host, after));
  Step(0.1f, 3);
  EXPECT_EQ(after, 1);

  Routine r = Child(1);
  try {
    r.Reset();
    // FAIL records the failure and returns; it does not throw, so the catch below can't hide it.
    FAIL() << "Reset must throw";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "not supported");
  }
}

}  // namespace
