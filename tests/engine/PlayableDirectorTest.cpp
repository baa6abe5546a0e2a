/*
 * Drives a timeline player through fixed time steps and compares the callbacks its clips and
 * mixers receive with exact, ordered lists. Journalling assets build journalling behaviours when
 * the player makes its graph, and those behaviours append labelled entries to one process-wide
 * journal. A test adds tracks, sets flags on the clip assets, starts the player, steps it, then
 * takes the journal, which empties it for the next check. Flags must be set before the graph is
 * built, because they are copied into the behaviours at that moment. The first step after a start
 * evaluates without advancing, so N steps of 0.1 end at (N - 1) * 0.1.
 */
#include "engine/timeline/PlayableDirector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "SceneFixture.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/Animator.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneDescription.h"
#include "engine/timeline/AnimationTrack.h"

namespace {

using Engine::FrameData;
using Engine::Playable;
using Engine::PlayState;

// A function-local static, so behaviours of all tracks and players write into the same list and
// their relative order can be compared.
std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}
std::vector<std::string> Take() {
  // A moved-from vector is valid but its contents are unspecified, so the clear is what guarantees
  // that the next check starts from an empty journal.
  auto out = std::move(Journal());
  Journal().clear();
  return out;
}

// Writes every callback it gets, with its label, the play state for pauses and the local
// time for frames.
class JournalBehaviour : public Engine::PlayableBehaviour {
 public:
  // Registers the address in the live list. The destructor takes it out again, so membership
  // answers whether a behaviour is still allocated without dereferencing it.
  explicit JournalBehaviour(std::string label) : label_(std::move(label)) { Alive().push_back(this); }
  ~JournalBehaviour() override { std::erase(Alive(), this); }
  // Every behaviour not yet freed.
  static std::vector<const JournalBehaviour*>& Alive() {
    static std::vector<const JournalBehaviour*> alive;
    return alive;
  }
  bool journalFrames = false;
  bool throwOnPlay = false;
  // Stays -1 until the first processed frame, a value no clip-local time in these tests takes.
  double lastTime = -1;
  Engine::Object* lastBinding = nullptr;
  // Run once, at the next frame, after the frame is written.
  std::function<void()> onNextFrame;
  // Run once, when the clip is next entered or left; afterwards the journal says whether this
  // behaviour outlived the call.
  std::function<void()> onPlay, onPause;

  // Gives the clip asset a public way to the inherited call, which it makes before the behaviour
  // is handed to the graph.
  void WithoutPauses() { LeaveOutOfPauses(); }

  void OnPlayableCreate(Playable) override { Note("create"); }
  void OnGraphStart(Playable) override { Note("start"); }
  void OnGraphStop(Playable) override { Note("stop"); }
  void OnPlayableDestroy(Playable) override { Note("destroy"); }
  void OnBehaviourPlay(Playable, const FrameData&) override {
    // Written before the throw, so a faulty clip still shows that it was entered. A throw also
    // skips the hook below.
    Note("play");
    if (throwOnPlay) throw std::runtime_error("clip broke");
    // The exchange empties the member before the hook runs, so a nested entry cannot run it twice.
    // The callable then lives in a temporary until the call returns, so it survives even if this
    // behaviour is freed meanwhile.
    CallAndCheck(std::exchange(onPlay, nullptr));
  }
  void OnBehaviourPause(Playable, const FrameData& info) override {
    Note(info.effectivePlayState == PlayState::Paused ? "pause(paused)" : "pause(playing)");
    CallAndCheck(std::exchange(onPause, nullptr));
  }
  void ProcessFrame(Playable playable, const FrameData&, Engine::Object* binding) override {
    lastTime = playable.GetTime();
    lastBinding = binding;
    if (journalFrames) Note("frame");
    // The hook is moved into a local first, so an evaluation started from inside it can process
    // this behaviour again without recursing.
    if (auto next = std::exchange(onNextFrame, nullptr)) next();
  }

