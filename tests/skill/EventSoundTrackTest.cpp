// The event and sound tracks of skill timelines: event clips reaching the unit (skill actions
// with the attack id, animator parameters and speed, monster animations), sound clips starting
// their audio events once, and the export attributes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "SkillFixture.h"
#include "core/SoundMgr.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/RuntimeManager.h"
#include "engine/timeline/PlayableDirector.h"
#include "skill/Attachable.h"
#include "skill/EventPlayableBehaviour.h"
#include "skill/EventTrack.h"
#include "skill/SkillAttributes.h"
#include "skill/SoundPlayableBehavior.h"
#include "skill/SoundTrack.h"

namespace {

using Engine::GameObject;
using Vorn::Skill::EventPlayable;
using Vorn::Skill::EventType;
using Vorn::Skill::SkillAction;

// The clips below point at these entries by guid. Only the first entry has parameters, so a sound
// clip can find an id for "power" there, while a name the entry lacks stays without one.
const char* kEvents = R"({"events": [
  {"path": "event:/Skill/Fire", "guid": "{5e000000-0000-0000-0000-000000000002}", "length": 2,
   "parameters": {"power": {"min": 0, "max": 10, "default": 1}, "pitch": {"min": 0, "max": 1}}},
  {"path": "event:/Music/Battle", "guid": "{5e000000-0000-0000-0000-000000000003}", "length": 60}
]})";

// A unit that writes down the skill actions its timelines ask of it, as a tower acts on them.
class ActingUnit : public Engine::Cloneable<ActingUnit, Attachable> {
 public:
  struct Action {
    SkillAction action;
    std::string data;
    float value;
  };
  // Recording alone is enough here: the override neither filters nor calls the base, so the
  // vector's order is the order in which the timelines asked.
  void SetSkillAction(SkillAction action, const std::string& data, float value) override {
    actions.push_back({action, data, value});
  }
  std::vector<Action> actions;
};

// Returns a reference to the static hook itself, so assigning through the call installs or clears
// it. A plain auto return type would hand out a copy and leave the hook as it was.
auto& EventPlayableBehaviourHook() { return Vorn::Skill::EventPlayableBehaviour::playMonsterAnimation; }

class EventSoundTrackTest : public SkillFixture {
 protected:
  void SetUp() override {
    SkillFixture::SetUp();
    Engine::Audio::RuntimeManager::SetEventListSource([] { return std::optional<std::string>(kEvents); });
    SoundMgr::ResetForTests();
    GameObject* go = GameObject::Create("unit");
    // One parameter of each kind, so that a clip can be tried on every type. The only transition
    // needs the "hit" trigger, which means that being in Shoot proves the trigger was set.
    go->AddComponent<Engine::Animator>()->set_runtimeAnimatorController(Engine::AnimatorController::FromJson(
        nlohmann::json::parse(R"({"parameters": [{"name": "open", "type": "Bool"}, {"name": "level", "type": "Int"},
            {"name": "blend", "type": "Float"}, {"name": "hit", "type": "Trigger"}],
            "states": [{"name": "Idle", "loop": true}, {"name": "Shoot", "length": 0.3}],
            "transitions": [{"to": "Shoot", "conditions": [{"parameter": "hit"}]}]})")));
    unit = go->AddComponent<ActingUnit>();
  }
  void TearDown() override {
    // The hook is static and one test stores a lambda there that refers to its own locals. It is
    // cleared first, so that nothing in the rest of the teardown or in the next test can call into
    // them.
    EventPlayableBehaviourHook() = nullptr;
    timeline.reset();
    SoundMgr::ResetForTests();
    SkillFixture::TearDown();
  }

