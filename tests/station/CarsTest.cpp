// Car paths with their curved stretch and slow band, cars driving their loop, and the spins of
// sub-parts.
#include "StationFixture.h"

using namespace Engine;
using namespace StationTest;

namespace {

class CarsTest : public StationFixture {
 protected:
  // A path of markers below "Path" and `count` cars below "Cars", in a car group record.
  std::shared_ptr<PieceMoveInfo> CarRecord(const std::vector<Vector3>& markers, int count) {
    auto* path = GameObject::Create("Path");
    for (std::size_t i = 0; i < markers.size(); ++i) {
      auto* m = GameObject::Create("p" + std::to_string(i));
      m->transform()->SetParent(path->transform(), false);
      m->transform()->set_position(markers[i]);
    }
    auto* cars = GameObject::Create("Cars");
    for (int i = 0; i < count; ++i) {
      auto* car = GameObject::Create("car" + std::to_string(i));
      car->transform()->SetParent(cars->transform(), false);
    }
    auto info = std::make_shared<PieceMoveInfo>();
    info->objectTransform = cars->transform();
    info->pointsParent = path->transform();
    info->speed = 10;
    return info;
  }
  void Stations() {
    MakeCameras();
    MakeStation();
    Build();
    Step();
  }
  Transform* Car(const PieceMoveInfo& info, int i) { return info.objectTransform->GetChild(i); }
};

// Eight markers on a square-ish loop in the XZ plane.
const std::vector<Vector3> kLoop = {{0, 0, 0},    {100, 0, 0},  {200, 0, 0},  {300, 0, 0},
                                    {300, 0, 100}, {200, 0, 100}, {100, 0, 100}, {0, 0, 100}};

TEST_F(CarsTest, ThePathGetsTwoHandlesAndAHundredCurveSamples) {
  Stations();
  auto info = CarRecord(kLoop, 1);
  info->carSlowStart = 2;
  info->carSlowEnd = 3;
  manager->GeneratePoints(*info);
  manager->GenerateBezierPoints(*info);
  ASSERT_EQ(info->points->size(), 10u);
  EXPECT_THAT((*info->points)[2], Near3(Vector3(150, 0, 0), 1e-4)) << "H1: 50 on from marker 1 the way the path arrives";
  EXPECT_THAT((*info->points)[3], Near3(Vector3(150, 0, 0), 1e-4)) << "H2: 50 from marker 2 away from marker 3";
  ASSERT_EQ(info->bezierPoints->size(), 108u);
  const auto& path = *info->bezierPoints;
  EXPECT_THAT(path[1], Near3(kLoop[1], 1e-4));
  EXPECT_THAT(path[102], Near3(kLoop[2], 1e-4)) << "the curve runs from marker 1 to marker 2";
  EXPECT_THAT(path[2], Near3(SpaceStationManager::Bezier(kLoop[1], Vector3(150, 0, 0), Vector3(150, 0, 0), kLoop[2],
                                                         1.0f * (1.0f / 101)), 1e-4));
  EXPECT_THAT(path.back(), Near3(kLoop.back(), 1e-4));

  // The record's defaults: the second handle at marker 4, on the side away from marker 5.
  auto defaults = CarRecord(kLoop, 1);
  manager->GeneratePoints(*defaults);
  manager->GenerateBezierPoints(*defaults);
  EXPECT_THAT((*defaults->points)[3], Near3(Vector3(350, 0, 100), 1e-4));
  EXPECT_EQ(defaults->bezierPoints->size(), 108u);
  EXPECT_THAT((*defaults->bezierPoints)[102], Near3(kLoop[2], 1e-4)) << "the curve still ends at marker 2";
}

TEST_F(CarsTest, PathIndicesOutsideTheMarkersFailTheBuild) {
  Stations();
  for (auto [s, e] : {std::pair{1, 3}, std::pair{8, 3}, std::pair{2, 0}, std::pair{2, 8}}) {
    auto info = CarRecord(kLoop, 1);
    info->carSlowStart = s;
    info->carSlowEnd = e;
    EXPECT_THROW(manager->GeneratePoints(*info), std::out_of_range) << s << " " << e;
  }
  PieceMoveInfo dock;  // no path: nothing to build, nothing changes
  dock.points = std::vector<Vector3>{Vector3::one};
  manager->GeneratePoints(dock);
  manager->GenerateBezierPoints(dock);
  EXPECT_EQ(dock.points->size(), 1u);
  EXPECT_FALSE(dock.bezierPoints);
}

TEST_F(CarsTest, BezierSamplesLeaveOutTheEnds) {
  const auto samples = SpaceStationManager::BezierLerp({0, 0, 0}, {0, 3, 0}, {3, 3, 0}, {3, 0, 0}, 3);
  ASSERT_EQ(samples.size(), 3u);
  EXPECT_FLOAT_EQ(SpaceStationManager::Bezier(0, 3, 3, 0, 0.5f), 2.25f);
  EXPECT_THAT(samples[1], Near3(Vector3(1.5f, 2.25f, 0), 1e-5)) << "t = 2/4";
  EXPECT_FLOAT_EQ(SpaceStationManager::Bezier(1, 2, 3, 4, 0), 1);
  EXPECT_FLOAT_EQ(SpaceStationManager::Bezier(1, 2, 3, 4, 1), 4);
}

TEST_F(CarsTest, CarsQueueBehindTheFirstPointAndDriveTheLoopForEver) {
  Stations();
  auto info = CarRecord(kLoop, 3);
  info->carDistance = 10;
  info->carSlowStart = 2;
  info->carSlowEnd = 3;
  info->slowSpeed = 1;  // no slow band here
  manager->GeneratePoints(*info);
  manager->GenerateBezierPoints(*info);
  manager->PlayCarMoveAnimation(info, 1, false).Forget();
  EXPECT_THAT(Car(*info, 0)->position(), Near3(Vector3(0, 0, 0), 1e-4));
  EXPECT_THAT(Car(*info, 1)->position(), Near3(Vector3(-10, 0, 0), 1e-4)) << "behind, against the way of travel";
  EXPECT_THAT(Car(*info, 2)->position(), Near3(Vector3(-20, 0, 0), 1e-4));
  EXPECT_TRUE(info->objectTransform->gameObject()->activeSelf());

  Run(5);  // 50 units at 10 per second
  EXPECT_NEAR(Car(*info, 0)->position().x, 50, 1.5);
  EXPECT_NEAR(Car(*info, 0)->position().z, 0, 1e-3);
  const float yaw = Car(*info, 0)->eulerAngles().y;
  EXPECT_NEAR(std::fmod(yaw + 360, 360), 90, 1e-2) << "facing the point it drives to (+X)";

  // Round the whole loop and back on the first segment.
  float length = 0;
  const auto& path = *info->bezierPoints;
  for (std::size_t i = 0; i < path.size(); ++i) length += Vector3::Distance(path[i], path[(i + 1) % path.size()]);
  bool sawLastToFirst = false;
  for (int f = 0; f < static_cast<int>(length / 10 / 0.1f) + 200; ++f) {
    Step();
    const Vector3 p = Car(*info, 0)->position();
    if (p.x < 1 && p.z > 1 && p.z < 99) sawLastToFirst = true;  // on the way from (0,0,100) to the start
  }
  EXPECT_TRUE(sawLastToFirst) << "after the last point the car drives straight to the first";
  EXPECT_LT(Car(*info, 0)->position().z, 100.5f);
  EXPECT_GT(Tweens::TweensById(Tween::Id{manager->TweenId()}).size(), 0u);
}

TEST_F(CarsTest, SegmentsInTheSlowBandTakeLonger) {
  Stations();
  auto info = CarRecord({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}, {40, 0, 0}}, 1);
  info->carSlowStart = 2;
  info->carSlowEnd = 3;
  info->slowSpeed = 0.25f;
  manager->GeneratePoints(*info);
  manager->GenerateBezierPoints(*info);
  const auto path = std::make_shared<const std::vector<Vector3>>(*info->bezierPoints);
  auto* car = Car(*info, 0);
  car->set_position((*path)[1]);
  // Index 2 is the first curve sample: in the band, four times as long per unit.
  auto slow = manager->MoveCar(car, info, path, 2, false, 0);
  ASSERT_TRUE(slow);
  const float slowPerUnit = slow->Duration() / Vector3::Distance((*path)[1], (*path)[2]);
  EXPECT_NEAR(slowPerUnit, 4.0f / 10, 1e-3);
  // The band ends at e + 99 (the last index before marker e... plus one).
  const int upper = info->carSlowEnd + (static_cast<int>(path->size()) - static_cast<int>(info->points->size())) + 1;
  EXPECT_EQ(upper, 102);
  auto atUpper = manager->MoveCar(GameObject::Create("u")->transform(), info, path, upper, false, 0);
  auto beyond = manager->MoveCar(GameObject::Create("b")->transform(), info, path, upper + 1, false, 0);
  const float d = Vector3::Distance(Vector3::zero, (*path)[upper]);
  const float d2 = Vector3::Distance(Vector3::zero, (*path)[upper + 1]);
  EXPECT_NEAR(atUpper->Duration(), d * 4 / 10, 1e-3);
  EXPECT_NEAR(beyond->Duration(), d2 / 10, 1e-3);
  EXPECT_EQ(manager->MoveCar(nullptr, info, path, 1, false, 0), nullptr) << "no car, no tween";
}