 private:
  void Note(const char* what) { Journal().push_back(label_ + "." + what); }
  // Runs a hook that may destroy this object. The label is copied beforehand because the member
  // may be gone afterwards, and after the call `this` serves purely as an address to look up in
  // the live list.
  void CallAndCheck(const std::function<void()>& call) {
    if (!call) return;
    std::string label = label_;
    call();
    const bool alive = std::find(Alive().begin(), Alive().end(), this) != Alive().end();
    Journal().push_back(label + (alive ? ".outlived the call" : ".freed during the call"));
  }
  std::string label_;
};

// A clip asset whose behaviour journals under the clip's label.
class JournalClip : public Engine::PlayableAsset {
 public:
  std::string label;
  bool frames = false;
  bool pauses = true;
  bool throwOnPlay = false;
  // The behaviour from the latest graph build, replaced at the next one. This is a second owner
  // beside the graph, so a behaviour stays allocated after its graph is destroyed until this
  // pointer is reset or overwritten.
  std::shared_ptr<JournalBehaviour> made;

  Playable CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject*) override {
    made = std::make_shared<JournalBehaviour>(label);
    // The flags are read here once. Changing them on the asset later affects the next graph, not
    // behaviours already made.
    made->journalFrames = frames;
    made->throwOnPlay = throwOnPlay;
    if (!pauses) made->WithoutPauses();
    return Engine::ScriptPlayable<JournalBehaviour>::Create(graph, made);
  }
};

// A track whose mixer journals too, so its place among the clips shows.
class JournalTrack : public Engine::TrackAsset {
 public:
  std::shared_ptr<JournalBehaviour> mixer;
  Playable CreateTrackMixer(Engine::PlayableGraph& graph, Engine::GameObject*, int inputCount) override {
    mixer = std::make_shared<JournalBehaviour>(name);
    // Mixers journal their frames unconditionally, so an evaluated track leaves at least one entry
    // even when no clip is in play.
    mixer->journalFrames = true;
    return Engine::ScriptPlayable<JournalBehaviour>::Create(graph, mixer, inputCount);
  }
};

struct ClipSpec {
  const char* label;
  double start;
  double duration;
};

class PlayableDirectorTest : public EngineTest::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    // Drops whatever the teardown of the previous test wrote, since the journal outlives the
    // fixture.
    Take();
    timeline = std::make_unique<Engine::TimelineAsset>();
    timeline->set_name("skill");
    unit = Engine::GameObject::Create("unit");
    director = unit->AddComponent<Engine::PlayableDirector>();
  }
  void TearDown() override {
    // The unit goes first, so its player is torn down while the timeline still exists. The reset
    // after it does nothing in the test that has already released the timeline.
    Engine::Object::DestroyImmediate(unit);
    timeline.reset();
    SceneFixture::TearDown();
  }
  // Builds a track from the specs and gives it to the timeline. The returned reference relies on
  // the timeline sharing ownership, because the local pointer ends with this function.
  JournalTrack& AddTrack(const std::string& name, std::vector<ClipSpec> clips) {
    auto track = std::make_shared<JournalTrack>();
    track->name = name;
    for (const auto& spec : clips) {
      auto asset = std::make_shared<JournalClip>();
      asset->label = spec.label;
      track->AddClip({spec.start, spec.duration, spec.label, asset});
    }
    timeline->AddTrack(track);
    return *track;
  }
  // The index follows the order of the specs given to AddTrack. The cast is unchecked, so it fits
  // only tracks whose clips hold journalling assets.
  JournalClip& ClipAsset(JournalTrack& track, int index) {
    return static_cast<JournalClip&>(*track.GetClips()[static_cast<std::size_t>(index)]->asset);
  }
  // Only the clip callbacks that are not per frame.
  static std::vector<std::string> Events(const std::vector<std::string>& all) {
    // Filters by the text ".frame", so creation, start, stop and destroy entries of mixers pass as
    // well as those of clips, and so do the notes on outliving a call.
    std::vector<std::string> out;
    for (const auto& e : all)
      if (e.find(".frame") == std::string::npos) out.push_back(e);
    return out;
  }

  std::unique_ptr<Engine::TimelineAsset> timeline;
  Engine::GameObject* unit = nullptr;
  Engine::PlayableDirector* director = nullptr;
};

