// Tapping tasks with the rim light, cancelling, pinch zoom and one-finger turns.
#include "StationFixture.h"
#include "engine/js/Binding.h"
#include "engine/render/MeshFilter.h"
#include "station/StationPiece.h"

using namespace Engine;
using namespace StationTest;

namespace {

// Drives StationSelector and StationCameraController with injected touches on a station of three
// one-piece tasks. A tap leads from the touch to the piece under it and on to the registered
// callbacks, whose last answer decides whether the task is selected. SetUp builds the scene anew
// for each test and leaves the turntable running. Touches are injected for the next step, so a
// gesture needs a Step after the touches of each phase.
class SelectionTest : public StationFixture {
 protected:
  void SetUp() override {
    StationFixture::SetUp();
    MakeCameras();
    // The station takes its camera pointers from MakeCameras, and the tasks are read from the
    // groups, so this order has to stay. Build() wakes the manager and therefore comes after all
    // scene values are set.
    MakeStation();
    // markers[i] belongs to task i + 1, whose piece sits at local x = 10, 20 or 30.
    for (int id = 1; id <= 3; ++id) markers.push_back(AddGroup(id, {"01"})->GetComponent<StationTask>());
    AddFraming();
    TasksFromGroups();
    Build();
    Step();
    Step();  // the real camera shows the station view
    selector = manager->GetStationSelector();
    manager->StartRotation();
  }
  // The point holds only for the current pose of station and camera, and both can move, so take it
  // right before the tap.
  Vector2 At(int task) { return ScreenOf(Record(task, 0)->objectTransform->position()); }
  void Tap(Vector2 at) {
    // Both phases use the same point, in a frame each, so no movement turns the tap into a drag.
    Touch(0, TouchPhase::Began, at);
    Step();
    Touch(0, TouchPhase::Ended, at);
    Step();
    Step();
  }
  // Select answers with `answer` and records what it was asked.
  void AnswerSelect(bool answer) {
    selector->AddSelectTaskEvent(StationSelector::OnSelectTask([this, answer](StationTask* t) {
      asked.push_back(t);
      return answer;
    }));
  }
  float Rim(int task, const char* property, int material = 0) {
    auto* r = Record(task, 0)->objectTransform->gameObject()->GetComponent<MeshRenderer>();
    return r->sharedMaterials()[material]->GetFloat(property);
  }
  bool Turning() { return manager->stationRotateTween && manager->stationRotateTween->IsActive(); }

  std::vector<StationTask*> markers;
  StationSelector* selector = nullptr;
  std::vector<StationTask*> asked;
};

TEST_F(SelectionTest, ATapOnAPieceSelectsItsTaskAndLightsIt) {
  EXPECT_EQ(selector->stationCamera.get(), camera) << "the camera at Main_Camera/camer";
  AnswerSelect(true);
  Tap(At(3));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], markers[2]);
  EXPECT_EQ(selector->GetSelectTask(), markers[2]);
  EXPECT_FALSE(Turning()) << "the turntable stops";
  EXPECT_FLOAT_EQ(Rim(3, "_UseRimLight"), 1);
  EXPECT_FLOAT_EQ(Rim(3, "_RimLightPower"), 2);
  EXPECT_FALSE(Record(3, 0)->objectTransform->gameObject()->GetComponent<MeshRenderer>()->sharedMaterials()[1]->HasProperty(
      "_UseRimLight"))
      << "only the lit shader's materials";

  Tap(At(1));
  EXPECT_EQ(selector->GetSelectTask(), markers[0]);
  EXPECT_FLOAT_EQ(Rim(3, "_UseRimLight"), 0) << "the previous task goes dark";
  EXPECT_FLOAT_EQ(Rim(3, "_RimLightPower"), 2) << "its power stays";
  EXPECT_FLOAT_EQ(Rim(1, "_UseRimLight"), 1);
  Tap(At(1));
  EXPECT_EQ(selector->GetSelectTask(), markers[0]) << "tapping it again keeps it";
  EXPECT_FLOAT_EQ(Rim(1, "_UseRimLight"), 1);
}