TEST_F(CarsTest, StartingACarGroupAgainNeverLetsTwoChainsDriveOneCar) {
  Stations();
  auto info = CarRecord({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {20, 0, 10}, {0, 0, 10}}, 1);
  info->speed = 10;  // the curve's samples are a frame or so apart: the chain spends much time in its turns
  info->slowSpeed = 1;
  info->carSlowEnd = 3;
  manager->GeneratePoints(*info);
  manager->GenerateBezierPoints(*info);
  manager->PlayCarMoveAnimation(info, 1, false).Forget();
  auto* car = Car(*info, 0);
  for (int round = 0; round < 20; ++round) {
    Step(0.05f);
    // As a docking pass does (tagged tweens killed first, a car may be in its turn), or as a
    // second Init does (nothing killed).
    if (round % 2) Tweens::Kill(Tween::Id{manager->TweenId()});
    manager->PlayCarMoveAnimation(info, 1, false).Forget();
    for (int f = 0; f < 4; ++f) {
      Step(0.05f);
      EXPECT_LE(Tweens::TweensByTarget(car).size(), 1u) << "round " << round << " frame " << f;
    }
  }
  const Vector3 before = car->position();
  Step(0.05f, 10);
  EXPECT_GT(Vector3::Distance(before, car->position()), 1) << "the last chain still drives";
}