TEST_F(PlayableDirectorTest, ClipsAreEnteredWhenThePlayHeadCrossesIntoThemAndJumpedOverOnesNever) {
  AddTrack("fx", {{"opening", 0, 0.1}, {"missed", 0.12, 0.06}, {"late", 0.25, 0.2}});
  // Starting builds and starts the graph at once but enters no clip. That waits for the first
  // evaluation.
  director->Play(timeline.get());
  EXPECT_EQ(Events(Take()), (std::vector<std::string>{"fx.create", "opening.create", "missed.create", "late.create",
                                                       "fx.start", "opening.start", "missed.start", "late.start"}));
  Step(0.1f);  // the first evaluation is at time 0: the clip at the start is not jumped over
  EXPECT_DOUBLE_EQ(director->time(), 0);
  EXPECT_EQ(Events(Take()), std::vector<std::string>{"opening.play"});
  Step(0.1f);  // 0.1: the opening is over; "missed" lies wholly between 0.1 and 0.2
  EXPECT_EQ(Events(Take()), std::vector<std::string>{"opening.pause(paused)"});
  Step(0.1f);
  EXPECT_TRUE(Take().size() == 1);  // the mixer's frame only
  Step(0.1f);  // 0.3
  EXPECT_EQ(Events(Take()), std::vector<std::string>{"late.play"});
  EXPECT_NEAR(director->time(), 0.3, 1e-6);
}

TEST_F(PlayableDirectorTest, TheMixerIsMadeBeforeItsClipsAndProcessedAfterThemWithTheTrackBinding) {
  auto& track = AddTrack("fx", {{"a", 0, 1}, {"b", 0, 1}});
  // Must precede Play, which copies the flag into the new behaviours.
  ClipAsset(track, 0).frames = true;
  ClipAsset(track, 1).frames = true;
  director->SetGenericBinding(&track, unit);
  director->Play(timeline.get());
  Take();
  Step();
  // Both clips are entered before either is processed, and the mixer comes last, when its inputs
  // are up to date.
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.play", "b.play", "a.frame", "b.frame", "fx.frame"}));
  EXPECT_EQ(ClipAsset(track, 0).made->lastBinding, unit);
  EXPECT_EQ(track.mixer->lastBinding, unit);
  EXPECT_EQ(director->GetGenericBinding(&track), unit);
  director->ClearGenericBinding(&track);
  EXPECT_EQ(director->GetGenericBinding(&track), nullptr);
}

TEST_F(PlayableDirectorTest, TheRootSpeedScalesTimeAndClipsSeeTheirLocalTime) {
  auto& track = AddTrack("fx", {{"a", 0.5, 2}});
  director->Play(timeline.get());
  director->playableGraph()->GetRootPlayable(0).SetSpeed(2.5);
  Step(0.1f);  // first evaluation, time 0
  Step(0.1f, 3);
  // Three advancing steps give 3 * 0.1 * 2.5 = 0.75 on the timeline. The clip starts at 0.5, so
  // its local time is 0.25. The duration of 2.5 is the end of the clip, 0.5 + 2, and has nothing
  // to do with the equal speed.
  EXPECT_NEAR(director->time(), 0.75, 1e-6);
  EXPECT_NEAR(ClipAsset(track, 0).made->lastTime, 0.25, 1e-6);
  EXPECT_DOUBLE_EQ(director->duration(), 2.5);
}

