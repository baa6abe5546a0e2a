// Virtual cameras and the brain: which camera is live, cuts and blends, the solo camera, the
// place of the brain in the frame, and the lens handed to the real camera.
#include <gmock/gmock.h>

#include "SceneFixture.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneDescription.h"
#include "engine/vcam/CameraBrain.h"

using namespace Engine;
using namespace EngineTest;

namespace {

// The brain and the real camera share one game object: the brain moves that object's transform and
// hands the chosen lens to the camera beside it. The tests add virtual cameras around them and
// read the outcome after a step.
class VirtualCameraTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    auto* go = GameObject::Create("Main Camera");
    camera = go->AddComponent<Camera>();
    brain = go->AddComponent<CameraBrain>();
  }
  // A new camera takes part as soon as it is made, so the order of Make calls is also the order
  // that settles equal priorities. The lens is set afterwards and is picked up at the next step.
  VirtualCamera* Make(const std::string& name, Vector3 position, int priority = VirtualCamera::kDefaultPriority,
                      float fov = 60) {
    auto* go = GameObject::Create(name);
    go->transform()->set_position(position);
    auto* vc = go->AddComponent<VirtualCamera>();
    vc->priority = priority;
    vc->lens.fieldOfView = fov;
    return vc;
  }
  Camera* camera = nullptr;
  CameraBrain* brain = nullptr;
};

// Moves its virtual camera in the late-frame step, as a follow step does.
class LateMover : public Cloneable<LateMover, Behaviour> {
 public:
  Vector3 to;

 protected:
  // Writes the position anew in each late update, so a test changes the target through "to" and
  // sees the effect in the next step.
  void LateUpdate() override { transform()->set_position(to); }
};

TEST_F(VirtualCameraTest, TheSoloCameraWinsThenTheHighestPriorityThenTheOneEnabledLast) {
  EXPECT_EQ(CameraBrain::Choose(), nullptr) << "no camera takes part";
  EXPECT_FLOAT_EQ(brain->defaultBlendTime(), CameraBrain::kDefaultBlendTime);
  auto* low = Make("low", {0, 0, 0}, 5);
  auto* high = Make("high", {1, 0, 0}, 20);
  auto* same = Make("same", {2, 0, 0}, 20);
  EXPECT_EQ(CameraBrain::Choose(), same) << "equal priority: the one enabled last";
  high->set_enabled(false);
  high->set_enabled(true);
  EXPECT_EQ(CameraBrain::Choose(), high) << "enabled again: now the later one";
  // Deactivating the game object takes the camera out just as disabling the component does.
  high->gameObject()->SetActive(false);
  EXPECT_EQ(CameraBrain::Choose(), same);
  same->set_enabled(false);
  EXPECT_EQ(CameraBrain::Choose(), low);

  // High is still inactive here, so the choice falls back to priority, where low is the only
  // camera left.
  CameraBrain::SetSoloCamera(high);
  EXPECT_EQ(CameraBrain::Choose(), low) << "a solo camera that does not take part is passed over";
  high->gameObject()->SetActive(true);
  CameraBrain::SetSoloCamera(low);
  EXPECT_EQ(CameraBrain::Choose(), low) << "solo beats a higher priority";
  EXPECT_EQ(CameraBrain::SoloCamera(), low);
  CameraBrain::SetSoloCamera(nullptr);
  EXPECT_EQ(CameraBrain::Choose(), high);
  CameraBrain::SetSoloCamera(high);
  // The solo setting is not cleared by hand, which shows that a destroyed camera does not leave a
  // dangling choice.
  Object::DestroyImmediate(high->gameObject());
  EXPECT_EQ(CameraBrain::SoloCamera(), nullptr) << "a destroyed solo camera reads as none";
  EXPECT_EQ(CameraBrain::Choose(), low);
}

TEST_F(VirtualCameraTest, ACutTakesTheNewViewAtOnceAndABlendEasesInAndOut) {
  auto* station = Make("station", {0, 0, -10}, 10, 40);
  brain->set_defaultBlendTime(0);
  Step(0.1f);
  EXPECT_EQ(brain->ActiveVirtualCamera(), station);
  EXPECT_THAT(brain->transform()->position(), Near3(Vector3(0, 0, -10), 1e-5));
  EXPECT_FLOAT_EQ(camera->fieldOfView(), 40) << "the lens goes to the real camera";
  ASSERT_TRUE(brain->LastSwitch());
  EXPECT_EQ(brain->LastSwitch()->to.get(), station);
  EXPECT_EQ(brain->LastSwitch()->from.get(), nullptr);
  EXPECT_FLOAT_EQ(brain->LastSwitch()->blendTime, 0) << "the first camera always cuts in";

  // The priority equals station's, so capture wins by being enabled later.
  auto* capture = Make("capture", {10, 0, -10}, 10, 60);
  Step(0.1f);
  EXPECT_EQ(brain->ActiveVirtualCamera(), capture);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_THAT(brain->transform()->position(), Near3(Vector3(10, 0, -10), 1e-5)) << "blend time 0: a cut";

  // Set before the switch, because the blend takes its duration from the default at the moment it
  // starts.
  brain->set_defaultBlendTime(1);
  capture->gameObject()->SetActive(false);
  // Two steps of 0.25 s reach the middle of the 1 s blend, so the frame that starts the blend
  // already counts towards it.
  Step(0.25f, 2);
  ASSERT_TRUE(brain->IsBlending());
  EXPECT_EQ(brain->ActiveVirtualCamera(), station);
  EXPECT_EQ(brain->ActiveBlend()->from.get(), capture);
  EXPECT_FLOAT_EQ(brain->ActiveBlend()->duration, 1);
  EXPECT_FLOAT_EQ(brain->LastSwitch()->blendTime, 1);
  EXPECT_THAT(brain->transform()->position(), Near3(Vector3(5, 0, -10), 1e-4)) << "halfway, eased in and out";
  // The lens blends along with the position: halfway from 60 to 40 is 50.
  EXPECT_NEAR(camera->fieldOfView(), 50, 1e-4);
  Step(0.25f);
  // Smoothstep at 0.75 is 3 * 0.5625 - 2 * 0.421875 = 0.84375, which leaves x at about 1.56 on the
  // way from 10 to 0.
  EXPECT_NEAR(brain->transform()->position().x, 10 * (1 - 0.84375f), 1e-4) << "smoothstep at three quarters";
  Step(0.25f);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_THAT(brain->transform()->position(), Near3(Vector3(0, 0, -10), 1e-5));
  EXPECT_FLOAT_EQ(camera->fieldOfView(), 40);
}

