// The station's script surface: task markers, the manager and the selector as scripts call them.
#include "ScriptEval.h"
#include "engine/js/Binding.h"
#include "engine/task/MainThreadQueue.h"
#include "station/StationFixture.h"

using namespace Engine;
using namespace StationTest;

namespace {

// Runs scripts against a fully built station with three groups, so that each test starts from the
// same manager, selector and task markers.
class StationBindings : public StationFixture, public ScriptEval {
 protected:
  void SetUp() override {
    StationFixture::SetUp();
    MakeCameras();
    MakeStation();
    // The groups are added before TasksFromGroups derives the tasks from them, and Build follows
    // once everything is in place. The ids 1 to 3 are the taskId values the tests read back.
    for (int id = 1; id <= 3; ++id) AddGroup(id, {"01"});
    AddFraming();
    TasksFromGroups();
    Build();
    Step();
    // These are the signatures script functions are converted to here: the select callback, the
    // cancel callback and the function that WithManager builds.
    Env().DeclareShape<bool(StationTask*)>();
    Env().DeclareShape<bool()>();
    Env().DeclareShape<std::string(SpaceStationManager*)>();
  }
  void TearDown() override {
    // No null check is needed, since SetUp has already used the environment. It goes before the
    // fixture takes the station down.
    env->Dispose();
    env.reset();
    StationFixture::TearDown();
  }
  // Runs `body` with `m` the manager; returns what it returns, as text.
  std::string WithManager(const std::string& body) {
    // The body becomes the function's block and must return text itself, which is why bodies run
    // only for their effect end with return ''.
    auto fn = Eval<JS::Callback<std::string(SpaceStationManager*)>>("(m) => { " + body + " }");
    return fn(manager);
  }
  std::string ScriptError(const std::string& body) {
    // A call that is wrongly accepted gives 'no error', so the comparison fails instead of passing
    // silently.
    return WithManager("try { " + body + "; return 'no error'; } catch (e) { return e.message; }");
  }
};

TEST_F(StationBindings, ATaskMarkerTakesItsColourAsTextOrNumber) {
  // Traced in order: 'green' gives 3, null gives 0, the number 4 stays 4 and the text '2' becomes
  // 2. The plain write of 5 is what GetColor then returns, and taskId is cut from 7.9 to 7.
  EXPECT_EQ(WithManager("const t = new host.StationTask(); t.SetColor('green'); const a = t.GetColor();"
                        "t.SetColor(null); const b = t.color; t.SetColor(4); const c = t.GetColor();"
                        "t.SetColor('2'); const d = t.color; t.color = 5; t.taskId = 7.9;"
                        "return [a, b, c, d, t.GetColor(), t.taskId].join();"),
            "3,0,4,2,5,7");
  // No argument, one too many, a boolean and an object: wrong in count or in kind.
  for (const char* call : {"SetColor()", "SetColor('red', 1)", "SetColor(true)", "SetColor({})"})
    EXPECT_EQ(ScriptError(std::string("new host.StationTask().") + call), "invalid arguments to SetColor") << call;
}

TEST_F(StationBindings, ScriptsShowTheStationAsOfATaskAndReadItsParts) {
  // The list holds all three tasks although Init was given the second one; only the visibility of
  // the parts depends on the task.
  EXPECT_EQ(WithManager("m.Init(2.9); const tasks = m.GetStationTasks(), ids = [];"
                          "for (let i = 0; i < tasks.Count; i++) ids.push(tasks.get_Item(i).taskId); return ids.join();"), "1,2,3");
  EXPECT_TRUE(Record(2, 0)->objectTransform->gameObject()->activeSelf());
  EXPECT_FALSE(Record(3, 0)->objectTransform->gameObject()->activeSelf()) << "2.9 is task 2";
  EXPECT_EQ(WithManager("return [m.GetStationSelector() !== null, m.GetCameraController() !== null,"
                        " m.GetStationSelector() === m.GetStationSelector()].join();"),
            "true,true,true");
  WithManager("m.cameraGlobleOffset = new host.Engine.Vector3(1, 2, 3); m.StopRotation(); return '';");
  EXPECT_THAT(manager->cameraGlobleOffset, Near3(Vector3(1, 2, 3), 1e-6));
  EXPECT_FALSE(manager->stationRotateTween->IsActive());
  // Resetting the camera leaves the offset alone: z is still the 3 written above.
  EXPECT_EQ(WithManager("m.StartRotation(); m.ResetSpaceViewCamera(); return String(m.cameraGlobleOffset.z);"), "3");
  EXPECT_TRUE(manager->stationRotateTween->IsActive());
}

TEST_F(StationBindings, ScriptsFindTheManagerOnItsObjectByClassName) {
  // The manager and the selector are on the same object, and a lookup by their base class returns
  // the manager.
  EXPECT_EQ(WithManager("const go = host.Engine.GameObject.Find('Station');"
                        "return [go.GetComponent('SpaceStationManager') === m,"
                        " go.GetComponent('StationSelector') === m.GetStationSelector(),"
                        " go.GetComponent('Engine.Behaviour') === m, go.GetComponent('StationTask'),"
                        " go.GetComponent('NoSuchClass')].join();"),
            "true,true,true,,");
}

TEST_F(StationBindings, ADockingIsAThenableThatResolvesWhenItHasPlayed) {
  // done starts as 'waiting', so a promise that never settles can be told from one that failed,
  // which would leave its error message there.
  WithManager("globalThis.done = 'waiting'; m.PlayAnimation(3).then(() => { done = 'played'; },"
              " (e) => { done = e.message; }); return '';");
  EXPECT_FALSE(manager->GetStationSelector()->enabled());
  // The order matters: first the animation's time passes, then work queued for the main thread
  // runs, then the script environment gets its turn to call the then handler.
  Run(4.5f);
  MainThreadQueue::Drain();
  Env().Tick();
  EXPECT_EQ(Eval<std::string>("done"), "played");
  EXPECT_TRUE(manager->GetStationSelector()->enabled());
}

TEST_F(StationBindings, SelectionCallbacksComeAndGoByTheirFunction) {
  auto* marker = station->transform()->GetChild(1)->gameObject()->GetComponent<StationTask>();
  // pick is kept on globalThis because removal goes by the function itself, and a later script
  // must pass the very same one again. Of the two select callbacks added here, only the anonymous
  // one is left.
  EXPECT_EQ(WithManager("const s = m.GetStationSelector(); globalThis.seen = [];"
                        "globalThis.pick = (t) => { seen.push(t.taskId); return true; };"
                        "s.AddSelectTaskEvent(pick); s.AddSelectTaskEvent((t) => false); s.RemoveSelectTaskEvent(pick);"
                        "s.AddCancelSelectTaskEvent(() => false); return String(s.GetSelectTask());"),
            "null");
  auto* selector = manager->GetStationSelector();
  EXPECT_EQ(selector->onSelectTask.size(), 1u) << "the same function finds its registration";
  WithManager("m.GetStationSelector().AddSelectTaskEvent(pick); return '';");
  // Both select callbacks are registered now, one returning false and pick returning true. The
  // piece is selected all the same, as the script below still reads task 2.
  selector->SelectPiece(marker);
  EXPECT_EQ(Eval<std::string>("seen.join()"), "2");
  EXPECT_EQ(WithManager("const s = m.GetStationSelector(); s.CancelSelect(); return String(s.GetSelectTask().taskId);"),
            "2")
      << "the cancel callback refused";
}

}  // namespace