TEST_F(PlayableDirectorTest, WrapModesDecideWhatHappensAtTheEnd) {
  auto& track = AddTrack("fx", {{"a", 0, 0.25}});
  struct Case {
    Engine::DirectorWrapMode mode;
    PlayState after;
    double time;
    std::vector<std::string> events;
  };
  // The step to 0.3 passes the end at 0.25. None stops the player, destroys the graph and returns
  // to 0. Hold stays at 0.25 with the clip left. Loop carries the excess over, 0.3 - 0.25 = 0.05,
  // and enters the clip again.
  const Case cases[] = {
      {Engine::DirectorWrapMode::None, PlayState::Paused, 0,
       {"a.play", "a.pause(paused)", "fx.stop", "a.stop", "fx.destroy", "a.destroy"}},
      {Engine::DirectorWrapMode::Hold, PlayState::Playing, 0.25, {"a.play", "a.pause(paused)"}},
      {Engine::DirectorWrapMode::Loop, PlayState::Playing, 0.05, {"a.play", "a.pause(paused)", "a.play"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    // Clears the graph of the previous round before the journal is emptied, so its stop and
    // destroy entries do not count here. In the first round, and after None, there is no graph to
    // clear.
    director->Stop();
    director->Play(timeline.get(), c.mode);
    Take();
    Step(0.1f);
    Step(0.1f, 3);  // 0.1, 0.2, 0.3: past the end at 0.25
    EXPECT_EQ(director->state(), c.after);
    EXPECT_NEAR(director->time(), c.time, 1e-6);
    EXPECT_EQ(Events(Take()), c.events);
    EXPECT_EQ(director->playableGraph() != nullptr, c.mode != Engine::DirectorWrapMode::None);
  }
  (void)track;
}

TEST_F(PlayableDirectorTest, StopAndDisableDestroyTheGraphAndPutTheTimeBack) {
  AddTrack("fx", {{"a", 0, 1}, {"b", 0.5, 1}});
  director->Play(timeline.get());
  Step(0.1f, 3);
  Take();
  director->Stop();
  // The play head is at 0.2, so only "a" is in play and gets a pause; "b" was never entered. The
  // pause comes first, then all stops, then all destroys, mixer before clips.
  EXPECT_EQ(Events(Take()), (std::vector<std::string>{"a.pause(paused)", "fx.stop", "a.stop", "b.stop", "fx.destroy",
                                                       "a.destroy", "b.destroy"}));
  EXPECT_EQ(director->playableGraph(), nullptr);
  EXPECT_DOUBLE_EQ(director->time(), 0);
  Step(0.1f);
  EXPECT_TRUE(Take().empty());

  // Without an argument the player reuses the timeline from the earlier call.
  director->Play();
  Step(0.1f);
  Take();
  unit->SetActive(false);  // a pool giving the unit back
  EXPECT_EQ(Events(Take()).front(), "a.pause(paused)");
  EXPECT_EQ(director->playableGraph(), nullptr);
}

TEST_F(PlayableDirectorTest, ARebuildGivesFreshBehavioursFromTheStartAndPlaysOn) {
  auto& track = AddTrack("fx", {{"a", 0, 0.15}, {"b", 0.2, 0.5}});
  director->Play(timeline.get());
  Step(0.1f, 4);  // 0, 0.1, 0.2, 0.3
  // Holding the old behaviour keeps its address in use, so the later comparison cannot be fooled
  // by a new behaviour allocated in the same place.
  auto before = ClipAsset(track, 1).made;
  Take();
  director->RebuildGraph();
  // "a" ended at 0.15 and gets no pause, while "b", entered at 0.2, is still in play. The old
  // graph is fully destroyed before the new one is created.
  EXPECT_EQ(Events(Take()), (std::vector<std::string>{"b.pause(paused)", "fx.stop", "a.stop", "b.stop", "fx.destroy",
                                                       "a.destroy", "b.destroy", "fx.create", "a.create", "b.create",
                                                       "fx.start", "a.start", "b.start"}));
  EXPECT_NE(ClipAsset(track, 1).made, before);
  EXPECT_DOUBLE_EQ(director->time(), 0);
  EXPECT_EQ(director->state(), PlayState::Playing);
  Step(0.1f);
  EXPECT_EQ(Events(Take()), std::vector<std::string>{"a.play"});

  // A player that was not playing is rebuilt without starting.
  director->Stop();
  Take();
  // The time step below adds no event either: creations appear without starts, because the graph
  // exists but is not running.
  director->RebuildGraph();
  EXPECT_EQ(director->state(), PlayState::Paused);
  EXPECT_NE(director->playableGraph(), nullptr);
  Step(0.1f);
  EXPECT_EQ(Events(Take()), (std::vector<std::string>{"fx.create", "a.create", "b.create"}));
}

TEST_F(PlayableDirectorTest, ScrubbingMovesThePlayHeadAndEvaluateShowsItAtOnce) {
  auto& track = AddTrack("fx", {{"a", 0, 1}, {"b", 1.5, 0.5}});
  director->Play(timeline.get());
  Step(0.1f, 6);  // 0 .. 0.5
  Take();
  director->set_time(0.2);  // back inside the same clip: it is not entered again
  director->Evaluate();
  EXPECT_NEAR(ClipAsset(track, 0).made->lastTime, 0.2, 1e-6);
  EXPECT_TRUE(Events(Take()).empty());
  director->set_time(1.6);
  director->Evaluate();
  // Leaving is reported before entering when one evaluation does both. The head jumps from 0.2 to
  // 1.6, out of 0 to 1 and into 1.5 to 2.
  EXPECT_EQ(Events(Take()), (std::vector<std::string>{"a.pause(paused)", "b.play"}));
  // The scrub does not count as a fresh start, so this step advances right away, from 1.6 to 1.7.
  Step(0.1f);
  EXPECT_NEAR(director->time(), 1.7, 1e-6);
}

TEST_F(PlayableDirectorTest, PauseLeavesTheClipsInPlayAndPlayResumesThere) {
  AddTrack("fx", {{"a", 0, 1}});
  director->Play(timeline.get());
  Step(0.1f, 3);
  Take();
  director->Pause();
  EXPECT_EQ(Events(Take()), std::vector<std::string>{"a.pause(paused)"});
  Step(0.1f, 2);
  EXPECT_NEAR(director->time(), 0.2, 1e-6);
  director->Play();
  Step(0.1f);  // resumed where it was paused, the clip entered again
  // No create or start entry appears, so the paused graph is kept and reused. The resuming step
  // evaluates at 0.2 without advancing.
  EXPECT_EQ(Events(Take()), std::vector<std::string>{"a.play"});
  EXPECT_NEAR(director->time(), 0.2, 1e-6);
}

TEST_F(PlayableDirectorTest, MutedTracksAreLeftOutAndAFaultyBehaviourIsLogged) {
  auto& muted = AddTrack("quiet", {{"q", 0, 1}});
  muted.muted = true;
  auto& track = AddTrack("fx", {{"a", 0, 1}, {"b", 0, 1}});
  ClipAsset(track, 0).throwOnPlay = true;
  // Must be in place before the step that enters the throwing clip.
  Engine::LogCapture log;
  director->Play(timeline.get());
  Step(0.1f);
  const auto events = Events(Take());
  EXPECT_EQ(std::count(events.begin(), events.end(), "q.create"), 0);
  // The exception from "a" does not keep "b", entered in the same evaluation, from being played.
  EXPECT_EQ(std::count(events.begin(), events.end(), "b.play"), 1);
  bool logged = false;
  for (const auto& entry : log.Entries())
    logged |= entry.type == Engine::LogType::Exception && entry.message == "OnBehaviourPlay: clip broke";
  EXPECT_TRUE(logged);
}

TEST_F(PlayableDirectorTest, ATimelineUnloadedUnderThePlayerPlaysOnWhatItWasBuiltFrom) {
  AddTrack("fx", {{"a", 0, 0.15}, {"b", 0.2, 1}});
  director->Play(timeline.get());
  Step(0.1f);
  Take();
  timeline.reset();
  // The player reports null for a destroyed timeline instead of a dangling pointer.
  EXPECT_EQ(director->playableAsset(), nullptr);
  Step(0.1f, 2);  // the graph keeps the clips it was built from
  EXPECT_EQ(Events(Take()), (std::vector<std::string>{"a.pause(paused)", "b.play"}));
  // The old graph is still torn down in the ordinary way, which is why the last entry is a
  // destroy, but no new graph replaces it.
  director->RebuildGraph();  // nothing to build from any more
  EXPECT_EQ(director->playableGraph(), nullptr);
  EXPECT_EQ(Events(Take()).back(), "b.destroy");
}

TEST_F(PlayableDirectorTest, PlayOnAwakeStartsAPlayerThatHoldsATimelineWhenItIsEnabled) {
  AddTrack("fx", {{"a", 0, 1}});
  director->playOnAwake = true;
  director->set_playableAsset(timeline.get());
  unit->SetActive(false);
  Take();
  // The component was added to an active unit before the flag was set, so the unit has to be
  // switched off and on to pass through enabling again.
  unit->SetActive(true);
  EXPECT_EQ(director->state(), PlayState::Playing);
  director->playOnAwake = false;
  unit->SetActive(false);
  unit->SetActive(true);
  EXPECT_EQ(director->state(), PlayState::Paused);
}

TEST_F(PlayableDirectorTest, AnAnimationTrackPlaysItsStatesOnTheBoundAnimator) {
  auto* animator = unit->AddComponent<Engine::Animator>();
  animator->set_runtimeAnimatorController(Engine::AnimatorController::FromJson(nlohmann::json::parse(
      R"({"states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Attack", "length": 0.5}]})")));
  auto track = std::make_shared<Engine::AnimationTrack>();
  auto clip = std::make_shared<Engine::AnimationPlayableAsset>();
  clip->state = "Attack";
  track->AddClip({0.2, 0.5, "", clip});
  timeline->AddTrack(track);
  // The binding is keyed by the track, and its target here is the Animator component rather than
  // the game object.
  director->SetGenericBinding(track.get(), animator);
  director->Play(timeline.get());
  Step(0.1f, 3);  // 0, 0.1, 0.2: entered; the animator takes the request at its next update
  Step(0.1f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Attack"));
}

TEST_F(PlayableDirectorTest, DescriptionsPlaceAPlayerWithItsSettings) {
  auto* copy = Engine::SceneDescription::ReadTemplate(
      R"({"name": "u", "components": [{"type": "PlayableDirector", "playOnAwake": false,
          "extrapolationMode": "None", "timeUpdateMode": 2, "initialTime": 0.5}]})",
      "test");
  auto* player = copy->GetComponent<Engine::PlayableDirector>();
  ASSERT_NE(player, nullptr);
  EXPECT_FALSE(player->playOnAwake);
  EXPECT_EQ(player->extrapolationMode, Engine::DirectorWrapMode::None);
  // The mode was given as the number 2 in the description, while the wrap mode above was given by
  // name.
  EXPECT_EQ(player->timeUpdateMode, Engine::DirectorUpdateMode::Manual);
  EXPECT_DOUBLE_EQ(player->initialTime, 0.5);
  // The fixture destroys only its own unit, so the copy is destroyed here.
  Engine::Object::DestroyImmediate(copy);
}

