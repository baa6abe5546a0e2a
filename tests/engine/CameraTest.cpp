/*
 * Checks how a camera maps between world, viewport and screen, in perspective and orthographic
 * view, and which camera counts as the main one. The expected numbers follow from the fixture's
 * screen of 200 by 100 and its 90 degree view: half the view's height equals the distance, and
 * half its width is twice that.
 */
#include "engine/render/Camera.h"

#include "SceneFixture.h"
#include "engine/app/Screen.h"

using namespace Engine;

namespace {
class CameraTest : public EngineTest::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    Screen::SetResolution(200, 100, true);
    camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    camera->set_fieldOfView(90);
  }
  Camera* camera = nullptr;
};

void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3) << a << " vs " << b;
  EXPECT_NEAR(a.y, b.y, 1e-3) << a << " vs " << b;
  EXPECT_NEAR(a.z, b.z, 1e-3) << a << " vs " << b;
}
}  // namespace

TEST_F(CameraTest, WorldToScreenMapsTheViewOntoThePixels) {
  EXPECT_FLOAT_EQ(camera->aspect(), 2);
  // At distance 10 with a 90° view the picture is 20 high and 40 wide.
  ExpectNear(camera->WorldToScreenPoint(Vector3(0, 0, 10)), Vector3(100, 50, 10));
  // At distance 10 the half sizes are 20 and 10, so this is the top right corner. Screen z carries
  // the distance, which the way back needs.
  ExpectNear(camera->WorldToScreenPoint(Vector3(20, 10, 10)), Vector3(200, 100, 10));
  ExpectNear(camera->WorldToScreenPoint(Vector3(-20, -10, 10)), Vector3(0, 0, 10));
  // 10 of 40 units right of the centre: 0.5 + 10 / 40 = 0.75.
  ExpectNear(camera->WorldToViewportPoint(Vector3(10, 0, 10)), Vector3(0.75f, 0.5f, 10));
  EXPECT_LT(camera->WorldToScreenPoint(Vector3(0, 0, -5)).z, 0);  // behind the camera
}

TEST_F(CameraTest, ScreenToWorldUndoesWorldToScreenFromAnyPose) {
  camera->transform()->set_position(Vector3(3, 4, -2));
  camera->transform()->set_rotation(Quaternion::Euler(30, 45, 0));
  camera->transform()->set_localScale(Vector3(3, 3, 3));  // the view ignores scale
  for (Vector3 world : {Vector3(0, 0, 0), Vector3(5, -1, 7), Vector3(-2, 3, 4)}) {
    Vector3 screen = camera->WorldToScreenPoint(world);
    ExpectNear(camera->ScreenToWorldPoint(screen), world);
  }
  // The moved and turned pose stays, so the orthographic mapping is tested under it too.
  camera->set_orthographic(true);
  camera->set_orthographicSize(5);
  Vector3 screen = camera->WorldToScreenPoint(Vector3(1, 2, 3));
  ExpectNear(camera->ScreenToWorldPoint(screen), Vector3(1, 2, 3));
}

TEST_F(CameraTest, RaysStartOnTheNearPlaneAndPassThroughThePoint) {
  Ray centre = camera->ScreenPointToRay(Vector2(100, 50));
  ExpectNear(centre.origin, Vector3(0, 0, 0.3f));
  ExpectNear(centre.direction, Vector3::forward);
  Ray corner = camera->ScreenPointToRay(Vector3(200, 100, 0));
  // The ray starts at depth 0.3. Dividing by direction.z makes each unit one of depth, so 9.7 of
  // them reach depth 10, where the corner is known to be (20, 10).
  ExpectNear(corner.GetPoint(0) + corner.direction * (10 - 0.3f) / corner.direction.z, Vector3(20, 10, 10));

  camera->set_orthographic(true);
  camera->set_orthographicSize(5);
  Ray ortho = camera->ScreenPointToRay(Vector3(200, 100, 0));
  // Size 5 is half the height, and the aspect of 2 makes half the width 10.
  ExpectNear(ortho.origin, Vector3(10, 5, 0.3f));
  ExpectNear(ortho.direction, Vector3::forward);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  // A camera exists already, but it has no tag yet.
  EXPECT_EQ(Camera::main(), nullptr);
  auto* other = GameObject::Create("Other")->AddComponent<Camera>();
  other->gameObject()->set_tag("MainCamera");
  // Tagged after the other one and still chosen, so the order of tagging does not decide.
  camera->gameObject()->set_tag("MainCamera");
  EXPECT_EQ(Camera::main(), camera);
  camera->set_enabled(false);
  EXPECT_EQ(Camera::main(), other);
  // In two's complement -1 has every bit set, so by default no layer is masked out.
  EXPECT_EQ(camera->cullingMask(), -1);
}
