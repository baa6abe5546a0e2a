#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneDescription.h"
#include "engine/scene/Transform.h"

using namespace Engine;

namespace {

class PhysicsTest : public EngineTest::SceneFixture {
 protected:
  void TearDown() override {
    LayerMask::ResetLayerNames();
    SceneFixture::TearDown();
  }
  template <class C>
  C* Place(const std::string& name, const std::string& layer, Vector3 position,
           Vector3 euler = Vector3::zero, Vector3 scale = Vector3::one) {
    auto* go = GameObject::Create(name);
    go->set_layer(LayerMask::NameToLayer(layer));
    go->transform()->set_position(position);
    go->transform()->set_eulerAngles(euler);
    go->transform()->set_localScale(scale);
    return go->AddComponent<C>();
  }
};

void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

}  // namespace

TEST_F(PhysicsTest, LayerTable) {
  struct Case {
    const char* name;
    int layer;
  } cases[] = {{"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4},
               {"UI", 5},      {"Bullet", 8},        {"Plane", 9},          {"", -1},
               {"default", -1}, {"Nope", -1}};
  for (auto c : cases) {
    EXPECT_EQ(LayerMask::NameToLayer(c.name), c.layer) << c.name;
    if (c.layer >= 0) {
      EXPECT_EQ(LayerMask::LayerToName(c.layer), c.name);
    }
  }
  EXPECT_EQ(LayerMask::LayerToName(3), "");
  EXPECT_EQ(LayerMask::LayerToName(32), "");
  EXPECT_EQ(LayerMask::LayerToName(-1), "");
  EXPECT_EQ(LayerMask::GetMask("Default", "UI"), 1 | (1 << 5));
  EXPECT_EQ(LayerMask::GetMask("Plane", "Nope"), 1 << 9);
  EXPECT_EQ(LayerMask::GetMask({}), 0);

  LayerMask::SetLayerName(31, "Top");
  EXPECT_EQ(LayerMask::NameToLayer("Top"), 31);
  EXPECT_EQ(LayerMask::GetMask("Top"), static_cast<int>(1u << 31));
  EXPECT_THROW(LayerMask::SetLayerName(32, "x"), std::out_of_range);
  LayerMask::ResetLayerNames();
  EXPECT_EQ(LayerMask::NameToLayer("Top"), -1);
}

TEST_F(PhysicsTest, NearestHitAgainstLayersAndDistances) {
  // Below the origin, on the ray straight down: a box on "Ignore Raycast" at y=-1, a box on
  // "Bullet" at y=-2, a sphere on "Default" at y=-5 and the ground plane on "Plane" at y=-10.
  auto* box = Place<BoxCollider>("box", "Bullet", {0, -2, 0});
  auto* sphere = Place<SphereCollider>("sphere", "Default", {0, -5, 0});
  Place<BoxCollider>("ignored", "Ignore Raycast", {0, -1, 0});
  auto* ground = Place<PlaneCollider>("ground", "Plane", {0, -10, 0});

  struct Case {
    const char* what;
    float maxDistance;
    int mask;
    const Collider* expected;
    float distance;
  } cases[] = {
      {"default mask skips Ignore Raycast", Physics::Infinity, Physics::DefaultRaycastLayers, box,
       1.5f},
      {"every layer", Physics::Infinity, Physics::AllLayers, nullptr, 0.5f},
      {"Plane only", Physics::Infinity, LayerMask::GetMask("Plane"), ground, 10},
      {"Plane only, too short", 9.99f, LayerMask::GetMask("Plane"), nullptr, -1},
      {"Default only", Physics::Infinity, LayerMask::GetMask("Default"), sphere, 4.5f},
      {"Default and Plane", Physics::Infinity, LayerMask::GetMask("Default", "Plane"), sphere,
       4.5f},
      {"exactly at the box", 1.5f, Physics::DefaultRaycastLayers, box, 1.5f},
      {"no layer", Physics::Infinity, 0, nullptr, -1},
      {"negative distance", -1, Physics::AllLayers, nullptr, -1},
  };
  for (const auto& c : cases) {
    RaycastHit hit;
    const bool any = Physics::Raycast(Vector3::zero, Vector3::down, hit, c.maxDistance, c.mask);
    if (c.distance < 0) {
      EXPECT_FALSE(any) << c.what;
      EXPECT_EQ(hit.collider, nullptr) << c.what;
      EXPECT_EQ(hit.distance, 0) << c.what;
      continue;
    }
    ASSERT_TRUE(any) << c.what;
    if (c.expected) {
      EXPECT_EQ(hit.collider, c.expected) << c.what;
    }
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.what;
    ExpectNear(hit.point, {0, -c.distance, 0}, c.what);
    ExpectNear(hit.normal, Vector3::up, c.what);
  }

  auto all = Physics::RaycastAll(Vector3::zero, Vector3::down);
  std::vector<std::string> names;
  for (const auto& h : all) names.push_back(h.transform()->name());
  EXPECT_EQ(names, (std::vector<std::string>{"box", "sphere", "ground"}));
  EXPECT_TRUE(Physics::RaycastAll(Vector3::zero, Vector3::down, 1.0f).empty());
}

TEST_F(PhysicsTest, CollidersFollowTheWorldTransform) {
  auto* parent = GameObject::Create("parent");
  parent->transform()->set_position({10, 0, 0});
  parent->transform()->set_localScale({2, 2, 2});

  struct Case {
    const char* what;
    Vector3 origin, direction;
    bool hits;
    Vector3 point, normal;
  };
  // A unit box under a parent scaled by 2 at x=10, itself turned 45° about Y and stretched
  // along its own X by 3: its world extent along its X axis is ±3, along Y and Z ±1.
  auto* go = GameObject::Create("box");
  go->transform()->SetParent(parent->transform(), false);
  go->transform()->set_localEulerAngles({0, 45, 0});
  go->transform()->set_localScale({3, 1, 1});
  go->AddComponent<BoxCollider>();
  const float s = std::sqrt(0.5f);
  const Vector3 xAxis(s, 0, -s);  // the box's own X in the world (left-handed, Y up)
  const Case cases[] = {
      {"from above", {10, 5, 0}, Vector3::down, true, {10, 1, 0}, Vector3::up},
      {"along its long axis", Vector3(10, 0, 0) + xAxis * 10, -xAxis, true,
       Vector3(10, 0, 0) + xAxis * 3, xAxis},
      {"past its end", Vector3(10, 5, 0) + xAxis * 3.2f, Vector3::down, false, {}, {}},
      {"within its end", Vector3(10, 5, 0) + xAxis * 2.8f, Vector3::down, true,
       Vector3(10, 1, 0) + xAxis * 2.8f, Vector3::up},
      {"from inside", {10, 0, 0}, Vector3::up, false, {}, {}},
      {"pointing away", {10, 5, 0}, Vector3::up, false, {}, {}},
  };
  for (const auto& c : cases) {
    RaycastHit hit;
    ASSERT_EQ(Physics::Raycast(c.origin, c.direction, hit), c.hits) << c.what;
    if (!c.hits) continue;
    ExpectNear(hit.point, c.point, c.what);
    ExpectNear(hit.normal, c.normal, c.what);
    EXPECT_NEAR(hit.distance, Vector3::Distance(c.origin, c.point), 1e-4f) << c.what;
  }

  // A sphere stays round: radius 0.5 × largest scale axis 4 = 2.
  auto* ball = Place<SphereCollider>("ball", "Default", {0, 0, 20}, Vector3::zero, {1, 4, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 10}, Vector3::forward, hit));
  EXPECT_EQ(hit.collider, ball);
  EXPECT_NEAR(hit.distance, 8, 1e-4f);

  // A tilted plane faces along its up axis, and only that side is solid.
  auto* slope = Place<PlaneCollider>("slope", "Plane", {0, -3, 50}, {0, 0, 90});  // up = -X
  const int plane = LayerMask::GetMask("Plane");
  ASSERT_TRUE(Physics::Raycast({-5, -3, 50}, Vector3::right, hit, 100, plane));
  EXPECT_EQ(hit.collider, slope);
  ExpectNear(hit.point, {0, -3, 50}, "slope hit");
  ExpectNear(hit.normal, Vector3::left, "slope normal");
  EXPECT_FALSE(Physics::Raycast({5, -3, 50}, Vector3::left, hit, 100, plane)) << "from behind";
  EXPECT_FALSE(Physics::Raycast({-5, -3, 50}, Vector3::forward, hit, 100, plane)) << "parallel";
}