// Frames between clip edges play the clips in play, track after track; a clip entered or
// left from inside a frame (a scrub and evaluation from a behaviour) is seen by the rest of
// that frame and by the next one.
TEST_F(PlayableDirectorTest, AClipEnteredOrLeftFromInsideAFrameIsSeenByTheRestOfThatFrame) {
  auto& fx = AddTrack("fx", {{"a", 0, 1}, {"b", 2, 1}});
  auto& fy = AddTrack("fy", {{"c", 0, 1}});
  for (auto* clip : {&ClipAsset(fx, 0), &ClipAsset(fx, 1), &ClipAsset(fy, 0)}) clip->frames = true;
  director->Play(timeline.get());
  Take();
  Step(0.1f);
  // Tracks are handled one after another: "c" is entered only after the mixer of the first track
  // has been processed.
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.play", "a.frame", "fx.frame", "c.play", "c.frame", "fy.frame"}));
  for (int i = 0; i < 3; ++i) {
    Step(0.1f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.frame", "fx.frame", "c.frame", "fy.frame"})) << i;
  }
  ClipAsset(fx, 0).made->onNextFrame = [&] {
    director->set_time(2.5);
    director->Evaluate();
  };
  Step(0.1f);  // at 0.4, until a's frame moves the play head to 2.5
  // The inner evaluation leaves "a" and "c" and enters "b". Back in the outer frame, the first
  // track goes on with "b", the clip now in play, while the second track is evaluated for 0.4 and
  // so enters "c" once more.
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.frame",
                                              // the evaluation at 2.5
                                              "a.pause(paused)", "b.play", "b.frame", "fx.frame", "c.pause(paused)",
                                              "fy.frame",
                                              // the rest of the frame at 0.4
                                              "b.frame", "fx.frame", "c.play", "c.frame", "fy.frame"}));
  Step(0.1f);  // 2.6
  // Time goes on from the scrubbed 2.5, not from 0.4, so "c", entered again by the outer frame, is
  // left here.
  EXPECT_EQ(Take(), (std::vector<std::string>{"b.frame", "fx.frame", "c.pause(paused)", "fy.frame"}));
  Step(0.1f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"b.frame", "fx.frame", "fy.frame"}));
  EXPECT_NEAR(director->time(), 2.7, 1e-6);
}