TEST_F(VirtualCameraTest, ABlendFollowsAnOutgoingCameraThatStillTakesPart) {
  auto* low = Make("low", {0, 0, 0}, 5);
  brain->set_defaultBlendTime(0);
  Step(0.1f);
  brain->set_defaultBlendTime(1);
  auto* high = Make("high", {10, 0, 0}, 20);
  Step(0.25f, 2);
  ASSERT_TRUE(brain->IsBlending());
  EXPECT_NEAR(brain->transform()->position().x, 5, 1e-4);
  low->transform()->set_position({-10, 0, 0});
  // A step of zero length recomputes the view without advancing the blend. It stays at one half,
  // now between -10 and 10, which gives 0.
  Step(0.0f);
  EXPECT_NEAR(brain->transform()->position().x, 0, 1e-4) << "from the outgoing camera as it stands now";

  // A change in the middle of a blend blends on from the view of that moment.
  high->gameObject()->SetActive(false);
  // High no longer takes part, so the new blend starts from the view the brain showed last, at x =
  // 0, rather than jumping to 10.
  Step(0.0f);
  ASSERT_TRUE(brain->IsBlending());
  EXPECT_EQ(brain->ActiveBlend()->to.get(), low);
  EXPECT_NEAR(brain->ActiveBlend()->fromView.position.x, 0, 1e-4);
  // Four steps of 0.25 s cover the whole new blend and end at low's moved position.
  Step(0.25f, 4);
  EXPECT_NEAR(brain->transform()->position().x, -10, 1e-4);
}

TEST_F(VirtualCameraTest, TheBrainRunsAfterEveryLateFrameStep) {
  // The mover sets the position in LateUpdate of the same frame, so a brain that ran earlier would
  // still show the old place.
  auto* vc = Make("follow", {0, 0, 0});
  vc->gameObject()->AddComponent<LateMover>()->to = Vector3(3, 4, 5);
  Step(0.1f);
  EXPECT_THAT(brain->transform()->position(), Near3(Vector3(3, 4, 5), 1e-5));
  vc->GetComponent<LateMover>()->to = Vector3(7, 0, 0);
  Step(0.1f);
  EXPECT_THAT(brain->transform()->position(), Near3(Vector3(7, 0, 0), 1e-5)) << "moved and shown in the same frame";

  vc->transform()->set_rotation(Quaternion::Euler(0, 90, 0));
  vc->lens.nearClipPlane = 1;
  Step(0.1f);
  EXPECT_NEAR(Quaternion::Angle(brain->transform()->rotation(), Quaternion::Euler(0, 90, 0)), 0, 1e-3);
  EXPECT_FLOAT_EQ(camera->nearClipPlane(), 1);

  brain->set_enabled(false);
  vc->GetComponent<LateMover>()->to = Vector3(1, 1, 1);
  Step(0.1f);
  // The virtual camera did move to (1, 1, 1), but the brain's own transform keeps its last
  // position.
  EXPECT_THAT(brain->transform()->position(), Near3(Vector3(7, 0, 0), 1e-5)) << "a disabled brain moves nothing";
  brain->set_defaultBlendTime(-3);
  // A negative blend time is stored as 0, which means a cut.
  EXPECT_FLOAT_EQ(brain->defaultBlendTime(), 0);
}

TEST_F(VirtualCameraTest, CamerasAndBrainsComeFromDescriptions) {
  // The virtual camera sits on a child object, so the copy is searched through its children for
  // it, while the brain is found on the root.
  auto* tpl = SceneDescription::ReadTemplate(R"({"name": "rig", "components": [
      {"type": "CameraBrain", "defaultBlendTime": 0.5}],
    "children": [{"name": "view", "components": [
      {"type": "VirtualCamera", "priority": 3, "fieldOfView": 35, "nearClipPlane": 0.5, "farClipPlane": 900}]}]})",
                                             "rig.json");
  auto* rig = Object::Instantiate(tpl);
  auto* b = rig->GetComponent<CameraBrain>();
  auto* vc = rig->GetComponentInChildren<VirtualCamera>();
  ASSERT_TRUE(b && vc);
  EXPECT_FLOAT_EQ(b->defaultBlendTime(), 0.5f);
  EXPECT_EQ(vc->priority, 3);
  EXPECT_FLOAT_EQ(vc->lens.fieldOfView, 35);
  EXPECT_FLOAT_EQ(vc->lens.nearClipPlane, 0.5f);
  EXPECT_FLOAT_EQ(vc->lens.farClipPlane, 900);

  // Puts a camera in the static solo setting, so the checks after the reset show that both it and
  // the list of enabled cameras are emptied.
  CameraBrain::SetSoloCamera(vc);
  Engine::Reset();
  EXPECT_TRUE(VirtualCamera::Enabled().empty());
  EXPECT_EQ(CameraBrain::SoloCamera(), nullptr);
}

}  // namespace
