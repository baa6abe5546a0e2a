// The script helper library: transforms and layers, ground geometry, the downward ray cast,
// file bytes, vibration and its script surface.
#include "helpers/Tools.h"

#include <gtest/gtest.h>

#include "ScriptEval.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/DevicePerformanceUtil.h"
#include "engine/android/JavaSdkStandIns.h"
#include "engine/app/Handheld.h"
#include "engine/app/Screen.h"
#include "engine/js/MemoryLoader.h"
#include "engine/js/ScriptEnvironment.h"
#include "engine/js/ScriptException.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundation/ContentFixture.h"

using Engine::GameObject;
using Engine::Vector3;

namespace {

// Runs the Tools helpers from C++ and from scripts on one fixture. The engine, screen, handheld,
// layer names, Tools switches and device tier are process-wide state, so TearDown puts them back
// and a test may change them without cleaning up itself.
class ToolsTest : public ContentFixture, public ScriptEval {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    Engine::Reset();
    // Time comes from a clock the fixture holds, so results do not depend on how fast the machine
    // runs.
    Engine::Time::SetClock(clock);
    Engine::Screen::Reset();
    Engine::Handheld::Reset();
    // The facade keeps its Java class for the whole process, so the stand-ins are kept too.
    Engine::JavaSdkStandIns::Activity()->ClearCalls();
    Engine::LayerMask::ResetLayerNames();
  }
  void TearDown() override {
    // The script environment goes first, so it no longer exists when Engine::Reset clears the
    // scene its scripts worked on.
    env.reset();
    Tools::isVibrate = true;
    Tools::hasAlpha = false;
    DevicePerformanceUtil::curLevel = DevicePerformanceLevel::Low;
    Engine::LayerMask::ResetLayerNames();
    Engine::Handheld::Reset();
    Engine::Screen::Reset();
    Engine::Reset();
    // SetUp installed this fixture's manual clock for the whole process; without the real one put
    // back, later tests would go on reading it.
    Engine::Time::SetClock(std::make_shared<Engine::RealClock>());
    ContentFixture::TearDown();
  }

  // Creates an object on the given layer. A null parent leaves it at the scene root; otherwise the
  // false passed to SetParent keeps its local pose, so a fresh object sits exactly at its parent.
  static GameObject* Child(GameObject* parent, const std::string& name, int layer) {
    auto* go = GameObject::Create(name);
    go->set_layer(layer);
    if (parent) go->transform()->SetParent(parent->transform(), false);
    return go;
  }
  // Puts an infinite-ray target at the given height. The layer is looked up by name at the time of
  // the call, so the name must still be registered then.
  static Engine::PlaneCollider* Ground(const std::string& layer, float height) {
    auto* go = GameObject::Create("ground");
    go->set_layer(Engine::LayerMask::NameToLayer(layer));
    go->transform()->set_position({0, height, 0});
    return go->AddComponent<Engine::PlaneCollider>();
  }
  // Counts setVibrator calls since the last ClearCalls; the recorder outlives a single test, so
  // the count only means something after clearing.
  static int ActivityVibrations() {
    return static_cast<int>(Engine::JavaSdkStandIns::Activity()->CallsOf("setVibrator").size());
  }


  std::shared_ptr<Engine::ManualClock> clock = std::make_shared<Engine::ManualClock>();
};

// Compares component by component with a tolerance of 1e-4, since poses pass through float
// rotation and scale arithmetic.
void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// SetLayer walks down from the root and turns back at an object that already has the target layer.
// Here root, a and a1 go to 5, but b is on 5 from the start, so its child b1 is not reached and
// stays on 0.
TEST_F(ToolsTest, SetLayerStopsAtObjectsAlreadyOnTheLayer) {
  auto* root = Child(nullptr, "root", 0);
  auto* a = Child(root, "a", 0);
  auto* a1 = Child(a, "a1", 3);
  auto* b = Child(root, "b", 5);
  auto* b1 = Child(b, "b1", 0);
  auto* hidden = Child(root, "hidden", 0);
  hidden->SetActive(false);

  Tools::SetLayer(root->transform(), 5);
  EXPECT_EQ(root->layer(), 5);
  EXPECT_EQ(a->layer(), 5);
  EXPECT_EQ(a1->layer(), 5);
  EXPECT_EQ(b->layer(), 5);
  EXPECT_EQ(b1->layer(), 0) << "a child already on the layer stops the descent";
  EXPECT_EQ(hidden->layer(), 5) << "inactive children are visited";

  // Now the root itself is on layer 5, so the walk ends before it gets to a1, which keeps the 7
  // set here.
  a1->set_layer(7);
  Tools::SetLayer(root->transform(), 5);
  EXPECT_EQ(a1->layer(), 7) << "a root already on the layer changes nothing";
}

