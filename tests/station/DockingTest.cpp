// One piece's docking: the start position, the turn of the station toward the camera, the
// flight home with the capture camera following it, and captures that overlap.
#include "StationFixture.h"
#include "engine/math/Mathf.h"
#include "station/StationMessages.h"

using namespace Engine;
using namespace StationTest;

namespace {

// Runs the manager's docking calls one at a time on two tasks with one piece each, after SetUp has
// stepped the first frame in which the manager wires itself to the scene. Flight tests put the
// piece at its start position, start the returned task without waiting for it, and read the scene
// between calls to Run. Timings, distances and sides are set on the piece's record before the call
// that uses them. The turntable may be moving meanwhile, so slots are compared in the station's or
// group's own frame.
class DockingTest : public StationFixture {
 protected:
  void SetUp() override {
    StationFixture::SetUp();
    MakeCameras();
    MakeStation();
    AddGroup(1, {"01"});
    AddGroup(2, {"01"});
    AddFraming();
    TasksFromGroups();
    Build();
    Step();
  }
  Transform* Piece(int task) { return Record(task, 0)->objectTransform.get(); }
};

TEST_F(DockingTest, DirectionsFollowTheStationsAxes) {
  station->transform()->set_rotation(Quaternion::Euler(0, 90, 0));  // right = -Z, forward = +X
  PieceMoveInfo info;
  // The result points from the slot to the start, so it is opposite to the named way of travel: x
  // gives minus right, here +Z, and minusY gives up, so that the piece falls into place. A value
  // outside the enum gives zero.
  const std::pair<MoveDirection, Vector3> table[] = {
      {MoveDirection::x, {0, 0, 1}},       {MoveDirection::z, {-1, 0, 0}},    {MoveDirection::y, {0, -1, 0}},
      {MoveDirection::minusX, {0, 0, -1}}, {MoveDirection::minusY, {0, 1, 0}}, {MoveDirection::minusZ, {1, 0, 0}},
      {static_cast<MoveDirection>(9), {0, 0, 0}},
  };
  for (auto [direction, expected] : table) {
    info.direction = direction;
    EXPECT_THAT(manager->GetDirection(info), Near3(expected, 1e-5)) << static_cast<int>(direction);
  }
}

TEST_F(DockingTest, APieceWaitsHiddenAtItsStartPositionAndKeepsItsFirstOrigin) {
  // At 40 degrees the piece stands near (7.66, 0, -6.43) in the world, so the expected (10, 0, 0)
  // comes out only if the origin is read with the station's turn taken away first.
  station->transform()->set_rotation(Quaternion::Euler(0, 40, 0));
  auto info = Record(1, 0);
  const Vector3 home = Piece(1)->position();
  manager->PieceMoveToStartPosition(*info);
  ASSERT_TRUE(info->originWorldPos);
  // The origin is taken with the station at identity: piece 1 sits at (10, 0, 0) then.
  EXPECT_THAT(*info->originWorldPos, Near3(Vector3(10, 0, 0), 1e-4));
  EXPECT_THAT(info->center, Near3(Vector3(10, 0, 0), 1e-4));
  EXPECT_FALSE(Piece(1)->gameObject()->activeSelf());
  EXPECT_NEAR(Quaternion::Angle(station->transform()->rotation(), Quaternion::Euler(0, 40, 0)), 0, 1e-3)
      << "the station's turn is given back";
  EXPECT_TRUE(manager->stationRotateTween && manager->stationRotateTween->IsPlaying()) << "the turntable goes on";
  // minusY 250: 250 above its place (in the station's frame), falling into it.
  station->transform()->set_rotation(Quaternion::identity);
  EXPECT_THAT(Piece(1)->position(), Near3(Vector3(10, 250, 0), 1e-3));
  (void)home;

  // Reading the origin afresh would now give a start at (99, 349, 99). The stored origin lets a
  // piece start again from anywhere, even from the middle of a flight.
  Piece(1)->set_position({99, 99, 99});
  manager->PieceMoveToStartPosition(*info);
  EXPECT_THAT(*info->originWorldPos, Near3(Vector3(10, 0, 0), 1e-4)) << "the first origin is kept";
  EXPECT_THAT(Piece(1)->position(), Near3(Vector3(10, 250, 0), 1e-3));

  // False means that a docking pass is running, and the call must then leave the piece where that
  // pass has it.
  manager->isAnimationEnd = false;
  LogCapture log;
  Piece(1)->set_position({1, 2, 3});
  manager->PieceMoveToStartPosition(*info);
  EXPECT_TRUE(log.Contains(LogType::Log, kStillPlaying));
  EXPECT_THAT(Piece(1)->position(), Near3(Vector3(1, 2, 3), 1e-5)) << "nothing else happens";
}

TEST_F(DockingTest, TheStationTurnsThePieceRoundToTheCameraAndAQuarterMore) {
  // The camera looks along +Z from (0, 0, -100); piece 1 is at +X of the station.
  auto right = Record(1, 0);
  manager->PieceMoveToStartPosition(*right);
  // With the camera at yaw 180 from the station, the +X side faces it at yaw 90. Less 2 × 30 for
  // the flight and 90 more, the station starts at -60, that is 300. After two seconds it stands at
  // 0, with the piece a quarter turn from the camera.
  right->pieceMoveTime = 2;
  manager->stationRotateSpeed = 30;
  manager->SpaceStationRotationGoBack(*right);
  const float rightYaw = station->transform()->eulerAngles().y;
  // The yaw that turns the piece's side (+X, yaw 90) toward the camera, less 2 × 30 + 90.
  const Vector3 v = viewCam->transform()->position() - station->transform()->position();
  const float toCamera = std::atan2(v.x, v.z) * Mathf::Rad2Deg - 90;
  // fmod keeps the sign of its argument, so 720 is added to bring negative yaws into 0 to 360
  // before comparing.
  EXPECT_NEAR(std::fmod(rightYaw + 720, 360), std::fmod(toCamera - 150 + 720, 360), 1e-2);

  auto left = Record(1, 0);
  left->combineDirection = CombineDirection::left;
  // The station is already turned by the first call. A difference of exactly 180 shows that the
  // yaw is set outright and not added to the present one.
  manager->SpaceStationRotationGoBack(*left);
  const float leftYaw = station->transform()->eulerAngles().y;
  EXPECT_NEAR(std::fmod(leftYaw - rightYaw + 720, 360), 180, 1e-2) << "left stands 180 degrees from right";
  EXPECT_TRUE(manager->stationRotateTween->IsPlaying());

  // A piece at the station's own position: no turn, the turntable restarted all the same.
  PieceMoveInfo centre;
  // Half a unit sideways still counts as the station's own position, so the check has a tolerance
  // and is not an exact comparison with zero.
  centre.center = station->transform()->position() + Vector3(0.5f, 0.5f, 0);
  station->transform()->set_eulerAngles({0, 33, 0});
  // Stopped first, so that a turntable playing afterwards can only have been started by the call
  // under test.
  manager->StopRotation();
  manager->SpaceStationRotationGoBack(centre);
  EXPECT_NEAR(station->transform()->eulerAngles().y, 33, 1e-3);
  EXPECT_TRUE(manager->stationRotateTween->IsActive() && manager->stationRotateTween->IsPlaying());
}

TEST_F(DockingTest, TheCaptureCameraFollowsTheFlyingPieceAndTheViewBlendsBack) {
  auto info = Record(1, 0);
  info->pieceCaptureDistance = 40;
  info->cameraTransitionDuration = 0.5f;
  manager->PieceMoveToStartPosition(*info);
  auto docking = manager->PlayPieceMoveAnimation(info, 1);
  EXPECT_TRUE(Piece(1)->gameObject()->activeSelf());
  Step();
  EXPECT_TRUE(captureCam->gameObject()->activeSelf()) << "the capture starts with the move";
  EXPECT_EQ(brain->ActiveVirtualCamera(), captureCam);
  EXPECT_FALSE(brain->IsBlending()) << "the capture camera cuts in";
  auto* target = Piece(1)->Find("Center");
  ASSERT_NE(target, nullptr);
  Run(1);
  EXPECT_THAT(captureCam->transform()->position(),
              Near3(target->position() - captureCam->transform()->forward() * 40, 1e-3))
      << "it stays behind the target as the piece flies";
  EXPECT_NEAR(Quaternion::Angle(captureCam->transform()->rotation(), viewCam->transform()->rotation()), 0, 1e-3);
  EXPECT_THAT(brain->transform()->position(), Near3(captureCam->transform()->position(), 1e-3));

  Run(1);  // 2 s: home
  // The turntable has carried the group round during the flight, so the slot's world position has
  // to be worked out through the group.
  const Transform* group = Piece(1)->parent();
  EXPECT_THAT(Piece(1)->position(), Near3(group->TransformPoint(Vector3(10, 0, 0)), 1e-3)) << "on its slot";
  Run(1);  // 3 s: the hold is over
  Step();
  EXPECT_FALSE(captureCam->gameObject()->activeSelf());
  // The first frame sets this time to 0, which made the capture camera cut in. The record's own
  // time must be in place when the capture camera goes off, or the way back would cut too.
  EXPECT_FLOAT_EQ(brain->defaultBlendTime(), 0.5f);
  EXPECT_TRUE(brain->IsBlending()) << "back to the station view over the transition time";
  EXPECT_EQ(brain->ActiveVirtualCamera(), viewCam);
  EXPECT_FALSE(manager->onUpdate);
  EXPECT_FALSE(docking.IsCompleted());
  Run(1);
  EXPECT_TRUE(docking.IsCompleted()) << "4 s: flight, hold, blend and stay";
}

TEST_F(DockingTest, ADockedPieceLandsOnItsSlotWhateverTheTurntablesAngle) {
  auto info = Record(2, 0);
  const Vector3 slot = Piece(2)->localPosition();
  // At 45 degrees a second the station turns about 90 degrees in a two-second flight, so a world
  // target fixed at take-off would be missed by a quarter turn.
  manager->stationRotateSpeed = 45;
  manager->PieceMoveToStartPosition(*info);
  auto docking = manager->PlayPieceMoveAnimation(info, 2);
  Run(4.5f);
  ASSERT_TRUE(docking.IsCompleted());
  EXPECT_THAT(Piece(2)->localPosition(), Near3(slot, 1e-3)) << "home in the station's own frame";
  // Guards the check above: on a station that stood still, a flight to a fixed world point would
  // pass as well.
  EXPECT_GT(std::fabs(station->transform()->eulerAngles().y), 1) << "the station did turn meanwhile";

  Piece(2)->set_localPosition({0, 0, 0});
  MoveTask task;
  task.PieceMoveInfos = std::vector<std::shared_ptr<PieceMoveInfo>>{info};
  manager->PiecePositionReset(task);
  EXPECT_THAT(Piece(2)->localPosition(), Near3(slot, 1e-3)) << "a reset puts it there too";
}

TEST_F(DockingTest, AnOlderCaptureNeverEndsTheNewerOne) {
  auto first = Record(1, 0);
  auto second = Record(2, 0);
  first->pieceMoveTime = 1;
  first->pieceCompleteWaitTime = 0;  // ends at 1 s
  second->pieceMoveTime = 2;
  second->pieceCompleteWaitTime = 0;  // started 0.5 s later, ends at 2.5 s
  manager->StartCapturePiece(first).Forget();
  Run(0.5f);
  manager->StartCapturePiece(second).Forget();
  auto* target = Piece(2)->Find("Center");
  ASSERT_NE(target, nullptr);
  // Now at 1.5 s: the first capture ended at 1 s and has to notice that the camera and the follow
  // step belong to a newer one.
  Run(1);  // the first capture's wait is over
  EXPECT_TRUE(captureCam->gameObject()->activeSelf()) << "the second capture keeps the camera";
  ASSERT_TRUE(manager->onUpdate) << "and its follow step";
  // Only captures run here, no flights, so moving the target by hand shows whose target the camera
  // follows.
  target->set_position({7, 8, 9});
  Step();
  EXPECT_THAT(captureCam->transform()->position(),
              Near3(Vector3(7, 8, 9) - captureCam->transform()->forward() * second->pieceCaptureDistance, 1e-3));
  Run(1.1f);
  EXPECT_FALSE(captureCam->gameObject()->activeSelf()) << "the second one ends it";
  EXPECT_FALSE(manager->onUpdate);
}

TEST_F(DockingTest, APieceRecordWithoutAPieceCompletesAtOnce) {
  auto empty = std::make_shared<PieceMoveInfo>();
  auto docking = manager->PlayPieceMoveAnimation(empty, 1);
  // Completing at once keeps a caller that waits for each record in turn from hanging on an empty
  // one.
  EXPECT_TRUE(docking.IsCompleted());
  EXPECT_FALSE(captureCam->gameObject()->activeSelf());
}

}  // namespace