TEST_F(CarsTest, ASubPartSpeedsUpToItsSpinAndKeepsIt) {
  Stations();
  auto* part = GameObject::Create("fan")->transform();
  auto* still = GameObject::Create("still")->transform();
  auto spin = [](Transform* t, float speed) {
    PieceRotationInfo r;
    r.piece = t;
    r.pieceRotateSpeed = speed;
    return r;
  };
  PieceMoveInfo info;
  info.pieceRotationInfos = std::vector<PieceRotationInfo>{spin(part, 90), spin(still, 0), spin(nullptr, 30)};
  manager->RotatePieces(info);
  Run(1);
  const float after1 = part->localEulerAngles().y;
  // The ramp eases out (the default ease): 90 × Σ(2t − t²) × 0.1 over the ten frames.
  EXPECT_NEAR(after1, 64.35f, 0.5f);
  Step();  // the endless spin starts from the ramp's end
  Run(2);
  EXPECT_NEAR(std::fmod(part->localEulerAngles().y - after1 + 720, 360), std::fmod(2.1f * 90, 360), 2)
      << "90 degrees per second after the ramp";
  EXPECT_NEAR(still->localEulerAngles().y, 0, 1e-4) << "speed 0 does not spin";
  EXPECT_EQ(Tweens::TweensByTarget(part).size(), 1u);

  // Spinning again replaces the endless spin, not adds to it.
  manager->RotatePieces(info);
  EXPECT_EQ(Tweens::TweensByTarget(part).size(), 0u);
  Run(2);
  EXPECT_EQ(Tweens::TweensByTarget(part).size(), 1u);
}

}  // namespace