  // A timeline from its description, played on the unit.
  Engine::TimelineAsset& Play(const std::string& tracks) {
    // Storing the new timeline destroys the previous one, so a reference returned by an earlier
    // Play, or a clip taken from it, must not be used after the next call. The player gets a bare
    // pointer, and the fixture stays the owner.
    timeline = Engine::TimelineAsset::Read(nlohmann::json::parse("{\"tracks\": " + tracks + "}"), "skill");
    unit->TimelinePlayer()->Play(timeline.get());
    return *timeline;
  }
  // Takes the asset's fields as raw JSON without braces. They follow a comma after the type, so at
  // least one field is required. The duration of 2 is only what is asked for, since an event track
  // cuts its clips to 0.1.
  static std::string EventClip(double start, const std::string& fields) {
    return R"({"start": )" + std::to_string(start) + R"(, "duration": 2, "asset": {"type": "Vorn.Skill.EventPlayable", )" +
           fields + "}}";
  }

  ActingUnit* unit = nullptr;
  std::unique_ptr<Engine::TimelineAsset> timeline;
};

TEST_F(EventSoundTrackTest, EventClipsAreMomentsNamedAfterTheirType) {
  // The second clip has no asset at all, which shows that its name and length do not depend on
  // one.
  auto& t = Play(R"([{"type": "Vorn.Skill.EventTrack", "clips": [)" + EventClip(0, R"("eventType": "Break")") + "," +
                 R"({"start": 1, "duration": 3}]}])");
  const auto& clips = t.GetTracks()[0]->GetClips();
  EXPECT_EQ(clips[1]->displayName, "事件");  // named when it was made
  ASSERT_NE(unit->TimelinePlayer()->playableGraph(), nullptr);
  EXPECT_EQ(clips[0]->displayName, "Break");
  // The description asks for 2 and 3 seconds, and both clips come out at the fixed length of a
  // moment.
  EXPECT_DOUBLE_EQ(clips[0]->duration, 0.1);
  EXPECT_DOUBLE_EQ(clips[1]->duration, 0.1);  // whatever its asset
  auto* event = static_cast<EventPlayable*>(clips[0]->asset.get());
  EXPECT_EQ(event->speed(), 0);
  EXPECT_FALSE(event->showParameterType());
  // A parameter type matters only to an animator action, and a trigger takes no value. So the
  // answer is true for PlayAnimatorState with Bool, and false for the default action and for
  // Trigger.
  event->skillAction = SkillAction::PlayAnimatorState;
  event->parameterType = Engine::AnimatorControllerParameterType::Bool;
  EXPECT_TRUE(event->showParameterType());
  event->parameterType = Engine::AnimatorControllerParameterType::Trigger;
  EXPECT_FALSE(event->showParameterType());
}

TEST_F(EventSoundTrackTest, AnAttacksScriptEventReachesTheUnitWithTheAttackId) {
  // The last two arguments are the ones to follow: "fire" must come back as the first action's
  // data and 42 as its value.
  unit->DoAttack(std::string("Attack"), 0, 0.5f, nullptr, std::string("fire"), 42);
  // Sixteen frames of 0.05 s play 0.8 s of the attack, enough for all three of its event clips to
  // be reached.
  Step(0.05f, 16);
  ASSERT_FALSE(unit->actions.empty());
  // The Client clip at 0.1 carries the id; the Break clip's Attack and the Attack clip follow.
  EXPECT_EQ(unit->actions[0].action, SkillAction::ScriptEvent);
  EXPECT_EQ(unit->actions[0].data, "fire");
  EXPECT_FLOAT_EQ(unit->actions[0].value, 42);
  // Asserted rather than expected, because the lines below index the second and third action.
  ASSERT_EQ(unit->actions.size(), 3u);
  EXPECT_EQ(unit->actions[1].action, SkillAction::Attack);
  EXPECT_EQ(unit->actions[2].action, SkillAction::ScriptEvent);
  EXPECT_FLOAT_EQ(unit->actions[2].value, 0);  // not a Client clip: not stamped in event mode
}