TEST_F(SelectionTest, WithoutAnAgreeingCallbackNothingIsSelected) {
  Tap(At(2));
  EXPECT_EQ(selector->GetSelectTask(), nullptr) << "no callback: never selects";
  EXPECT_TRUE(Turning());

  // Several registrations all run; the last answer counts.
  AnswerSelect(true);
  // The answers are true, then false: both calls are recorded in asked, and the later false wins.
  AnswerSelect(false);
  Tap(At(2));
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_EQ(selector->GetSelectTask(), nullptr);

  // Registered third, this true comes last and overrides the false before it. Removal takes the
  // same object and leaves the two callbacks from AnswerSelect.
  StationSelector::OnSelectTask yes([](StationTask*) { return true; });
  selector->AddSelectTaskEvent(yes);
  Tap(At(2));
  EXPECT_EQ(selector->GetSelectTask(), markers[1]);
  selector->RemoveSelectTaskEvent(yes);
  EXPECT_EQ(selector->onSelectTask.size(), 2u);
}

TEST_F(SelectionTest, ATapOnEmptySpaceCancelsUnlessTheCancelCallbackRefuses) {
  AnswerSelect(true);
  Tap(At(2));
  ASSERT_EQ(selector->GetSelectTask(), markers[1]);
  const Vector2 nowhere(5, 5);
  int cancelAsks = 0;
  StationSelector::OnCancelSelectTask refuse([&] {
    ++cancelAsks;
    return false;
  });
  selector->AddCancelSelectTaskEvent(refuse);
  Tap(nowhere);
  EXPECT_EQ(cancelAsks, 1);
  EXPECT_EQ(selector->GetSelectTask(), markers[1]) << "the cancel callback keeps the selection";
  selector->RemoveCancelSelectTaskEvent(refuse);
  Tap(nowhere);
  EXPECT_EQ(selector->GetSelectTask(), nullptr) << "no cancel callback: cleared";
  EXPECT_FLOAT_EQ(Rim(2, "_UseRimLight"), 0);

  // Nothing is selected any more, yet a missed tap and a direct CancelSelect() still ask the
  // callback once each.
  selector->AddCancelSelectTaskEvent(refuse);
  Tap(nowhere);
  EXPECT_EQ(cancelAsks, 2) << "a miss asks also when nothing is selected";
  selector->CancelSelect();
  EXPECT_EQ(cancelAsks, 3);
}

TEST_F(SelectionTest, ADragThatEndsOverAPieceSelectsNothing) {
  AnswerSelect(true);
  const Vector2 from = At(1), to = At(3);
  Touch(0, TouchPhase::Began, from);
  Step();
  EXPECT_FALSE(Turning()) << "a finger down stops the turntable";
  for (int i = 1; i <= 5; ++i) {
    Touch(0, TouchPhase::Moved, from + (to - from) * (i / 5.0f));
    Step();
  }
  EXPECT_TRUE(controller->IsRotateCamera());
  Touch(0, TouchPhase::Ended, to);
  Step();
  EXPECT_TRUE(asked.empty()) << "the end of a drag is not a tap";
  EXPECT_TRUE(Turning()) << "nothing selected: the turntable starts again";
  // The flag outlasts the touch: it still stands after the lifting frame and two more, and drops
  // in the third. While the lift is being handled, a drag can thus still be told from a tap.
  Step(0.1f, 2);
  EXPECT_TRUE(controller->IsRotateCamera());
  Step();
  EXPECT_FALSE(controller->IsRotateCamera()) << "three frames after the finger is lifted";
}

TEST_F(SelectionTest, AOneFingerDragTurnsTheStationAndLeavesItStillWhileATaskIsSelected) {
  AnswerSelect(true);
  Tap(At(1));
  ASSERT_TRUE(selector->GetSelectTask());
  Step(0.1f, 3);  // the tap's lift is three frames behind
  // Read after the tap has stopped the turntable, so that the drag alone accounts for the
  // difference.
  const float yaw = station->transform()->eulerAngles().y;
  Touch(0, TouchPhase::Began, {500, 500});
  Step();
  Touch(0, TouchPhase::Moved, {540, 500});
  Step(0.1f);
  // −(40 × 0.1 × 5) degrees about the station's up axis.
  EXPECT_NEAR(std::fmod(station->transform()->eulerAngles().y - yaw + 720, 360), 360 - 20, 1e-2);
  Touch(0, TouchPhase::Ended, {540, 500});
  Step();
  EXPECT_FALSE(Turning()) << "a task is selected: the turntable stays stopped";
  EXPECT_EQ(selector->GetSelectTask(), markers[0]) << "a selection survives a turn";
}

