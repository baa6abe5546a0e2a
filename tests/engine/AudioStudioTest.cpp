/*
 * Exercises event playback, parameters, lookups, sample loading and the emitter component against
 * a small event list held in a string. Playback is moved on by Engine::step, so a test chooses how
 * much time passes, while sample loading is polled against the real clock. The engine is reset
 * before the list is loaded, because the tests depend on exactly these events, and again after
 * each test.
 */
#include <gtest/gtest.h>

#include "engine/audio/RuntimeManager.h"
#include "engine/audio/StudioEventEmitter.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"

namespace {
using namespace Engine::Audio;

// The step sizes in the tests are chosen around these numbers. The hit lasts 0.5 s and fades in
// 0.2 s, the music loops every second, and the two sampleLoadMs values separate a load that
// completes from one that has to be cut off.
const char* kEvents = R"({"events": [
  {"path": "event:/SFX/hit", "guid": "{00000000-0000-0000-0000-000000000001}", "length": 0.5, "fadeOut": 0.2,
   "parameters": {"power": {"min": 0, "max": 10, "default": 2}}},
  {"path": "event:/Music/BG", "guid": "{00000000-0000-0000-0000-000000000002}", "length": 1, "loop": true},
  {"path": "event:/SFX/slow", "guid": "{00000000-0000-0000-0000-000000000003}", "sampleLoadMs": 5},
  {"path": "event:/SFX/stuck", "guid": "{00000000-0000-0000-0000-000000000004}", "sampleLoadMs": -1}
]})";

class AudioStudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    RuntimeManager::LoadEventList(kEvents);
  }
  void TearDown() override { Engine::Reset(); }
  // Needs a valid instance: with a freed handle the call gives an error and the test fails, so
  // freed instances are checked with isValid() instead. The failure is not fatal, and the caller
  // then gets STOPPED.
  static PlaybackState State(const EventInstance& i) {
    PlaybackState s = PlaybackState::STOPPED;
    EXPECT_EQ(i.getPlaybackState(s), Result::OK);
    return s;
  }
};

TEST_F(AudioStudioTest, InstancesAdvanceWithTimeAndEnd) {
  auto hit = RuntimeManager::CreateInstance("event:/SFX/hit");
  EXPECT_EQ(State(hit), PlaybackState::STOPPED);
  // Starting does not play at once; the first step turns STARTING into PLAYING.
  hit.start();
  EXPECT_EQ(State(hit), PlaybackState::STARTING);
  Engine::step(0.1f);
  EXPECT_EQ(State(hit), PlaybackState::PLAYING);
  hit.setPaused(true);
  Engine::step(1.0f / 3);
  EXPECT_EQ(State(hit), PlaybackState::PLAYING);  // paused: no progress
  hit.setPaused(false);
  // Adds 0.6 s to the 0.1 s played before the pause, 0.7 s in all and past the event's 0.5 s.
  for (int i = 0; i < 3; ++i) Engine::step(0.2f);
  EXPECT_EQ(State(hit), PlaybackState::STOPPED);  // played its half second

  // Found by GUID alone, with an empty path; Parse takes the GUID without its braces too.
  auto music = RuntimeManager::CreateInstance(EventReference{Guid::Parse("00000000-0000-0000-0000-000000000002"), ""});
  music.start();
  // 2.5 s in total, two and a half times the event's length.
  for (int i = 0; i < 10; ++i) Engine::step(0.25f);
  EXPECT_EQ(State(music), PlaybackState::PLAYING);  // loops
}

TEST_F(AudioStudioTest, StopFadesOrCutsAndReleaseFreesOnceStopped) {
  auto hit = RuntimeManager::CreateInstance("event:/SFX/hit");
  hit.start();
  Engine::step(0.01f);
  hit.stop(StopMode::ALLOWFADEOUT);
  EXPECT_EQ(State(hit), PlaybackState::STOPPING);
  hit.release();
  EXPECT_TRUE(hit.isValid());  // still fading
  // Outlasts the 0.2 s fade, yet only 0.26 s have passed since the start, so the fade ends this
  // 0.5 s event and not its length. The release asked for during the fade takes effect now.
  Engine::step(0.25f);
  EXPECT_FALSE(hit.isValid());

  auto cut = RuntimeManager::CreateInstance("event:/SFX/hit");
  cut.start();
  // No step is needed: an immediate stop works within the call, and releasing a stopped instance
  // frees it straight away.
  cut.stop(StopMode::IMMEDIATE);
  EXPECT_EQ(State(cut), PlaybackState::STOPPED);
  cut.release();
  EXPECT_FALSE(cut.isValid());
  EXPECT_EQ(StudioSystem::instanceCount(), 0);
}