TEST_F(EventSoundTrackTest, AnimatorClipsSetTheirParameterOfItsKindAndTheAnimatorSpeed) {
  Engine::Animator* a = unit->animator();
  struct Case {
    const char* fields;
    std::function<bool()> holds;
  };
  // The value is one number for every kind. A Bool turns true from 0.1 on, so 0.05 reads as false;
  // an Int drops the fraction towards zero, so -2.7 gives -2 and not -3. The last case gives the
  // type as a number instead of a name.
  const Case cases[] = {
      {R"("parameterType": "Bool", "parameName": "open", "parameValue": 0.05)", [a] { return !a->GetBool("open"); }},
      {R"("parameterType": "Bool", "parameName": "open", "parameValue": 0.1)", [a] { return a->GetBool("open"); }},
      {R"("parameterType": "Int", "parameName": "level", "parameValue": -2.7)", [a] { return a->GetInteger("level") == -2; }},
      {R"("parameterType": 1, "parameName": "blend", "parameValue": 0.25)", [a] { return a->GetFloat("blend") == 0.25f; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fields);
    // The second case sets "open" to true. Clearing it before each pass makes sure that a true
    // value comes from the clip being played.
    a->SetBool("open", false);
    Play(R"([{"type": "Vorn.Skill.EventTrack", "clips": [)" +
         EventClip(0, std::string(R"("skillAction": "PlayAnimatorState", )") + c.fields) + "]}]");
    Step();
    EXPECT_TRUE(c.holds());
    ASSERT_FALSE(unit->actions.empty());
    // The list is not cleared between passes, so the newest entry is the one to look at. It shows
    // that the unit is told of the action as well as the animator being set.
    EXPECT_EQ(unit->actions.back().action, SkillAction::PlayAnimatorState);
  }
  // A trigger fires its transition.
  Play(R"([{"type": "Vorn.Skill.EventTrack", "clips": [)" +
       EventClip(0, R"("skillAction": "PlayAnimatorState", "parameterType": "Trigger", "parameName": "hit")") + "]}]");
  // This plays 0.1 s at most, so Shoot with its length of 0.3 s is still the current state when it
  // is checked.
  Step(0.05f, 2);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Shoot"));

  // A sped-up clip runs the animator fast; the next clip at speed 1 puts it back.
  Play(R"([{"type": "Vorn.Skill.EventTrack", "clips": [)" +
       EventClip(0, R"("skillAction": "PlayAnimatorState", "parameterType": "Bool", "parameName": "open", "playSpeed": 1.5)") +
       "," + EventClip(0.2, R"("skillAction": "PlayAnimatorState", "parameterType": "Bool", "parameName": "open")") + "]}]");
  Step(0.1f);
  EXPECT_FLOAT_EQ(a->speed(), 1.5f);
  // The first frame after Play stands at time 0, so these two stand at 0.1 and 0.2, and the second
  // clip starts at 0.2.
  Step(0.1f, 2);
  EXPECT_FLOAT_EQ(a->speed(), 1.0f);

  // A name the animator does not have, or none, touches nothing on it.
  a->set_speed(3);
  Play(R"([{"type": "Vorn.Skill.EventTrack", "clips": [)" +
       EventClip(0, R"("skillAction": "PlayAnimatorState", "parameterType": "Bool", "parameName": "missing")") + "]}]");
  Step();
  // Neither the default speed nor the 1.5 used above is 3, so reading 3 back shows that an unknown
  // parameter name also keeps the clip from writing the speed.
  EXPECT_FLOAT_EQ(a->speed(), 3);
}

TEST_F(EventSoundTrackTest, MonsterAnimationsPlayOnMonstersOnlyAndNoneDoesNothing) {
  std::vector<MonsterAni> played;
  // The hook gets every unit that plays such a clip and answers whether it took the animation. It
  // refers to the local list, so it must not outlive the test; TearDown clears it.
  EventPlayableBehaviourHook() = [&](Attachable& who, MonsterAni ani) {
    if (&who != unit) return false;
    played.push_back(ani);
    return true;
  };
  Play(R"([{"type": "Vorn.Skill.EventTrack", "clips": [)" + EventClip(0, R"("skillAction": "MonsterAnimation", "ani": "Die")") +
       "," + EventClip(0.2, R"("skillAction": "None", "parameName": "x")") + "]}]");
  // The four frames stand at 0, 0.1, 0.2 and 0.3, so both clips are entered and left again.
  Step(0.1f, 4);
  // Comparing the whole list also proves that the clip played its animation once and not on each
  // frame it covers.
  EXPECT_EQ(played, std::vector<MonsterAni>{MonsterAni::Die});
  EXPECT_TRUE(unit->actions.empty());  // neither clip hands the unit an action
  // On an object without a firing unit event clips do nothing.
  GameObject* bare = GameObject::Create("bare");
  // The director is added by hand, since this object has no Attachable to provide one.
  auto* player = bare->AddComponent<Engine::PlayableDirector>();
  auto other = Engine::TimelineAsset::Read(
      nlohmann::json::parse(R"({"tracks": [{"type": "Vorn.Skill.EventTrack", "clips": [)" +
                            EventClip(0, R"("skillAction": "MonsterAnimation")") + "]}]}"),
      "bare");
  player->Play(other.get());
  Step();
  EXPECT_EQ(played.size(), 1u);
}

TEST_F(EventSoundTrackTest, SoundClipsStartTheirEventOnceInTheUnitsGroupAtTheUnit) {
  // This has to come before Play, because the permission is read when the graph is built and a
  // later change does not reach a graph that already exists.
  unit->set_CanPlaySound(true);
  unit->transform()->set_position({2, 0, 3});
  // The two clips show both forms of an event reference, an object with guid and path and a bare
  // guid string.
  auto& t = Play(R"([{"type": "Vorn.Skill.SoundTrack", "clips": [
      {"start": 0.1, "duration": 0.5, "asset": {"type": "Vorn.Skill.SoundPlayable",
        "eventNameRef": {"guid": "{5e000000-0000-0000-0000-000000000002}", "path": "event:/Skill/Fire"},
        "parameters": [{"name": "power", "value": 7}, {"name": "unknown", "value": 1}]}},
      {"start": 0.22, "duration": 0.02, "asset": {"type": "Vorn.Skill.SoundPlayable",
        "eventNameRef": "{5e000000-0000-0000-0000-000000000003}", "isMusic": true}}]}])");
  auto* fire = static_cast<Vorn::Skill::SoundPlayable*>(t.GetTracks()[0]->GetClips()[0]->asset.get());
  // Nothing has been stepped yet: the parameter ids, the target object and the owning clip are all
  // filled in by starting the timeline. An id whose data2 is 0 marks a name that was not found in
  // the event list.
  EXPECT_TRUE(fire->cachedParameters);
  EXPECT_NE(fire->parameters[0].id.data2, 0u);
  EXPECT_EQ(fire->parameters[1].id.data2, 0u);  // no such parameter
  EXPECT_EQ(fire->TrackTargetObject.get(), unit->gameObject());
  EXPECT_EQ(fire->OwningClip, t.GetTracks()[0]->GetClips()[0].get());
  Step(0.1f);  // 0
  EXPECT_TRUE(SoundMgr::Ins().sounds().empty());
  Step(0.1f);  // 0.1: inside the first clip
  const auto& groups = SoundMgr::Ins().sounds();
  ASSERT_EQ(groups.count(unit->gameObject()->GetInstanceID()), 1u);
  // Sounds are grouped by the instance id of the unit's object. The handle is copied out, so it
  // can still be asked for its state after the timeline moves on.
  auto instance = groups.at(unit->gameObject()->GetInstanceID()).begin()->second;
  Engine::Audio::PlaybackState state;
  instance.getPlaybackState(state);
  EXPECT_NE(state, Engine::Audio::PlaybackState::STOPPED);
  Engine::Vector3 at;
  instance.get3DAttributes(at);
  EXPECT_EQ(at, Engine::Vector3(2, 0, 3));
  float power = 0;
  instance.getParameterByName("power", power);
  EXPECT_FLOAT_EQ(power, 7);
  // The second clip lies wholly between 0.2 and 0.3: jumped over, never played.
  Step(0.1f, 2);
  EXPECT_TRUE(SoundMgr::Ins().music().empty());
  // Back into the first clip: its event is not started again.
  instance.stop(Engine::Audio::StopMode::IMMEDIATE);
  // 0.2 lies inside the first clip, which runs from 0.1 to 0.6. The event was stopped by hand, so
  // it would read as playing again if entering the clip a second time restarted it.
  unit->TimelinePlayer()->set_time(0.2);
  Step(0.1f);
  instance.getPlaybackState(state);
  EXPECT_EQ(state, Engine::Audio::PlaybackState::STOPPED);
  // Leaving the clip or stopping the timeline does not stop a started event.
  unit->TimelinePlayer()->RebuildGraph();
  Step(0.1f, 2);
  // The rebuilt graph may start the event anew, so the handle is fetched again; the old one still
  // refers to the stopped instance.
  auto again = groups.at(unit->gameObject()->GetInstanceID()).begin()->second;
  unit->TimelinePlayer()->Stop();
  again.getPlaybackState(state);
  EXPECT_NE(state, Engine::Audio::PlaybackState::STOPPED);
}