TEST_F(PhysicsTest, OnlyEnabledActiveCollidersAreInTheWorld) {
  auto* box = Place<BoxCollider>("box", "Default", {0, 0, 5});
  RaycastHit hit;
  auto cast = [&] { return Physics::Raycast(Vector3::zero, Vector3::forward, hit); };
  EXPECT_TRUE(cast());
  box->set_enabled(false);
  EXPECT_FALSE(cast());
  EXPECT_FALSE(box->Raycast(Ray(Vector3::zero, Vector3::forward), hit, 100));
  box->set_enabled(true);
  box->gameObject()->SetActive(false);
  EXPECT_FALSE(cast());
  box->gameObject()->SetActive(true);
  EXPECT_TRUE(cast());

  // One collider alone ignores layers but keeps the distance.
  box->gameObject()->set_layer(2);
  EXPECT_FALSE(cast());
  EXPECT_TRUE(box->Raycast(Ray(Vector3::zero, Vector3::forward), hit, 100));
  EXPECT_FALSE(box->Raycast(Ray(Vector3::zero, Vector3::forward), hit, 4));
  box->gameObject()->set_layer(0);

  box->isTrigger = true;
  EXPECT_TRUE(cast());
  Physics::queriesHitTriggers = false;
  EXPECT_FALSE(cast());
  Physics::queriesHitTriggers = true;

  Object::Destroy(box->gameObject());
  Step();
  EXPECT_FALSE(cast());
  EXPECT_TRUE(Physics::colliders().empty());
  EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::zero, hit)) << "no direction";
}

TEST_F(PhysicsTest, CollidersFromATemplate) {
  auto* tpl = SceneDescription::ReadTemplate(R"({
    "name": "crate", "layer": 8,
    "components": [
      {"type": "BoxCollider", "center": [0, 1, 0], "size": [2, 2, 2], "isTrigger": true},
      {"type": "SphereCollider", "radius": 3, "enabled": false}
    ]})", "crate.json");
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({0, 10, 0}, Vector3::down, hit)) << "templates are not in the world";
  auto* crate = Object::Instantiate(tpl);
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down, hit, Physics::Infinity,
                               LayerMask::GetMask("Bullet")));
  EXPECT_NEAR(hit.distance, 8, 1e-4f) << "the box (top at y=2), not the disabled sphere";
  EXPECT_TRUE(crate->GetComponent<BoxCollider>()->isTrigger);

  Physics::autoSimulation = false;
  EXPECT_FALSE(Physics::autoSimulation);
  Engine::Reset();
  EXPECT_TRUE(Physics::autoSimulation);
}