// A clip's script may stop or rebuild the player from inside the clip's own callback: the old
// graph goes, but the behaviour still running is freed only once the player's call is over.
TEST_F(PlayableDirectorTest, ABehaviourThatStopsOrRebuildsItsPlayerOutlivesItsOwnCall) {
  struct Case {
    const char* what;
    bool onEnter;
    std::function<void(Engine::PlayableDirector&)> act;
  };
  const std::vector<Case> cases = {
      {"rebuild on entering", true, [](auto& d) { d.RebuildGraph(); }},
      {"stop on entering", true, [](auto& d) { d.Stop(); }},
      {"rebuild on leaving", false, [](auto& d) { d.RebuildGraph(); }},
      {"stop on leaving", false, [](auto& d) { d.Stop(); }},
  };
  auto& fx = AddTrack("fx", {{"a", 0, 0.15}, {"b", 0.15, 1}});
  for (const auto& c : cases) {
    director->Stop();
    director->Play(timeline.get());
    auto& made = *ClipAsset(fx, 0).made;
    // With the asset's pointer dropped, the lifetime of the behaviour depends on the player alone.
    // The reference may dangle after the steps, so from then on just its address is used.
    ClipAsset(fx, 0).made.reset();  // only the graph holds it now
    (c.onEnter ? made.onPlay : made.onPause) = [&] { c.act(*director); };
    Take();
    Step(0.1f, 3);  // enters a at 0 and leaves it for b at 0.2
    const auto journal = Take();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "a.outlived the call"), journal.end()) << c.what;
    EXPECT_EQ(std::find(journal.begin(), journal.end(), "a.freed during the call"), journal.end()) << c.what;
    // A rebuild makes its new behaviours while the old one is still allocated, so the new ones
    // cannot take its address and pass for it.
    EXPECT_EQ(std::find(JournalBehaviour::Alive().begin(), JournalBehaviour::Alive().end(), &made),
              JournalBehaviour::Alive().end())
        << c.what << ": the old graph's behaviour is freed once the call is over";
  }
}