TEST_F(EventSoundTrackTest, AUnitThatMayNotPlaySoundsBuildsItsTimelinesSilent) {
  // The clip gives no duration of its own, so the length of the event, 0.5, becomes the length of
  // the clip.
  const std::string sound = R"([{"type": "Vorn.Skill.SoundTrack", "clips": [{"start": 0, "asset": {"type": "Vorn.Skill.SoundPlayable",
      "eventNameRef": "{5e000000-0000-0000-0000-000000000002}", "eventLength": 0.5}}]}])";
  auto& t = Play(sound);
  EXPECT_DOUBLE_EQ(t.GetTracks()[0]->GetClips()[0]->duration, 0.5);  // the event's length
  Step(0.1f, 2);
  EXPECT_TRUE(SoundMgr::Ins().sounds().empty());
  unit->set_CanPlaySound(true);  // from the next graph build on
  // The unit may play sounds now, but the running graph was built silent and stays so until it is
  // rebuilt.
  Step(0.1f);
  EXPECT_TRUE(SoundMgr::Ins().sounds().empty());
  unit->TimelinePlayer()->RebuildGraph();
  Step(0.1f);
  EXPECT_EQ(SoundMgr::Ins().sounds().size(), 1u);
  // Music plays through the music table.
  Play(R"([{"type": "Vorn.Skill.SoundTrack", "clips": [{"start": 0, "asset": {"type": "Vorn.Skill.SoundPlayable",
      "eventNameRef": "{5e000000-0000-0000-0000-000000000003}", "eventLength": 1, "isMusic": true}}]}])");
  Step(0.1f);
  EXPECT_EQ(SoundMgr::Ins().music().size(), 1u);
}

TEST_F(EventSoundTrackTest, FolderPathsReadBackAsTheyWereWritten) {
  ObjectNameRefAttribute attribute("GameObject");
  EXPECT_TRUE(attribute.IsUniqueList);
  // The input mixes what the setter has to clean up: blanks around each path, slashes or
  // backslashes at either end, and a bar between the paths. The backslash inside the second path
  // is kept.
  attribute.set_Paths(" Assets/Effects/ | /Assets\\Skills\\ ");
  EXPECT_EQ(attribute.SearchInFolders, (std::vector<std::string>{"Assets/Effects", "Assets\\Skills"}));
  const std::string read = attribute.Paths();
  EXPECT_EQ(read, "Assets/Effects,Assets\\Skills");
  // Paths joins with a comma although the input used a bar, so the setter has to split at commas
  // too for this second reading to give the same two folders.
  attribute.set_Paths(read);
  EXPECT_EQ(attribute.Paths(), read);
  Vorn::Skill::SkillTypeAttribute type;
  EXPECT_EQ(type.Key, "Client");
}

}  // namespace
