// The station manager: its first frame and destruction, the station as of a task, the
// turntable, and docking passes with their failure and a refused second call.
#include "StationFixture.h"
#include "station/StationMessages.h"

using namespace Engine;
using namespace StationTest;

namespace {

// Exercises the manager as a whole on five tasks of two pieces each. SetUp builds the scene but
// does not step, so each test takes the first frame itself and can change the scene or look at it
// before that. Init shows the station as of a task, and PlayAnimation returns a task that tests
// poll while Run moves time on. During a pass isAnimationEnd is false and both the selector and
// the camera controller are disabled; the tests check that these come back after success and
// failure alike.
class ManagerTest : public StationFixture {
 protected:
  void SetUp() override {
    StationFixture::SetUp();
    MakeCameras();
    MakeStation();
    for (int id = 1; id <= 5; ++id) AddGroup(id, {"01", "02"});
    AddFraming();
    TasksFromGroups();
    Build();
  }
  Transform* Piece(int task, int index) { return Record(task, index)->objectTransform.get(); }
  // Not the opposite of Hidden: with one piece active and the other not, both are false. Mid-pass
  // checks therefore ask for single pieces.
  bool Shown(int task) { return Piece(task, 0)->gameObject()->activeSelf() && Piece(task, 1)->gameObject()->activeSelf(); }
  bool Hidden(int task) { return !Piece(task, 0)->gameObject()->activeSelf() && !Piece(task, 1)->gameObject()->activeSelf(); }
  // The manager tags its tweens with one id, so this counts what a kill by that id would stop.
  int TaggedTweens() { return static_cast<int>(Tweens::TweensById(Tween::Id{manager->TweenId()}).size()); }
};

TEST_F(ManagerTest, TheFirstFrameWiresTheSceneAndDestructionCleansUp) {
  station->transform()->set_eulerAngles({0, 20, 0});
  viewCam->transform()->set_rotation(Quaternion::Euler(10, 0, 0));
  const Vector3 viewAt = viewCam->transform()->position();
  EXPECT_EQ(manager->GetStationSelector(), nullptr) << "nothing is found before the first frame";
  Step();
  EXPECT_FALSE(captureCam->gameObject()->activeSelf());
  EXPECT_NEAR(manager->spaceStationOriginRotation.y, 20, 1e-3);
  EXPECT_THAT(manager->spaceStationViewCameraOriginWorldPos, Near3(viewAt, 1e-4));
  EXPECT_EQ(manager->GetCameraController(), controller);
  EXPECT_EQ(controller->_stationManager.get(), manager);
  auto* selector = manager->GetStationSelector();
  // The scene has no selector of its own here, so the manager has added one to the station.
  ASSERT_NE(selector, nullptr);
  EXPECT_EQ(selector->gameObject(), station);
  EXPECT_EQ(selector->_manager.get(), manager);
  EXPECT_EQ(manager->GetStationTasks().size(), 5u);
  EXPECT_FLOAT_EQ(brain->defaultBlendTime(), 0) << "camera switches cut";
  EXPECT_EQ(GraphicsSettings::renderPipelineAsset()->msaaSampleCount, 4);

  // Moved away by hand, so that the reset has to bring back the position remembered in the first
  // frame.
  viewCam->transform()->set_position({1, 1, 1});
  manager->ResetSpaceViewCamera();
  EXPECT_THAT(viewCam->transform()->position(), Near3(viewAt, 1e-4));

  // Starts tweens, so that the destruction below has something to stop.
  manager->Init(5);
  Step();
  EXPECT_GT(TaggedTweens(), 0);
  // Copied before the station is destroyed, because the manager must not be asked for its id
  // afterwards.
  const Tween::Id tag{manager->TweenId()};
  Object::DestroyImmediate(station);
  // The pipeline asset is global and outlives the station, so the sample count raised in the first
  // frame has to be put back.
  EXPECT_EQ(GraphicsSettings::renderPipelineAsset()->msaaSampleCount, 1);
  EXPECT_TRUE(Tweens::TweensById(tag).empty()) << "turntable, spins, cars and moves stop at once";
}

TEST_F(ManagerTest, ASelectorPlacedInTheSceneGetsItsManager) {
  station->SetActive(false);
  // Added while the station is inactive, so the selector is already there when the manager looks
  // for one. It must be taken over, not joined by a second.
  auto* placed = station->AddComponent<StationSelector>();
  station->SetActive(true);
  Step();
  EXPECT_EQ(manager->GetStationSelector(), placed);
  EXPECT_EQ(placed->_manager.get(), manager);
  EXPECT_EQ(station->GetComponents<StationSelector>().size(), 1u);
}

TEST_F(ManagerTest, InitShowsTheStationAsOfATask) {
  Step();
  const Vector3 before = viewCam->transform()->position();
  manager->Init(3);
  EXPECT_TRUE(Shown(1) && Shown(2) && Shown(3));
  EXPECT_TRUE(Hidden(4) && Hidden(5));
  EXPECT_FALSE(viewCam->transform()->position() == before) << "framed";
  // The framing left the latest piece out: the bounds of tasks 1 to 3 without task 3's last piece.
  EXPECT_TRUE(manager->stationRotateTween && manager->stationRotateTween->IsPlaying());
  Run(1);
  EXPECT_NEAR(station->transform()->eulerAngles().y, 30, 0.5f) << "the turntable turns at 30 degrees a second";

  manager->StopRotation();
  // Stopping keeps the yaw reached; it does not turn the station back to where it began.
  const float stopped = station->transform()->eulerAngles().y;
  Run(1);
  EXPECT_NEAR(station->transform()->eulerAngles().y, stopped, 1e-4);
}

TEST_F(ManagerTest, InitBelowEveryTaskHidesAllAndWithoutTasksDoesNothing) {
  Step();
  const Vector3 before = viewCam->transform()->position();
  // Task ids start at 1, so 0 lies below all of them. With no piece shown there is nothing to
  // frame, yet the turntable still starts.
  manager->Init(0);
  for (int id = 1; id <= 5; ++id) EXPECT_TRUE(Hidden(id)) << id;
  EXPECT_THAT(viewCam->transform()->position(), Near3(before, 1e-5)) << "no framing";
  EXPECT_TRUE(manager->stationRotateTween && manager->stationRotateTween->IsPlaying());

  manager->StopRotation();
  // The Init above left a tween here. Without clearing it, the last check would see the old one
  // and not what the next Init does.
  manager->stationRotateTween.reset();
  manager->moveTasks.reset();
  manager->Init(3);
  EXPECT_FALSE(manager->stationRotateTween) << "no tasks: the turntable does not start";
}

TEST_F(ManagerTest, TheTurntableDoesNothingInEditMode) {
  Step();
  Application::SetIsPlaying(false);
  manager->StartRotation();
  EXPECT_FALSE(manager->stationRotateTween);
  // The flag is global, so it has to be set back for the rest of this test and for later ones.
  Application::SetIsPlaying(true);
  manager->StartRotation();
  auto first = manager->stationRotateTween;
  manager->StartRotation();
  EXPECT_FALSE(first->IsActive()) << "a running spin is replaced, not doubled";
  // The tag is what lets a kill by id, as on destruction, reach the turntable.
  EXPECT_EQ(manager->stationRotateTween->id(), Tween::Id{manager->TweenId()});
}

TEST_F(ManagerTest, APassPutsEarlierTasksBackPlaysOneTaskRecordByRecordAndKeepsLaterOnesAway) {
  Step();
  // Shows all five tasks first, so that tasks 4 and 5 being hidden below is the work of the pass.
  manager->Init(5);
  Step();
  LogCapture log;
  auto pass = manager->PlayAnimation(3);
  EXPECT_TRUE(log.Contains(LogType::Log, kDockingStarts));
  EXPECT_EQ(manager->taskStartId, 3);
  EXPECT_EQ(manager->taskEndId, 3);
  EXPECT_FALSE(manager->GetStationSelector()->enabled());
  EXPECT_FALSE(controller->enabled());
  EXPECT_FALSE(manager->isAnimationEnd);
  EXPECT_TRUE(Shown(1) && Shown(2)) << "done tasks are put back in place";
  for (int task : {1, 2})
    for (int i = 0; i < 2; ++i)
      EXPECT_THAT(Piece(task, i)->localPosition(), Near3(Vector3(task * 10.0f, 0, 0), 1e-3));
  EXPECT_TRUE(Hidden(4) && Hidden(5)) << "later tasks wait at their start positions";
  EXPECT_TRUE(Piece(3, 0)->gameObject()->activeSelf()) << "the first record of task 3 flies";
  EXPECT_FALSE(Piece(3, 1)->gameObject()->activeSelf()) << "the second waits its turn";

  // A record takes 4 s, of which the flight is the first 2. At 2.1 s the first piece is home but
  // its hold and camera return still run, at 4.1 s the second is flying, and at 8.1 s the pass is
  // over.
  Run(2.1f);
  EXPECT_THAT(Piece(3, 0)->localPosition(), Near3(Vector3(30, 0, 0), 1e-3)) << "docked";
  EXPECT_FALSE(Piece(3, 1)->gameObject()->activeSelf());
  Run(2.0f);
  EXPECT_TRUE(Piece(3, 1)->gameObject()->activeSelf()) << "after 4 s the next record docks";
  EXPECT_FALSE(pass.IsCompleted());
  Run(4.0f);
  ASSERT_TRUE(pass.IsCompleted());
  EXPECT_FALSE(pass.IsFaulted());
  EXPECT_THAT(Piece(3, 1)->localPosition(), Near3(Vector3(30, 0, 0), 1e-3));
  EXPECT_TRUE(manager->isAnimationEnd);
  EXPECT_TRUE(manager->GetStationSelector()->enabled());
  EXPECT_TRUE(controller->enabled());
  EXPECT_TRUE(Hidden(4) && Hidden(5));
  EXPECT_THAT(Piece(4, 0)->localPosition(), Near3(Vector3(40, 250, 0), 1e-3)) << "250 above its slot";
}

TEST_F(ManagerTest, APassWithoutTasksLogsNothingAndGivesInputBack) {
  Step();
  // An empty list, unlike the reset used for Init above, which leaves no list at all.
  manager->moveTasks.emplace();
  LogCapture log;
  auto pass = manager->PlayAnimation(1);
  EXPECT_TRUE(pass.IsCompleted());
  EXPECT_FALSE(log.Contains(kDockingStarts));
  EXPECT_TRUE(manager->GetStationSelector()->enabled());
  EXPECT_TRUE(controller->enabled());
}

TEST_F(ManagerTest, AFailingPassStillGivesInputBackAndLetsTheNextPassRun) {
  Step();
  // Task 2 comes before task 3, so the pass meets the missing piece while putting earlier tasks
  // back. It fails before its first wait, which is why it is complete with no time run.
  Object::DestroyImmediate(Piece(2, 1)->gameObject());  // a record whose piece is gone
  auto pass = manager->PlayAnimation(3);
  ASSERT_TRUE(pass.IsCompleted());
  EXPECT_TRUE(pass.IsFaulted());
  // The exception does not leave PlayAnimation; the task holds it until its result is asked for.
  EXPECT_THROW(pass.Result(), MissingReferenceError);
  // If this stayed false after a failure, every later pass would be refused as still playing.
  EXPECT_TRUE(manager->isAnimationEnd);
  EXPECT_TRUE(manager->GetStationSelector()->enabled());
  EXPECT_TRUE(controller->enabled());

  (*manager->moveTasks)[1]->PieceMoveInfos->pop_back();  // the scene mended
  LogCapture log;
  auto next = manager->PlayAnimation(1);
  EXPECT_FALSE(log.Contains(kStillPlaying));
  // Two records of 4 s each make 8 s, and half a second is left as margin.
  Run(8.5f);
  EXPECT_TRUE(next.IsCompleted() && !next.IsFaulted());
}

TEST_F(ManagerTest, ASecondPlayWhileAPassRunsIsRefusedAndLeavesItAlone) {
  Step();
  auto pass = manager->PlayAnimation(2);
  Run(1);
  // Opened after the first pass has logged its start, so a start message found here could only
  // come from the second call.
  LogCapture log;
  auto second = manager->PlayAnimation(4);
  ASSERT_TRUE(second.IsCompleted());
  EXPECT_TRUE(second.IsFaulted());
  try {
    second.Result();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), kStillPlaying);
  }
  EXPECT_TRUE(log.Contains(LogType::Log, kStillPlaying));
  EXPECT_FALSE(log.Contains(kDockingStarts)) << "no second pass, no Init2";
  EXPECT_EQ(manager->taskStartId, 2);
  EXPECT_EQ(manager->taskEndId, 2);
  // Had the second call gone ahead, task 3 would now be shown as an earlier, finished task.
  EXPECT_TRUE(Hidden(3) && Hidden(4)) << "pieces stay as the running pass left them";
  // The refused call must not run the clean-up of a pass, which would hand input back in the
  // middle of the running one.
  EXPECT_FALSE(manager->GetStationSelector()->enabled()) << "input stays off while the pass runs";
  EXPECT_FALSE(controller->enabled());

  Run(7.5f);
  ASSERT_TRUE(pass.IsCompleted());
  EXPECT_FALSE(pass.IsFaulted());
  EXPECT_TRUE(Shown(1) && Shown(2));
  EXPECT_TRUE(manager->GetStationSelector()->enabled());
  EXPECT_TRUE(controller->enabled());
}