// With a parent, AddChild attaches the item and resets its local position, scale and angles. With
// a null parent it only detaches, and a null item is ignored rather than raised as an error.
TEST_F(ToolsTest, AddChildResetsOnlyUnderALiveParent) {
  auto* parent = GameObject::Create("parent");
  parent->transform()->set_position({10, 0, 0});
  auto* item = GameObject::Create("item");
  item->transform()->set_position({1, 2, 3});
  item->transform()->set_localScale({2, 2, 2});
  item->transform()->set_eulerAngles({0, 90, 0});

  Tools::AddChild(parent->transform(), item->transform());
  EXPECT_EQ(item->transform()->parent(), parent->transform());
  ExpectNear(item->transform()->localPosition(), Vector3::zero, "reset position");
  ExpectNear(item->transform()->localScale(), Vector3::one, "reset scale");
  ExpectNear(item->transform()->localEulerAngles(), Vector3::zero, "reset angles");

  // A local offset of 4 under a parent at x 10 gives the world position {10, 4, 0}, which
  // detaching has to preserve.
  item->transform()->set_localPosition({0, 4, 0});
  Tools::AddChild(nullptr, item->transform());
  EXPECT_EQ(item->transform()->parent(), nullptr);
  ExpectNear(item->transform()->position(), {10, 4, 0}, "to the root keeping the world pose, no reset");

  EXPECT_NO_THROW(Tools::AddChild(parent->transform(), nullptr));
  EXPECT_EQ(parent->transform()->childCount(), 0);
}

TEST_F(ToolsTest, RemoveAllChildrenIsDeferredToTheEndOfTheFrame) {
  auto* root = GameObject::Create("root");
  // Engine references turn false once their object is destroyed, so they can be tested after the
  // frame, when plain pointers would dangle.
  Engine::Ref<GameObject> a = Child(root, "a", 0);
  Engine::Ref<GameObject> b = Child(root, "b", 0);
  Tools::RemoveAllChildren(root->transform());
  EXPECT_EQ(root->transform()->childCount(), 2) << "still there until the frame ends";
  // Running one frame carries out the queued destruction; before it both children still count.
  Engine::step(0.1f);
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_EQ(root->transform()->childCount(), 0);
}

// TransformIdentity takes a world position, a world rotation and a local scale. The parent is
// raised by 1 and turned by 90 degrees to tell the spaces apart: used as local values, the
// position would end at height 5 instead of 4 and the angle at 135 instead of 45.
TEST_F(ToolsTest, TransformIdentityAndReset) {
  auto* parent = GameObject::Create("parent");
  parent->transform()->set_position({0, 1, 0});
  parent->transform()->set_eulerAngles({0, 90, 0});
  auto* item = Child(parent, "item", 0);
  const auto rotation = Engine::Quaternion::Euler({0, 45, 0});
  Tools::TransformIdentity(item->transform(), {3, 4, 5}, rotation, {2, 3, 4});
  ExpectNear(item->transform()->position(), {3, 4, 5}, "world position");
  ExpectNear(item->transform()->localScale(), {2, 3, 4}, "local scale");
  ExpectNear(item->transform()->eulerAngles(), {0, 45, 0}, "world rotation");

  // Reset clears the local pose, so the item lands on its parent at {0, 1, 0} and not at the world
  // origin.
  Tools::Reset(item->transform());
  ExpectNear(item->transform()->position(), {0, 1, 0}, "at the parent");
  ExpectNear(item->transform()->localScale(), Vector3::one, "unit scale");
}