TEST_F(AudioStudioTest, InvalidHandleDoesNothing) {
  EventInstance none;
  // Left without a value because only the result codes are looked at.
  PlaybackState s;
  float v;
  EXPECT_EQ(none.start(), Result::ERR_INVALID_HANDLE);
  EXPECT_EQ(none.stop(StopMode::IMMEDIATE), Result::ERR_INVALID_HANDLE);
  EXPECT_EQ(none.release(), Result::ERR_INVALID_HANDLE);
  EXPECT_EQ(none.setVolume(0.5f), Result::ERR_INVALID_HANDLE);
  EXPECT_EQ(none.getVolume(v), Result::ERR_INVALID_HANDLE);
  EXPECT_EQ(none.getPlaybackState(s), Result::ERR_INVALID_HANDLE);
  EXPECT_EQ(none.setParameterByName("power", 1), Result::ERR_INVALID_HANDLE);
  EXPECT_FALSE(EventDescription().isValid());
}

TEST_F(AudioStudioTest, ParametersAndLookups) {
  auto hit = RuntimeManager::CreateInstance("event:/SFX/hit");
  // Outside the parameter's range of 0 to 10, so the 2 read back can only be the default from the
  // event list.
  float value = -1;
  EXPECT_EQ(hit.getParameterByName("power", value), Result::OK);
  EXPECT_EQ(value, 2);
  hit.setParameterByName("power", 99);
  hit.getParameterByName("power", value);
  EXPECT_EQ(value, 10);  // clamped to its range
  EXPECT_EQ(hit.setParameterByName("missing", 1), Result::ERR_EVENT_NOTFOUND);

  EXPECT_EQ(RuntimeManager::PathForGUID(Guid::Parse("{00000000-0000-0000-0000-000000000001}")), "event:/SFX/hit");
  EXPECT_THROW(RuntimeManager::CreateInstance("event:/nope"), EventNotFoundException);
  EXPECT_THROW(RuntimeManager::CreateInstance(EventReference{}), EventNotFoundException);
  EXPECT_EQ(Guid::Parse("{00000000-0000-0000-0000-000000000001}").ToString(), "{00000000-0000-0000-0000-000000000001}");
  // Malformed text does not throw but gives the null GUID, which the caller has to check for.
  EXPECT_TRUE(Guid::Parse("not a guid").IsNull());
  EXPECT_THROW(RuntimeManager::LoadEventList("{"), std::invalid_argument);
  // A single entry without its guid is enough for the list to be refused.
  EXPECT_THROW(RuntimeManager::LoadEventList(R"({"events": [{"path": "event:/x"}]})"), std::invalid_argument);
}

TEST_F(AudioStudioTest, SampleLoadingEndsAndAStuckLoadIsCapped) {
  auto slow = RuntimeManager::GetEventDescription("event:/SFX/slow");
  slow.loadSampleData();
  LoadingState state = LoadingState::LOADING;
  // The bound keeps a load that never ends from hanging the run; 200 sleeps of at least 1 ms leave
  // ample time for a 5 ms load.
  for (int i = 0; i < 200 && state == LoadingState::LOADING; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    slow.getSampleLoadingState(state);
  }
  EXPECT_EQ(state, LoadingState::LOADED);

  // The cap of 20 ms is far below the 500 ms or more that the loop may wait, so the cap ends the
  // load and not the loop.
  RuntimeManager::sampleLoadCapMs = 20;
  // Must exist before the load is given up, or the error would be logged unseen.
  Engine::LogCapture log;
  auto stuck = RuntimeManager::GetEventDescription("event:/SFX/stuck");
  stuck.loadSampleData();
  state = LoadingState::LOADING;
  for (int i = 0; i < 500 && state == LoadingState::LOADING; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    stuck.getSampleLoadingState(state);
  }
  EXPECT_EQ(state, LoadingState::ERROR);
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "event:/SFX/stuck"));
}

TEST_F(AudioStudioTest, EmitterPlaysWhileEnabledAndCopiesPlayTheirOwn) {
  auto* go = Engine::GameObject::Create("speaker");
  auto* emitter = go->AddComponent<StudioEventEmitter>();
  emitter->eventReference = RuntimeManager::PathToEventReference("event:/Music/BG");
  emitter->Play();
  Engine::step(0.1f);
  EXPECT_TRUE(emitter->IsPlaying());
  auto* copy = Engine::Object::Instantiate(go)->GetComponent<StudioEventEmitter>();
  // The copy takes over the settings but not the running instance; sharing it would let one
  // emitter stop the other's sound.
  EXPECT_FALSE(copy->instance().isValid());
  go->SetActive(false);
  Engine::step(0.1f);
  EXPECT_FALSE(emitter->IsPlaying());
}

}  // namespace