TEST_F(SelectionTest, APinchZoomsWithinItsRangeAndNotOverTheInterface) {
  auto* cam = viewCam->transform();
  const Vector3 start = cam->position();
  EXPECT_THAT(controller->spaceStationViewCameraOriginWorldPos, Near3(start, 1e-4));
  controller->zoomSpeed = 1;
  controller->maxDistance = 50;
  // The arguments are each finger's distance from x = 500, so the gap between the fingers is twice
  // as large: 100 to 200 widens it from 200 to 400. The whole movement falls in one step of 0.1 s,
  // which is the time factor in the expected distances.
  auto pinch = [&](float from, float to) {
    Touch(0, TouchPhase::Began, {500 - from, 500});
    Touch(1, TouchPhase::Began, {500 + from, 500});
    Step();
    Touch(0, TouchPhase::Moved, {500 - to, 500});
    Touch(1, TouchPhase::Moved, {500 + to, 500});
    Step(0.1f);
    Touch(0, TouchPhase::Ended, {500 - to, 500});
    Touch(1, TouchPhase::Ended, {500 + to, 500});
    Step();
    Step();
  };
  pinch(100, 200);  // spreading by 200: forward by 200 × 1 × 0.1
  EXPECT_THAT(cam->position(), Near3(start + cam->forward() * 20, 1e-3));
  pinch(200, 100);  // closing: back again
  EXPECT_THAT(cam->position(), Near3(start, 1e-3));
  // The gap grows by 800, and 800 × 1 × 0.1 = 80. The camera does not advance to the limit but
  // stays where it was.
  pinch(100, 500);  // 80 would leave the range of 50: the step is dropped
  EXPECT_THAT(cam->position(), Near3(start, 1e-3));
  EXPECT_THAT(controller->lastPos, Near3(start, 1e-3));

  UI::Stage::SetTouchOnUI(true);
  pinch(100, 200);
  EXPECT_THAT(cam->position(), Near3(start, 1e-3)) << "not over an interface element";
  UI::Stage::SetTouchOnUI(false);
  Input::SetTouchSupported(false);
  pinch(100, 200);
  EXPECT_THAT(cam->position(), Near3(start, 1e-3)) << "not without a touch screen";
  Input::SetTouchSupported(true);
}

TEST_F(SelectionTest, TheSelectorAndControllerRestWhileDisabled) {
  AnswerSelect(true);
  // The callback stays registered while the selector is disabled, so enabling it is enough for the
  // next tap to select.
  selector->set_enabled(false);
  Tap(At(2));
  EXPECT_TRUE(asked.empty());
  selector->set_enabled(true);
  Tap(At(2));
  EXPECT_EQ(selector->GetSelectTask(), markers[1]);
}

TEST_F(SelectionTest, PreparingASceneMarksEveryActiveMeshOfTheStation) {
  auto withMesh = [](GameObject* go, bool mesh) {
    auto* filter = go->AddComponent<MeshFilter>();
    if (mesh) filter->set_sharedMesh(std::make_shared<Mesh>());
    return go;
  };
  // Only hull meets every condition. The others miss one each: empty has no mesh, asleep has one
  // but is inactive, and outside has one and is active but does not belong to the station.
  auto* hull = withMesh(Record(1, 0)->objectTransform->gameObject(), true);
  auto* empty = withMesh(Record(2, 0)->objectTransform->gameObject(), false);
  auto* asleep = withMesh(Record(3, 0)->objectTransform->gameObject(), true);
  asleep->SetActive(false);
  auto* outside = withMesh(GameObject::Create("elsewhere"), true);
  selector->AddComponentToPieces();
  EXPECT_NE(hull->GetComponent<StationPiece>(), nullptr);
  EXPECT_EQ(empty->GetComponent<StationPiece>(), nullptr) << "a mesh holder without a mesh";
  EXPECT_EQ(asleep->GetComponent<StationPiece>(), nullptr) << "inactive objects are passed over";
  EXPECT_EQ(outside->GetComponent<StationPiece>(), nullptr);
}

}  // namespace