TEST_F(ManagerTest, CarGroupsRunInInitAndTheirTaskPlaysThemWithTheCameraOnTheFirstCar) {
  // Task 6: a car group below carParent with its path.
  station->SetActive(false);
  auto* carRoot = GameObject::Create("Cars");
  manager->carParent = carRoot->transform();
  auto* group = GameObject::Create("Space_Station_6");
  group->transform()->SetParent(carRoot->transform(), false);
  auto* cars = GameObject::Create("01");
  cars->transform()->SetParent(group->transform(), false);
  for (int i = 0; i < 2; ++i) GameObject::Create("car")->transform()->SetParent(cars->transform(), false);
  auto* path = GameObject::Create("Path");
  const Vector3 marks[] = {{0, 50, 0}, {40, 50, 0}, {80, 50, 0}, {80, 50, 40}, {0, 50, 40}};
  for (auto m : marks) {
    auto* p = GameObject::Create("m");
    p->transform()->SetParent(path->transform(), false);
    p->transform()->set_position(m);
  }
  auto info = std::make_shared<PieceMoveInfo>();
  info->objectTransform = cars->transform();
  info->pointsParent = path->transform();
  info->speed = 20;
  info->carDistance = 5;
  // By default the band ends at marker 5, which a path with markers 0 to 4 does not have, and
  // building the points would throw std::out_of_range.
  info->carSlowEnd = 3;
  auto task = std::make_shared<MoveTask>();
  task->taskId = 6;
  task->PieceMoveInfos = std::vector<std::shared_ptr<PieceMoveInfo>>{info};
  manager->moveTasks->push_back(task);
  station->SetActive(true);
  Step();

  manager->Init(6);
  ASSERT_TRUE(info->bezierPoints);
  Run(1);
  auto* first = cars->transform()->GetChild(0);
  // One second at speed 20 along the first leg, which is straight up to marker 1 at x = 40.
  EXPECT_NEAR(first->position().x, 20, 1) << "the cars run from Init on";
  EXPECT_FALSE(captureCam->gameObject()->activeSelf()) << "without the camera";

  auto pass = manager->PlayAnimation(6);
  Step();
  EXPECT_TRUE(captureCam->gameObject()->activeSelf()) << "the first car's move starts the capture";
  // The cars were created without children, so this one was added by the capture.
  auto* target = first->Find("Center");
  ASSERT_NE(target, nullptr) << "the target rides on the first car";
  Run(4);
  // The cars' loop never ends, so the pass cannot wait for it and finishes after its own time.
  ASSERT_TRUE(pass.IsCompleted());
  EXPECT_FALSE(pass.IsFaulted());
  const Vector3 at = first->position();
  Run(1);
  // Well below the 20 units driven in a second, since the slow band or a bend in the path can
  // shorten the straight distance.
  EXPECT_GT(Vector3::Distance(at, first->position()), 5) << "the cars go on after the pass";
}

}  // namespace