TEST_F(ToolsTest, AbsentObjectsRaiseTheNullReferenceError) {
  // Each call is wrapped in a lambda so that it runs inside EXPECT_THROW below and not while the
  // table is being built.
  const std::vector<std::pair<std::string, std::function<void()>>> calls = {
      {"SetLayer", [] { Tools::SetLayer(nullptr, 1); }},
      {"Reset", [] { Tools::Reset(nullptr); }},
      {"RemoveAllChildren", [] { Tools::RemoveAllChildren(nullptr); }},
      {"TransformIdentity", [] { Tools::TransformIdentity(nullptr, {}, {}, {}); }},
      {"ResetTrail", [] { Tools::ResetTrail(nullptr, false); }},
      {"SetCameraFieldOfViewWithWidth", [] { Tools::SetCameraFieldOfViewWithWidth(nullptr, 60); }},
      {"GetEffectLength", [] { Tools::GetEffectLength(nullptr); }},
  };
  for (const auto& [name, call] : calls) EXPECT_THROW(call(), JS::NullReferenceException) << name;

  auto* go = GameObject::Create("gone");
  EXPECT_FALSE(Tools::IsNull(go));
  Engine::Object::DestroyImmediate(go);
  EXPECT_TRUE(Tools::IsNull(nullptr));
}

TEST_F(ToolsTest, AngleIsSignedByTheTurnSeenFromAbove) {
  struct Case {
    Vector3 from, to;
    float expected;
  };
  // Turning from +z to +x is positive and the reverse negative. Opposite vectors give +180, a zero
  // vector gives 0 instead of NaN, and inputs need not be unit length: {1, 0, 0} to {1, 0, 1} is
  // -45.
  const Case cases[] = {
      {{0, 0, 1}, {1, 0, 0}, 90},   {{1, 0, 0}, {0, 0, 1}, -90}, {{0, 0, 1}, {0, 0, 1}, 0},
      {{0, 0, 1}, {0, 0, -1}, 180}, {{0, 0, 0}, {1, 0, 0}, 0},   {{1, 0, 0}, {1, 0, 1}, -45},
  };
  for (const auto& c : cases) EXPECT_NEAR(Tools::Angle(c.from, c.to), c.expected, 1e-3f) << c.expected;
  // EXPECT_NEAR treats -0 and +0 as equal, so the sign bit is checked separately.
  EXPECT_FALSE(std::signbit(Tools::Angle({0, 0, 1}, {0, 0, 1}))) << "equal vectors give +0";
}