TEST_F(PlayableDirectorTest, AManualPlayerMovesOnlyWhenAdvanced) {
  AddTrack("fx", {{"a", 0, 1}});
  director->timeUpdateMode = Engine::DirectorUpdateMode::Manual;
  director->Play(timeline.get());
  Step(0.1f, 3);
  EXPECT_EQ(Events(Take()).size(), 4u);  // the creations and starts only
  director->Advance(0.1f);
  director->Advance(0.25f);
  // The first advance only evaluates at 0, as the first step does for other players, so the result
  // is 0.25 and not 0.35.
  EXPECT_NEAR(director->time(), 0.25, 1e-6);
}

TEST_F(PlayableDirectorTest, ABehaviourLeftOutOfPausesIsStillEnteredAgainAfterItsClipIsLeft) {
  auto& track = AddTrack("fx", {{"a", 0, 0.15}, {"b", 0.1, 0.2}});
  ClipAsset(track, 0).pauses = false;
  director->Play(timeline.get(), Engine::DirectorWrapMode::Loop);
  Take();
  Step(0.1f, 4);  // 0, 0.1, 0.2, 0.3 wraps to 0
  // "a" is left at 0.2 without a pause entry, yet it is entered again after the wrap. Leaving is
  // therefore tracked apart from the pause callback; otherwise the second "a.play" would be
  // missing.
  EXPECT_EQ(Events(Take()), (std::vector<std::string>{"a.play", "b.play", "b.pause(paused)", "a.play"}));
  director->Stop();
  // "a" is in play here but opted out, and "b" was left at the wrap, so no pause comes before the
  // stops.
  EXPECT_EQ(Events(Take()), (std::vector<std::string>{"fx.stop", "a.stop", "b.stop", "fx.destroy", "a.destroy",
                                                       "b.destroy"}));
}

