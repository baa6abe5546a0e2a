/*
 * Plays music and sounds through the sound manager on a small event list and checks which
 * instances exist, which are playing and what the manager still stores. Music is stored by path,
 * with one path remembered as the last; sounds are stored by group id and path. Stopping usually
 * releases an instance, so a handle kept by a test turns invalid, and that is how the tests see
 * it. Playback state moves only when the engine is stepped, so a step is needed between a start or
 * stop and the state it leads to. The last test drives the same manager from script.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/SoundMgr.h"
#include "engine/audio/StudioEventEmitter.h"
#include "engine/js/MemoryLoader.h"
#include "engine/js/ScriptEnvironment.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"

namespace {
using namespace Engine::Audio;
using State = PlaybackState;

// Music events loop and therefore do not end by themselves; the sound effects last 1 second, which
// the timing in the tests relies on.
const char* kEvents = R"({"events": [
  {"path": "event:/Music/A", "guid": "{00000000-0000-0000-0000-0000000000a1}", "loop": true},
  {"path": "event:/Music/B", "guid": "{00000000-0000-0000-0000-0000000000a2}", "loop": true},
  {"path": "event:/Music/C", "guid": "{00000000-0000-0000-0000-0000000000a3}", "loop": true},
  {"path": "event:/Music/BG_drawCard", "guid": "{00000000-0000-0000-0000-0000000000a4}", "loop": true},
  {"path": "event:/SFX/shot", "guid": "{00000000-0000-0000-0000-0000000000b1}", "length": 1,
   "parameters": {"power": {"max": 5}}},
  {"path": "event:/SFX/boom", "guid": "{00000000-0000-0000-0000-0000000000b2}", "length": 1}
]})";

class SoundMgrTest : public ::testing::Test {
 protected:
  // Sets the event list after the engine reset and drops the manager last, so that the first M()
  // of a test builds it on this list.
  void SetUp() override {
    Engine::Reset();
    RuntimeManager::SetEventListSource([] { return std::optional<std::string>(kEvents); });
    SoundMgr::ResetForTests();
  }
  void TearDown() override {
    SoundMgr::ResetForTests();
    Engine::Reset();
  }
  static SoundMgr& M() { return SoundMgr::Ins(); }
  // Starts from STOPPED, which is the answer if the call does not fill in a state.
  static State StateOf(const EventInstance& i) {
    State s = State::STOPPED;
    i.getPlaybackState(s);
    return s;
  }
  // Starts from -1, which is not a usable volume, so a value that was not filled in cannot pass
  // for a real one.
  static float VolumeOf(const EventInstance& i) {
    float v = -1;
    i.getVolume(v);
    return v;
  }
  static EventReference RefOf(const char* path) { return RuntimeManager::PathToEventReference(path); }
};

TEST_F(SoundMgrTest, ConstructionLoadsTheLibrariesCoreFirst) {
  // The call matters for its side effect: the first use constructs the manager, and that loads the
  // libraries.
  M();
  EXPECT_EQ(RuntimeManager::loadedLibraries(), (std::vector<std::string>{"core", "studio"}));
  EXPECT_TRUE(M().SoundEnable());
  EXPECT_EQ(M().musicVolume(), 1.0f);
}

TEST_F(SoundMgrTest, MusicIsOnePerPathWithOneCurrent) {
  auto a = M().PlayMusic("event:/Music/A");
  Engine::step(0.1f);
  EXPECT_EQ(StateOf(a), State::PLAYING);
  EXPECT_EQ(M().lastMusic(), "event:/Music/A");
  // The current music again: the same instance, not restarted, parameters ignored.
  double played = a.timelinePosition();
  EXPECT_EQ(M().PlayMusic("event:/Music/A", SoundMgr::Parameters{{"x", 1}}), a);
  // No step lies between the two readings, so an equal position means the music was not set back
  // to its start.
  EXPECT_EQ(a.timelinePosition(), played);

  auto b = M().PlayMusic("event:/Music/B");  // stops, releases and forgets A
  EXPECT_FALSE(a.isValid());
  EXPECT_EQ(M().music().count("event:/Music/A"), 0u);
  auto c = M().PlayMusic("event:/Music/C");
  EXPECT_FALSE(b.isValid());
  EXPECT_EQ(M().lastMusic(), "event:/Music/C");
  EXPECT_TRUE(c.isValid());

  // CreateMusic of a stored path returns it and leaves the current music as it is.
  auto created = M().CreateMusic("event:/Music/A");
  // Creating a new music makes it the last one, though it does not start it; the second call below
  // finds it stored and returns it.
  EXPECT_EQ(M().lastMusic(), "event:/Music/A");
  EXPECT_EQ(M().CreateMusic("event:/Music/A"), created);
  M().PlayMusic("event:/Music/C");  // C is stored but not current any more: played again
  EXPECT_EQ(M().lastMusic(), "event:/Music/C");

  // A stored but stopped music: StopMusic still removes and releases it.
  auto stored = M().CreateMusic("event:/Music/B");
  M().StopMusic("event:/Music/B");
  EXPECT_FALSE(stored.isValid());
  EXPECT_EQ(M().music().count("event:/Music/B"), 0u);
}

TEST_F(SoundMgrTest, MusicFailures) {
  Engine::LogCapture log;
  EXPECT_FALSE(M().CreateMusic("event:/Music/none").isValid());
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "找不到背景音乐 event:/Music/none"));
  EXPECT_TRUE(M().music().empty());
  M().PlayMusic("event:/Music/A");
  EXPECT_THROW(M().PlayMusic("event:/Music/none"), EventNotFoundException);
  EXPECT_TRUE(M().music().empty());  // the previous music stays stopped and removed
  // PlayMusic removes the previous music before it looks for the new one, so after the failure
  // nothing is stored while the remembered path still names A.
  EXPECT_EQ(M().lastMusic(), "event:/Music/A");
  // No path at all is treated as an event that cannot be found, for music and for one-shots.
  EXPECT_THROW(M().PlayMusic(std::nullopt), EventNotFoundException);
  EXPECT_THROW(M().PlayOneShot(std::optional<std::string>()), EventNotFoundException);
}

TEST_F(SoundMgrTest, SoundsAreOnePerEventAndOwner) {
  auto one = M().CreateSound(std::string("event:/SFX/shot"), 7);
  EXPECT_EQ(M().CreateSound(std::string("event:/SFX/shot"), 7), one);
  auto other = M().CreateSound(std::string("event:/SFX/shot"), 8);
  EXPECT_NE(other, one);
  EXPECT_EQ(M().CreateSound(RefOf("event:/SFX/shot"), 7), one);  // the reference maps to the same path
  // Sounds leave the remembered music path untouched.
  EXPECT_FALSE(M().lastMusic().has_value());

  Engine::LogCapture log;
  EXPECT_FALSE(M().CreateSound(std::string("event:/SFX/none"), 7).isValid());
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "找不到音效文件 event:/SFX/none"));
  // The failed creation stored nothing; group 7 still holds only the shot.
  EXPECT_EQ(M().sounds().at(7).size(), 1u);
  EXPECT_FALSE(M().CreateSound(std::optional<std::string>(), 7).isValid());
}

TEST_F(SoundMgrTest, PlaySoundRestartsOnlyWhatIsNotPlaying) {
  auto shot = M().PlaySound(std::string("event:/SFX/shot"), 1, SoundMgr::Parameters{{"power", 3}},
                            Engine::Vector3(1, 2, 3));
  Engine::step(0.5f);
  double played = shot.timelinePosition();
  // On a sound that is still playing, the new parameters and position are applied to the running
  // instance.
  M().PlaySound(std::string("event:/SFX/shot"), 1, SoundMgr::Parameters{{"power", 4}}, Engine::Vector3(4, 5, 6));
  EXPECT_EQ(shot.timelinePosition(), played);  // still playing: not restarted
  float power;
  shot.getParameterByName("power", power);
  EXPECT_EQ(power, 4);
  Engine::Vector3 at;
  shot.get3DAttributes(at);
  EXPECT_EQ(at, Engine::Vector3(4, 5, 6));

  Engine::step(0.6f);
  // 0.5 + 0.6 already passes the length of 1 second; the second step gives the instance time to
  // reach STOPPED.
  Engine::step(0.6f);  // it ended
  EXPECT_EQ(StateOf(shot), State::STOPPED);
  M().set_soundVolume(0.5f);
  M().PlaySound(std::string("event:/SFX/shot"), 1);
  // Restarted but not stepped yet, so it is STARTING and not PLAYING. It is the same instance as
  // before, now at the new volume.
  EXPECT_EQ(StateOf(shot), State::STARTING);
  EXPECT_EQ(VolumeOf(shot), 0.5f);
}

TEST_F(SoundMgrTest, GroupsStopAndClear) {
  auto shot = M().PlaySound(std::string("event:/SFX/shot"), 3);
  auto boom = M().CreateSound(std::string("event:/SFX/boom"), 3);  // not playing
  Engine::step(0.1f);
  M().StopGroup(3);
  EXPECT_FALSE(shot.isValid());  // stopped and released
  EXPECT_EQ(M().sounds().at(3).count("event:/SFX/shot"), 0u);
  EXPECT_EQ(M().sounds().at(3).count("event:/SFX/boom"), 1u);  // not playing: stays stored
  // Unlike StopGroup, this also releases what is not playing and removes the group itself.
  M().ClearSound(3);
  EXPECT_EQ(M().sounds().count(3), 0u);
  EXPECT_FALSE(boom.isValid());
  auto fresh = M().CreateSound(std::string("event:/SFX/boom"), 3);
  EXPECT_NE(fresh, boom);

  // Stopping by name releases the sound even though it was only created and never started.
  M().StopSound("event:/SFX/boom", 3);
  EXPECT_FALSE(fresh.isValid());
  M().StopSound("event:/SFX/boom", 99);  // no such group: nothing
}

TEST_F(SoundMgrTest, SwitchesAndVolumes) {
  M().MuteAllSound(true);
  EXPECT_FALSE(M().CreateSound(std::string("event:/SFX/shot"), 1).isValid());
  EXPECT_FALSE(M().PlaySound(std::string("event:/SFX/shot"), 1).isValid());
  M().PlayOneShot(std::string("event:/SFX/shot"));
  // A one-shot returns no handle, so the number of instances is what shows that the muted call
  // created none.
  EXPECT_EQ(StudioSystem::instanceCount(), 0);
  // A music path given to CreateSound follows the music switch; PlaySound refuses it.
  EXPECT_TRUE(M().CreateSound(std::string("event:/Music/A"), 1).isValid());
  EXPECT_FALSE(M().PlaySound(std::string("event:/Music/A"), 1).isValid());
  M().MuteAllSound(false);

  auto shot = M().PlaySound(std::string("event:/SFX/shot"), 1);
  Engine::step(0.1f);
  M().MuteAllSound(true);  // stopped with fade-out, still stored
  EXPECT_NE(StateOf(shot), State::PLAYING);
  EXPECT_TRUE(shot.isValid());
  M().MuteAllSound(false);
  // Lets the fade-out finish; the sound then stays stopped although sounds are on again.
  Engine::step(0.1f);
  EXPECT_EQ(StateOf(shot), State::STOPPED);  // unmuting starts nothing

  auto a = M().PlayMusic("event:/Music/A");
  auto card = M().CreateMusic("event:/Music/BG_drawCard");
  // Started through its own handle, because CreateMusic only prepares an instance.
  card.start();
  Engine::step(0.1f);
  // The two are treated differently: A is paused, while BG_drawCard is stopped. That is why
  // unmuting below lets A go on but leaves the other stopped.
  M().MuteAllMusic(true);
  bool paused = false;
  a.getPaused(paused);
  EXPECT_TRUE(paused);
  EXPECT_NE(StateOf(card), State::PLAYING);
  EXPECT_FALSE(M().CreateMusic("event:/Music/C").isValid());
  M().PauseMusic("event:/Music/A", false);  // music off: nothing
  M().MuteAllMusic(false);
  a.getPaused(paused);
  EXPECT_FALSE(paused);
  Engine::step(0.1f);
  EXPECT_EQ(StateOf(card), State::STOPPED);

  M().set_musicVolume(0.25f);
  EXPECT_EQ(VolumeOf(a), 0.25f);
  M().set_soundVolume(0.75f);
  EXPECT_EQ(VolumeOf(shot), 0.75f);
  // Changes the volume behind the manager's back, so that applying 0.25 again would be visible.
  a.setVolume(0.1f);
  M().set_musicVolume(0.25f);  // the same value: nothing applied
  EXPECT_EQ(VolumeOf(a), 0.1f);
}

TEST_F(SoundMgrTest, SoundCtrlFollowsTheSwitchWhenCreated) {
  auto* on = Engine::GameObject::Create("on");
  auto* e1 = on->AddComponent<StudioEventEmitter>();
  // Added after the emitter, since it acts on an emitter that is already on the object when it is
  // created.
  on->AddComponent<SoundCtrl>();
  EXPECT_TRUE(e1->enabled());
  M().MuteAllSound(true);
  auto* off = Engine::GameObject::Create("off");
  auto* e2 = off->AddComponent<StudioEventEmitter>();
  off->AddComponent<SoundCtrl>();
  EXPECT_FALSE(e2->enabled());
  EXPECT_TRUE(e1->enabled());  // later changes do not reach the first
}

TEST_F(SoundMgrTest, ScriptSurface) {
  JS::ScriptEnvironment env(std::make_shared<JS::MemoryLoader>());
  // All calls share one environment, so the constant m declared by the second call is used by
  // those after it. Their order cannot be changed freely.
  auto eval = [&](const std::string& code) { return env.Eval<std::string>(code, "sound"); };
  EXPECT_EQ(eval("try { new host.SoundMgr(); '' } catch (e) { e.message }"), "invalid arguments to SoundMgr constructor");
  EXPECT_EQ(eval("const m = host.SoundMgr.Ins; m.PlayMusic('event:/Music/A', {x: 1}).isValid() ? 'ok' : 'no'"), "ok");
  EXPECT_EQ(M().lastMusic(), "event:/Music/A");
  EXPECT_EQ(eval("m.PlaySound('event:/SFX/shot', 4.9, null, new host.Engine.Vector3(1, 0, 0)).isValid() + ''"), "true");
  // 4.9 becomes group 4, the group that the following calls use.
  EXPECT_EQ(M().sounds().count(4), 1u);  // the group id was truncated
  EXPECT_EQ(eval("m.CreateSound('event:/SFX/boom', 4).isValid() + ''"), "true");
  EXPECT_EQ(eval("m.PlaySound(new host.Engine.Audio.EventReference('{00000000-0000-0000-0000-0000000000b2}', ''), 4)"
                 ".isValid() + ''"),
            "true");
  for (const char* bad : {"m.PlayOneShot()", "m.CreateMusic(1, 2)", "m.PlayMusic()", "m.StopSound('x')",
                          "m.PlaySound('x')"}) {
    // Cuts the method name out of the call: in "m.PlayOneShot()" the bracket is at index 13, so 11
    // characters are taken after "m.".
    std::string name = std::string(bad).substr(2, std::string(bad).find('(') - 2);
    EXPECT_EQ(eval(std::string("try { ") + bad + "; '' } catch (e) { e.message }"), "invalid arguments to " + name);
  }
  // Only the beginning is compared, because a stack trace follows it.
  EXPECT_THAT(eval("try { m.PlayMusic('event:/none'); '' } catch (e) { e.message }"),
              ::testing::StartsWith("c# exception:event not found: event:/none,stack:"));
  eval("m.soundVolume = 0.5; ''");
  EXPECT_EQ(M().soundVolume(), 0.5f);
  EXPECT_EQ(eval("m.SoundEnable + ''"), "true");
  // Clearing and stopping still work while sounds are muted, and StopMusic accepts null as its
  // second argument.
  eval("m.MuteAllSound(true); m.StopGroup(4); m.ClearSound(4); m.StopMusic('event:/Music/A', null); ''");
  EXPECT_EQ(M().sounds().count(4), 0u);
  EXPECT_TRUE(M().music().empty());
}

}  // namespace