TEST_F(ToolsTest, CompareAngleKeepsTheSignOfTheRemainder) {
  struct Case {
    float a, b, expected;
  };
  // The expected values are the size of the difference modulo 360, whichever argument is larger:
  // -370 and 0 are 370 apart, which leaves 10. The result is not folded to the shorter way round,
  // so 10 and 350 give 340 and not 20.
  const Case cases[] = {
      {10, 350, 340}, {-370, 0, 10}, {0, 0, 0}, {720, 0, 0}, {-90, 90, 180}, {45.5f, 44.25f, 1.25f},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(Tools::CompareAngle(c.a, c.b), c.expected) << c.a << " " << c.b;
}

TEST_F(ToolsTest, GroundPlaneGeometry) {
  // Only x and z count: offsets of 3 and 4 give 5, while the height difference of 107 is left out.
  EXPECT_FLOAT_EQ(Tools::DistanceOnPanel({0, 100, 0}, {3, -7, 4}), 5);

  struct Sight {
    Vector3 forward, position;
    float fov;
    Vector3 target;
    bool expected;
  };
  // The target must lie at less than half the field of view from forward, measured on the ground
  // plane. {10, 0, 10} is at 45 degrees, so a view of 90 excludes it and 90.1, with a half of
  // 45.05, includes it. The strict comparison also means a view of 0 sees nothing, even straight
  // ahead.
  const Sight cases[] = {
      {{0, 0, 1}, {0, 0, 0}, 90, {0, 50, 10}, true},     // height is ignored
      {{0, 0, 1}, {0, 0, 0}, 90, {10, 0, 10}, false},    // exactly on the edge is outside
      {{0, 0, 1}, {0, 0, 0}, 90.1f, {10, 0, 10}, true},  // just inside a wider view
      {{0, 0, 1}, {0, 0, 0}, 90, {0, 0, -1}, false},     // behind
      {{0, 0, 1}, {5, 0, 5}, 10, {5, 3, 5}, true},       // on top of the viewer: angle 0
      {{0, 1, 0}, {0, 0, 0}, 10, {3, 0, 1}, true},       // forward straight up: angle 0
      {{0, 0, 1}, {0, 0, 0}, 0, {0, 0, 5}, false},       // no view at all
  };
  for (const auto& c : cases)
    EXPECT_EQ(Tools::WithinSight(c.forward, c.position, c.fov, c.target), c.expected)
        << c.target.x << "," << c.target.y << "," << c.target.z << " fov " << c.fov;

  // One NaN component is enough, including w of a Vector4; infinity does not count as NaN.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(Tools::IsNaN(Engine::Vector4{1, 2, 3, 4}));
  EXPECT_TRUE(Tools::IsNaN(Engine::Vector4{1, 2, 3, nan}));
  EXPECT_TRUE(Tools::IsNaN(Vector3{1, nan, 3}));
  EXPECT_FALSE(Tools::IsNaN(Vector3{1, std::numeric_limits<float>::infinity(), 3}));
}

TEST_F(ToolsTest, CameraFieldOfViewFollowsTheScreenAspect) {
  struct Case {
    int width, height;
    float expected;
  };
  // The result is the given angle times the screen's height over width, relative to 1920 over
  // 1080. For 1080x2400 that is 2.2222 / 1.7778 = 1.25, so 60 becomes 75; a square screen gives 60
  // * 0.5625 = 33.75.
  const Case cases[] = {{1080, 1920, 60}, {1080, 2400, 75}, {720, 1280, 60}, {1080, 1080, 33.75f}};
  auto* cam = GameObject::Create("cam")->AddComponent<Engine::Camera>();
  for (const auto& c : cases) {
    Engine::Screen::SetResolution(c.width, c.height, true);
    // The same camera is used for each row, so the result must come from the argument and the
    // screen, not from the angle left by the previous row.
    Tools::SetCameraFieldOfViewWithWidth(cam, 60);
    EXPECT_NEAR(cam->fieldOfView(), c.expected, 1e-3f) << c.width << "x" << c.height;
    int w = 0, h = 0;
    Tools::GetGameViewSize(w, h);
    EXPECT_EQ(w, c.width);
    EXPECT_EQ(h, c.height);
  }
}

// The ray starts 5 above the given point and runs straight down for at most 100, which is why a
// point lying on the ground reports a distance of 5.
TEST_F(ToolsTest, GetHitCastsDownAgainstThePlaneLayerOnly) {
  auto* plane = Ground("Plane", 0);
  auto hit = Tools::GetHit({1, 0, 2}, 0);
  ASSERT_EQ(hit.collider, plane);
  ExpectNear(hit.point, {1, 0, 2}, "hit point");
  ExpectNear(hit.normal, {0, 1, 0}, "hit normal");
  EXPECT_NEAR(hit.distance, 5, 1e-4f);

  struct Case {
    Vector3 p;
    int layer;
    bool hits;
  };
  // With the ground at 0, a point at 94.9 starts its ray at 99.9 and still reaches it, while 95.5
  // starts at 100.5 and falls short. A point at -6 is raised only to -1, already below the plane.
  const Case cases[] = {
      {{0, 94.9f, 0}, 0, true},   // 99.9 below the raised point
      {{0, 95.5f, 0}, 0, false},  // more than 100 below
      {{0, -6, 0}, 0, false},     // the raised point is still under the ground
      {{0, 1, 0}, 31, true},      // the layer argument changes nothing
      {{0, 1, 0}, -1, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Tools::GetHit(c.p, c.layer).collider != nullptr, c.hits) << c.p.y << " layer " << c.layer;

  // The same plane under the same point is missed once it leaves the Plane layer, and the caller
  // gets a zeroed record with a null collider.
  plane->gameObject()->set_layer(0);
  auto miss = Tools::GetHit({1, 0, 2}, 9);
  EXPECT_EQ(miss.collider, nullptr) << "a plane on another layer is not seen";
  ExpectNear(miss.point, Vector3::zero, "empty record");
  EXPECT_EQ(miss.distance, 0);
}

TEST_F(ToolsTest, GetHitWithoutAPlaneLayerSeesNothing) {
  const int plane = Engine::LayerMask::NameToLayer("Plane");
  // The slot must exist before its name can be cleared; ASSERT stops the test here otherwise.
  ASSERT_GE(plane, 0);
  Engine::LayerMask::SetLayerName(plane, "");
  // The grounds stand on layer 0, on 31, the top bit of a 32-bit mask, and on the slot that lost
  // its name. A failed name lookup that turned into one of these bits would show up as a hit.
  for (int layer : {0, 31, plane}) {
    auto* ground = GameObject::Create("ground");
    ground->set_layer(layer);
    ground->AddComponent<Engine::PlaneCollider>();
  }
  EXPECT_EQ(Tools::GetHit({0, 0, 0}, 0).collider, nullptr);
}

TEST_F(ToolsTest, ResetTrailByTierAndSwitch) {
  struct Case {
    DevicePerformanceLevel level;
    bool ret;
    bool enabledAfter;
    int clears;
  };
  // The flag decides whether trails end up enabled, and they are cleared as well, with one
  // exception: on the Low tier, switching them on does not clear them.
  const Case cases[] = {
      {DevicePerformanceLevel::Low, true, true, 0},   {DevicePerformanceLevel::Low, false, false, 1},
      {DevicePerformanceLevel::Mid, true, true, 1},   {DevicePerformanceLevel::Mid, false, false, 1},
      {DevicePerformanceLevel::High, true, true, 1},  {DevicePerformanceLevel::High, false, false, 1},
  };
  for (const auto& c : cases) {
    // Each row builds new objects so that clearCount starts from zero. The second trail sits on an
    // inactive child, which ResetTrail must reach too.
    auto* root = GameObject::Create("fx");
    auto* own = root->AddComponent<Engine::TrailRenderer>();
    auto* hiddenChild = Child(root, "hidden", 0);
    auto* deep = hiddenChild->AddComponent<Engine::TrailRenderer>();
    hiddenChild->SetActive(false);
    DevicePerformanceUtil::curLevel = c.level;
    Tools::ResetTrail(root, c.ret);
    for (auto* trail : {own, deep}) {
      EXPECT_EQ(trail->enabled(), c.enabledAfter) << static_cast<int>(c.level) << " " << c.ret;
      EXPECT_EQ(trail->clearCount(), c.clears) << static_cast<int>(c.level) << " " << c.ret;
    }
    Engine::Object::DestroyImmediate(root);
  }
}

// An object with no effects on it still reports 0.1 rather than 0.
TEST_F(ToolsTest, EffectLengthIsAtLeastATenth) {
  EXPECT_FLOAT_EQ(Tools::GetEffectLength(GameObject::Create("plain")), 0.1f);
}

TEST_F(ToolsTest, VibrateByLevelAndSwitch) {
  struct Case {
    bool allowed;
    int level;
    int facade, engine;
  };
  // Levels up to 1, negative ones included, go through the Java activity, and levels from 2 up use
  // the engine's own vibration. With the switch off neither is called.
  const Case cases[] = {
      {true, 1, 1, 0}, {true, 0, 1, 0}, {true, -3, 1, 0}, {true, 2, 0, 1},
      {true, 9, 0, 1}, {false, 1, 0, 0}, {false, 2, 0, 0},
  };
  for (const auto& c : cases) {
    // Both counters add up over calls, so they are cleared for each row.
    Engine::JavaSdkStandIns::Activity()->ClearCalls();
    Engine::Handheld::Reset();
    Tools::isVibrate = c.allowed;
    Tools::Vibrate(c.level);
    EXPECT_EQ(ActivityVibrations(), c.facade) << c.allowed << " level " << c.level;
    EXPECT_EQ(Engine::Handheld::vibrateCount(), c.engine) << c.allowed << " level " << c.level;
  }
}

TEST_F(ToolsTest, ArrayBufferOfAFile) {
  // The length is given explicitly because the second byte is zero and would otherwise end the
  // string. The 0xff byte shows that values come back unsigned, as 255.
  Put(writable + "/data.bin", std::string("\x01\x00\xff", 3));
  EXPECT_EQ(Tools::GetArrayBuffer(writable + "/data.bin"), (std::vector<std::uint8_t>{1, 0, 255}));
  // A missing file yields an empty buffer, not an error.
  EXPECT_TRUE(Tools::GetArrayBuffer(writable + "/missing.bin").empty());
}

TEST_F(ToolsTest, ScriptSurface) {
  // T is declared once here and stays visible to the later Eval calls of this test, which share
  // one environment.
  EXPECT_EQ(Eval<std::string>("const T = host.Tools; [T.IsEditor, T.IsUseMouse, T.IsAndroid, T.IsIos].join()"),
            "false,false,true,false");
  // The platform flags are read-only for scripts: the assignment is silently dropped and the value
  // stays true.
  EXPECT_EQ(Eval<std::string>("T.IsAndroid = false; String(T.IsAndroid)"), "true");
  EXPECT_EQ(Eval<std::string>("[T.isVibrate, T.hasAlpha].join()"), "true,false");
  Eval<bool>("T.isVibrate = false; T.hasAlpha = true");
  EXPECT_FALSE(Tools::isVibrate);
  EXPECT_TRUE(Tools::hasAlpha);
  // The script has just switched vibration off; it must be on again for the Vibrate calls below to
  // be counted.
  Tools::isVibrate = true;

  EXPECT_EQ(ErrorOf("new host.Tools()"), "Error: invalid arguments to Tools constructor");
  EXPECT_EQ(Eval<double>("T.CompareAngle(10, 350)"), 340);
  EXPECT_EQ(Eval<double>("T.Angle(new host.Engine.Vector3(0,0,1), new host.Engine.Vector3(1,0,0))"), 90);
  EXPECT_TRUE(Eval<bool>("T.IsNaN(new host.Engine.Vector4(0, 0, 0, NaN))"));
  EXPECT_TRUE(Eval<bool>("T.IsNaN(new host.Engine.Vector3(NaN, 0, 0))"));
  EXPECT_FALSE(Eval<bool>("T.IsNaN(new host.Engine.Vector3(0, 0, 0))"));
  // IsNaN accepts either vector type, so the argument's type is checked and a plain number is
  // refused.
  EXPECT_EQ(ErrorOf("T.IsNaN(5)"), "Error: invalid arguments to IsNaN");

  // Vibrate without an argument takes the activity route and level 2 the engine route, so each
  // counter ends at 1.
  Eval<bool>("T.Vibrate(); T.Vibrate(2); true");
  EXPECT_EQ(ActivityVibrations(), 1);
  EXPECT_EQ(Engine::Handheld::vibrateCount(), 1);
  EXPECT_EQ(ErrorOf("T.Vibrate('2')"), "Error: invalid arguments to Vibrate");

  Put(writable + "/blob.bin", "abcd");
  EXPECT_EQ(Eval<int>("T.GetArrayBuffer('" + writable + "/blob.bin').byteLength"), 4);
  EXPECT_EQ(Eval<int>("T.GetArrayBuffer('" + writable + "/none.bin').byteLength"), 0);

  Ground("Plane", 0);
  // A point at height 1 is raised to 6, hence the distance; the point at -9 is raised only to -4
  // and misses.
  EXPECT_NEAR(Eval<double>("T.GetHit(new host.Engine.Vector3(0, 1, 0), 3).distance"), 6, 1e-4);
  EXPECT_TRUE(Eval<bool>("T.GetHit(new host.Engine.Vector3(0, -9, 0), 3).collider === null"));

  EXPECT_TRUE(Eval<bool>("const g = new host.Engine.GameObject('g'); const c = new host.Engine.GameObject('c');"
                         "T.SetLayer(g.transform, 4); T.AddChild(g.transform, c.transform);"
                         "c.transform.parent === g.transform && g.layer === 4"));
  EXPECT_FALSE(Eval<bool>("T.IsNull(g)"));
  EXPECT_TRUE(Eval<bool>("T.IsNull(null)"));
  // The text is searched for rather than compared whole, because the error may carry more around
  // it.
  EXPECT_NE(ErrorOf("T.Reset(null)").find("Object reference not set to an instance of an object."),
            std::string::npos);
  // Reading a member that is not bound is no error in a script, it just gives undefined, so both
  // facts are checked.
  EXPECT_EQ(ErrorOf("host.Tools.GetGameViewSize"), "");
  EXPECT_TRUE(Eval<bool>("host.Tools.GetGameViewSize === undefined"));
}

}  // namespace