TEST_F(PlayableDirectorTest, PlayersOfOneTimelineKeepTheClipTimesTheirOwnGraphWasBuiltWith) {
  auto& track = AddTrack("fx", {{"a", 0.2, 0.1}});
  auto* other = Engine::GameObject::Create("other")->AddComponent<Engine::PlayableDirector>();
  director->Play(timeline.get());
  other->Play(timeline.get());
  track.GetClips()[0]->start = 0.5;  // moved after both graphs were built
  director->RebuildGraph();          // this one plays the new time, the other the old
  Take();
  std::vector<std::string> seen;
  for (double at : {0.0, 0.1, 0.2, 0.3, 0.4, 0.5}) {
    Step(0.1f);
    // Tags the event with its step in tenths of a second. Adding 0.5 before the cast rounds, so a
    // product slightly below a whole number is not truncated to the step before.
    for (const auto& e : Events(Take())) seen.push_back(std::to_string(static_cast<int>(at * 10 + 0.5)) + " " + e);
  }
  // Both players journal under the same labels. The entries at 2 and 3 come from the other player,
  // whose clip still runs from 0.2 to 0.3, and the one at 5 from the rebuilt player.
  EXPECT_EQ(seen, (std::vector<std::string>{"2 a.play", "3 a.pause(paused)", "5 a.play"}));
  // Speed and length of the root playable are the player's, read and written through the graph.
  auto root = director->playableGraph()->GetRootPlayable(0);
  root.SetSpeed(2);
  // The rebuilt timeline ends at 0.5 + 0.1 = 0.6. Without the longer duration, the step to 0.7
  // would run past the end.
  root.SetDuration(4);
  Step(0.1f);  // from 0.5 at twice the speed
  EXPECT_NEAR(director->time(), 0.7, 1e-6);
  EXPECT_NEAR(root.GetTime(), 0.7, 1e-6);
  EXPECT_DOUBLE_EQ(root.GetDuration(), 4);
  // Created outside the fixture's unit, so it is destroyed here, while the timeline it plays still
  // exists.
  Engine::Object::DestroyImmediate(other->gameObject());
}

// At the end of a looping timeline the clips in play are left first; a clip that stops the
// player there ends that frame, and the player plays afresh when started again.
TEST_F(PlayableDirectorTest, AClipThatStopsItsPlayerWhenTheLoopComesRoundEndsThatFrame) {
  auto& fx = AddTrack("fx", {{"a", 0, 0.25}, {"b", 0.2, 0.3}});
  director->Play(timeline.get(), Engine::DirectorWrapMode::Loop);
  // The behaviour exists only once Play has built the graph, so the hook is set after it.
  ClipAsset(fx, 1).made->onPause = [&] { director->Stop(); };
  Step(0.1f, 5);  // 0 .. 0.4; the step to 0.5 comes round to 0
  Take();
  Step(0.1f);
  // "b" has one pause entry although Stop also pauses clips in play, so it already counted as left
  // when its callback ran. No "a.play" follows, because the wrapped frame is abandoned.
  EXPECT_EQ(Events(Take()), (std::vector<std::string>{"b.pause(paused)", "fx.stop", "a.stop", "b.stop", "fx.destroy",
                                                       "a.destroy", "b.destroy", "b.outlived the call"}));
  EXPECT_EQ(director->playableGraph(), nullptr);
  director->Play();
  Step(0.1f);
  EXPECT_EQ(Events(Take()), (std::vector<std::string>{"fx.create", "a.create", "b.create", "fx.start", "a.start",
                                                       "b.start", "a.play"}));
}

}  // namespace
