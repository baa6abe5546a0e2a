// Station records, task markers and framing: the records' defaults, the marker's colour forms,
// the bounds of a station and the placing of the framing camera.
#include "StationFixture.h"
#include "engine/math/Mathf.h"
#include "station/StationMessages.h"

using namespace Engine;
using namespace StationTest;

namespace {

// Checks the records' default values, the reading of marker colours, the measuring of bounds, the
// placing of the framing camera, and the way from objects to scene paths and back. The framing
// tests call ObjectFillScreen directly on the view camera, except the one that activates a whole
// station and lets the component frame by itself. Order counts within a test: a later framing call
// may reuse the bounds that an earlier one stored.
class RecordsTest : public StationFixture {};

TEST_F(RecordsTest, RecordsStartWithTheirDefaults) {
  const PieceMoveInfo p;
  EXPECT_FLOAT_EQ(p.moveDistance, 0);
  EXPECT_FLOAT_EQ(p.pieceMoveTime, 2);
  EXPECT_EQ(p.direction, MoveDirection::x);
  EXPECT_FLOAT_EQ(p.pieceCaptureDistance, 500);
  EXPECT_EQ(p.combineDirection, CombineDirection::right);
  EXPECT_FLOAT_EQ(p.pieceCompleteWaitTime, 1);
  EXPECT_FLOAT_EQ(p.cameraTransitionDuration, 0.5f);
  EXPECT_FLOAT_EQ(p.stationViewStayDuration, 0.5f);
  EXPECT_EQ(p.carSlowStart, 2);
  EXPECT_EQ(p.carSlowEnd, 5);
  EXPECT_FLOAT_EQ(p.slowSpeed, 0.33f);
  EXPECT_FALSE(p.originWorldPos || p.originLocalPos || p.pieceRotationInfos || p.points || p.bezierPoints ||
               p.fillScreenData || p.pointsParentPath);
  const PieceRotationInfo r;
  EXPECT_FLOAT_EQ(r.pieceStartRotateTime, 1);
  EXPECT_FLOAT_EQ(r.pieceRotateSpeed, 0);
  const FillScreenData f;
  EXPECT_FLOAT_EQ(f.margin, 1);
  EXPECT_FLOAT_EQ(f.xoffset + f.yoffset + f.zoffset, 0);
  MoveTask a, b;
  a.taskId = b.taskId = 7;
  EXPECT_EQ(a.GetHashCode(), b.GetHashCode()) << "the hash is the id's";
  EXPECT_EQ(static_cast<int>(MoveDirection::minusZ), 5);
  EXPECT_EQ(static_cast<int>(CombineDirection::left), 1);
  EXPECT_EQ(static_cast<int>(PieceColor::Brown), 5);
}

TEST_F(RecordsTest, TheMarkerTakesAColourByNameNumberOrValue) {
  auto* marker = GameObject::Create("Space_Station_3")->AddComponent<StationTask>();
  // Case and surrounding spaces do not matter, a digit is taken as the enumerator's number, and
  // text that names no colour, including empty and null, becomes Grey.
  const std::pair<std::optional<std::string>, PieceColor> texts[] = {
      {"green", PieceColor::Green}, {"RED", PieceColor::Red},   {"Yellow", PieceColor::Yellow},
      {"3", PieceColor::Green},     {"purple", PieceColor::Grey}, {"", PieceColor::Grey},
      {" Black ", PieceColor::Black}, {std::nullopt, PieceColor::Grey},
  };
  for (auto& [text, colour] : texts) {
    // Brown is the expected answer to none of the texts, so a call that left the colour untouched
    // would fail, even for those that fall back to Grey.
    marker->color = PieceColor::Brown;
    marker->SetColor(text);
    EXPECT_EQ(marker->GetColor(), colour) << text.value_or("null");
  }
  marker->SetColor(PieceColor::Yellow);
  EXPECT_EQ(marker->color, PieceColor::Yellow);
  EXPECT_EQ(marker->GetColor(), PieceColor::Yellow);
}

TEST_F(RecordsTest, BoundsGrowOverActiveRenderersOnly) {
  auto* root = GameObject::Create("root");
  root->transform()->set_position({5, 6, 7});
  EXPECT_EQ(ObjectFillScreen::GetMaxBounds(root), Bounds(Vector3(5, 6, 7), Vector3::zero)) << "no renderer: a point";

  auto* a = GameObject::Create("a");
  a->transform()->SetParent(root->transform(), false);
  a->AddComponent<MeshRenderer>()->set_localBounds(Bounds(Vector3::zero, Vector3(2, 2, 2)));
  auto* b = GameObject::Create("b");
  b->transform()->SetParent(root->transform(), false);
  b->transform()->set_localPosition({10, 0, 0});
  b->AddComponent<MeshRenderer>()->set_localBounds(Bounds(Vector3::zero, Vector3(2, 4, 2)));
  auto* hidden = GameObject::Create("hidden");
  hidden->transform()->SetParent(root->transform(), false);
  hidden->transform()->set_localPosition({-100, 0, 0});
  hidden->AddComponent<MeshRenderer>();
  hidden->SetActive(false);

  // In world space a spans (4, 5, 6) to (6, 7, 8) and b spans (14, 4, 6) to (16, 8, 8). The union
  // takes its lower x from a and its lower y from b.
  const Bounds bounds = ObjectFillScreen::GetMaxBounds(root);
  EXPECT_THAT(bounds.min(), Near3(Vector3(4, 4, 6), 1e-4)) << "the inactive renderer is left out";
  EXPECT_THAT(bounds.max(), Near3(Vector3(16, 8, 8), 1e-4));
}

TEST_F(RecordsTest, FramingStandsBackSoTheBoundsFillTheView) {
  MakeCameras();
  viewCam->lens.fieldOfView = 60;
  viewCam->transform()->set_rotation(Quaternion::identity);
  auto* target = GameObject::Create("target");
  target->AddComponent<MeshRenderer>()->set_localBounds(Bounds(Vector3(0, 0, 0), Vector3(6, 0, 8)));  // half-diagonal 5
  auto* framing = target->AddComponent<ObjectFillScreen>();
  framing->mainCamera = viewCam;

  // Distance is margin × half-diagonal / sin(half the field of view): half sizes 3, 0, 4 give 5,
  // and 1 × 5 / sin 30° = 10, straight back from the centre along the camera's forward axis.
  framing->MoveCameraToFillScreenWithObject(FillScreenData{}, Vector3::zero);
  EXPECT_THAT(viewCam->transform()->position(), Near3(Vector3(0, 0, -10), 1e-3)) << "margin 1, 60 degrees: twice e";
  ASSERT_TRUE(framing->_bounds);

  // The second value moves the camera along its up axis and the third along its right axis: x = 10
  // + 3, y = 20 + 1. The distance is 2 × 10 through the margin, plus the last value 4, plus 30
  // from the offset's z.
  const FillScreenData shifted{2, 1, 3, 4};
  framing->MoveCameraToFillScreenWithObject(shifted, Vector3(10, 20, 30));
  EXPECT_THAT(viewCam->transform()->position(), Near3(Vector3(13, 21, -(20 + 4 + 30)), 1e-3));
  EXPECT_FLOAT_EQ(framing->data.margin, 2) << "the framing values are kept";

  // Turned camera: the offsets follow its own axes; the rotation stays.
  viewCam->transform()->set_rotation(Quaternion::Euler(0, 90, 0));
  // With a yaw of 90 degrees forward is +X and right is -Z, so 10 back gives x = -10 and 1 to the
  // right gives z = -1.
  framing->MoveCameraToFillScreenWithObject(FillScreenData{}, Vector3(1, 0, 0));
  EXPECT_THAT(viewCam->transform()->position(), Near3(Vector3(-10, 0, -1), 1e-3));
  EXPECT_NEAR(Quaternion::Angle(viewCam->transform()->rotation(), Quaternion::Euler(0, 90, 0)), 0, 1e-3);

  // Cached bounds: the object's renderers are not measured again.
  target->transform()->set_position({100, 0, 0});
  viewCam->transform()->set_rotation(Quaternion::identity);
  // The last argument asks for the stored bounds, still centred on the origin; a fresh measure
  // would put the camera at x = 100.
  framing->MoveCameraToFillScreenWithObject(FillScreenData{}, Vector3::zero, true);
  EXPECT_THAT(viewCam->transform()->position(), Near3(Vector3(0, 0, -10), 1e-3));
}

TEST_F(RecordsTest, CachedFramingBeforeAnyMeasureOnlyLogs) {
  MakeCameras();
  viewCam->transform()->set_position({1, 2, 3});
  auto* target = GameObject::Create("target");
  target->transform()->set_position({0, 0, 50});
  auto* framing = target->AddComponent<ObjectFillScreen>();
  framing->mainCamera = viewCam;
  LogCapture log;
  // Nothing has filled _bounds yet, so the call has to return without moving the camera.
  framing->MoveCameraToFillScreenWithObject(FillScreenData{}, Vector3::zero, true);
  EXPECT_TRUE(log.Contains(LogType::Error, kBoundsNotSet));
  EXPECT_THAT(viewCam->transform()->position(), Near3(Vector3(1, 2, 3), 1e-5));

  // An object without renderers frames as a point: minus forward × (zoffset + offset z).
  framing->MoveCameraToFillScreenWithObject(FillScreenData{1, 2, 3, 4}, Vector3(1, 1, 1));
  // x = 0 + 3 + 1, y = 0 + 2 + 1, z = 50 - (4 + 1). The margin has no effect, because a point has
  // a half-diagonal of 0.
  EXPECT_THAT(viewCam->transform()->position(), Near3(Vector3(4, 3, 45), 1e-4));
}

TEST_F(RecordsTest, AFramingComponentMadeBesideAManagerFramesAtOnce) {
  MakeCameras();
  MakeStation();
  // Set while the station is still inactive, because the framing happens during the activation in
  // Build().
  manager->cameraGlobleOffset = Vector3(0, 0, 5);
  AddGroup(1, {"01"});
  AddFraming();
  Build();
  const Bounds b = ObjectFillScreen::GetMaxBounds(station);
  // The lens keeps its default here, so the 30 degrees rely on that default being a field of view
  // of 60. The global offset's z adds the 5.
  const float distance = b.extents.magnitude() / std::sin(30 * Mathf::Deg2Rad) + 5;
  EXPECT_THAT(viewCam->transform()->position(), Near3(b.center - Vector3::forward * distance, 1e-3));
  EXPECT_EQ(manager->_fillScreen.get(), fill);

  auto* lone = GameObject::Create("lone");
  lone->SetActive(false);
  auto* alone = lone->AddComponent<ObjectFillScreen>();
  lone->SetActive(true);
  EXPECT_FALSE(alone->_bounds) << "without a manager nothing is framed at creation";
}

TEST_F(RecordsTest, PathsNameObjectsFromTheSceneRoot) {
  auto* root = GameObject::Create("Station");
  auto* group = GameObject::Create("Space_Station_3");
  group->transform()->SetParent(root->transform(), false);
  auto* piece = GameObject::Create("07");
  piece->transform()->SetParent(group->transform(), false);
  EXPECT_EQ(PieceMoveInfo::GetPath(piece), "/Station/Space_Station_3/07");

  PieceMoveInfo info;
  info.objectTransform = piece->transform();
  info.pointsParent = group->transform();
  info.CreateTransformPath();
  EXPECT_EQ(info.transformPath, "/Station/Space_Station_3/07");
  EXPECT_EQ(info.pointsParentPath, "/Station/Space_Station_3");

  info.objectTransform = nullptr;
  info.pointsParent = nullptr;
  info.CreateTransform();
  EXPECT_EQ(info.objectTransform.get(), piece->transform());
  EXPECT_EQ(info.pointsParent.get(), group->transform());
  info.CreateTransformPath();
  EXPECT_EQ(info.transformPath, "/Station/Space_Station_3/07") << "paths stay when objects are gone";

  // objectTransform still points to the piece here, so the null below shows that a failed lookup
  // overwrites the old pointer.
  piece->SetActive(false);
  info.CreateTransform();
  EXPECT_EQ(info.objectTransform.get(), nullptr) << "only active objects are found";
  // The piece is made active again before the lookup, so only the missing /Station prefix can make
  // it fail.
  info.transformPath = "/Space_Station_3/07";
  piece->SetActive(true);
  info.CreateTransform();
  EXPECT_EQ(info.objectTransform.get(), nullptr) << "a path starts at a root";
}

}  // namespace
