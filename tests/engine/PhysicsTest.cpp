#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFilter.h"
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

namespace {

// What a cast finds by trying every collider in the order they entered the world: the nearest
// hit (the first of equally near ones) and every hit in that order.
struct Tried {
  std::optional<RaycastHit> nearest;
  std::vector<RaycastHit> all;
};
Tried TryEvery(const Ray& ray, float maxDistance, int mask) {
  Tried tried;
  for (Collider* c : Physics::colliders()) {
    if (!((static_cast<unsigned>(mask) >> c->gameObject()->layer()) & 1u)) continue;
    if (c->isTrigger && !Physics::queriesHitTriggers) continue;
    auto hit = c->Intersect(ray, maxDistance);
    if (!hit) continue;
    tried.all.push_back(*hit);
    if (!tried.nearest || hit->distance < tried.nearest->distance) tried.nearest = hit;
  }
  return tried;
}

void ExpectSameAsTryingEvery(const Ray& ray, float maxDistance, int mask, const std::string& what) {
  const Tried expected = TryEvery(ray, maxDistance, mask);
  RaycastHit hit;
  const bool any = Physics::Raycast(ray, hit, maxDistance, mask);
  ASSERT_EQ(any, expected.nearest.has_value()) << what;
  if (any) {
    EXPECT_EQ(hit.collider, expected.nearest->collider) << what;
    EXPECT_EQ(hit.distance, expected.nearest->distance) << what;
    EXPECT_EQ(hit.point, expected.nearest->point) << what;
  }
  auto sorted = expected.all;
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.distance < b.distance; });
  const auto all = Physics::RaycastAll(ray, maxDistance, mask);
  ASSERT_EQ(all.size(), sorted.size()) << what;
  for (std::size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(all[i].collider, sorted[i].collider) << what << " #" << i;
    EXPECT_EQ(all[i].distance, sorted[i].distance) << what << " #" << i;
  }
}

}  // namespace

// A crowd of boxes and spheres (turned, stretched, some nested under a moving parent, some
// large, on three layers, some triggers) and a ground plane: casts across the whole crowd, from
// inside it and from outside, short and endless, under every mask, find exactly what trying
// every collider finds, once the casts walk the cells.
TEST_F(PhysicsTest, CastsThroughTheCellsFindWhatTryingEveryColliderFinds) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> across(-40, 40), unit(0, 1);
  const char* layers[] = {"Default", "Bullet", "Plane"};
  auto* parent = GameObject::Create("parent");
  parent->transform()->set_position({5, 1, -3});
  parent->transform()->set_eulerAngles({0, 30, 0});
  parent->transform()->set_localScale({1.5f, 1.5f, 1.5f});
  for (int i = 0; i < 600; ++i) {
    const Vector3 at(across(rng), across(rng) * 0.2f, across(rng));
    const Vector3 euler(unit(rng) * 360, unit(rng) * 360, 0);
    const Vector3 scale(0.5f + unit(rng) * 2, 0.5f + unit(rng), 0.5f + unit(rng) * 2);
    Collider* c = i % 3 == 0 ? static_cast<Collider*>(Place<SphereCollider>("s", layers[i % 3], at, euler, scale))
                             : static_cast<Collider*>(Place<BoxCollider>("b", layers[i % 3], at, euler, scale));
    if (i % 17 == 0) c->isTrigger = true;
    if (i % 29 == 0) c->transform()->SetParent(parent->transform(), true);
    if (i % 97 == 0) static_cast<Collider*>(c)->transform()->set_localScale({40, 1, 1});  // spans many cells
  }
  // Two equally near boxes: the one that entered first wins.
  auto* first = Place<BoxCollider>("first", "Default", {0, 30, 0});
  Place<BoxCollider>("second", "Default", {0, 30, 0});
  Place<PlaneCollider>("ground", "Plane", {0, -10, 0});

  std::vector<Ray> rays;
  for (int i = 0; i < 150; ++i) {
    const Vector3 from(across(rng) * 1.5f, across(rng), across(rng) * 1.5f);
    const Vector3 to(across(rng), across(rng) * 0.2f, across(rng));
    rays.emplace_back(from, to - from);
  }
  rays.emplace_back(Vector3(-60, 0.1f, -60), Vector3(1, 0, 1));   // along the crowd's diagonal
  rays.emplace_back(Vector3(-60, 0.2f, 0.3f), Vector3::right);    // along one row of cells
  rays.emplace_back(Vector3(0.2f, 60, 0.1f), Vector3::down);      // down through the tie
  rays.emplace_back(Vector3(0, 0, 0), Vector3(0.3f, 0.1f, -1));   // from inside the crowd
  rays.emplace_back(Vector3(500, 500, 500), Vector3(1, 1, 1));    // away from it all

  const int masks[] = {Physics::DefaultRaycastLayers, LayerMask::GetMask("Bullet"),
                       LayerMask::GetMask("Default", "Plane"), 0};
  const float distances[] = {Physics::Infinity, 25, 0};
  for (int round = 0; round < 2; ++round) {
    for (std::size_t r = 0; r < rays.size(); ++r)
      for (int mask : masks)
        for (float distance : distances)
          ExpectSameAsTryingEvery(rays[r], distance, mask,
                                  "round " + std::to_string(round) + " ray " + std::to_string(r) + " mask " +
                                      std::to_string(mask) + " distance " + std::to_string(distance));
    EXPECT_TRUE(Physics::castsUseCells()) << "a still world is cast through its cells";
    Physics::queriesHitTriggers = false;
  }
  Physics::queriesHitTriggers = true;

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0.2f, 60, 0.1f}, Vector3::down, hit));
  EXPECT_EQ(hit.collider, first);
  ASSERT_TRUE(Physics::castsUseCells());

  // The parent turns: its nested colliders go with it, and the next casts see them there
  // (through the cells, which follow the moves).
  parent->transform()->Rotate({0, 75, 0});
  EXPECT_TRUE(Physics::castsUseCells());
  for (int round = 0; round < 4; ++round)
    for (std::size_t r = 0; r < rays.size(); r += 7)
      ExpectSameAsTryingEvery(rays[r], Physics::Infinity, Physics::AllLayers, "after the turn, ray " + std::to_string(r));
  EXPECT_TRUE(Physics::castsUseCells());
}

// With the cells in use, a collider that moves into a ray's way, grows into it, enters the
// world in it or leaves it changes the very next cast.
TEST_F(PhysicsTest, CellsFollowMovedAddedAndRemovedColliders) {
  for (int i = 0; i < 400; ++i)
    Place<BoxCollider>("crowd", "Default", {static_cast<float>(i % 20) * 3, 0, static_cast<float>(i / 20) * 3});
  const Ray ray({30.5f, 50, 100}, Vector3::down);  // beyond the crowd's far edge
  RaycastHit hit;
  auto warm = [&] {
    for (int i = 0; i < 4; ++i) Physics::Raycast(Vector3(1, 50, 1), Vector3::down, hit);
    ASSERT_TRUE(Physics::castsUseCells());
  };
  auto* holder = GameObject::Create("holder")->transform();
  auto* mover = Place<BoxCollider>("mover", "Default", {-50, 0, -50});
  mover->transform()->SetParent(holder);
  warm();
  EXPECT_FALSE(Physics::Raycast(ray, hit));

  struct Step {
    const char* what;
    std::function<void()> change;
    const char* expected;  // the name hit, or nullptr for none
    float distance;
  };
  auto* grower = Place<SphereCollider>("grower", "Default", {30.5f, 0, 106});
  auto* far = Place<BoxCollider>("far", "Default", {30.5f, -20, 100});
  far->set_enabled(false);
  const Step steps[] = {
      {"moved into the way", [&] { mover->transform()->set_position({30.5f, 0, 100}); }, "mover", 49.5f},
      {"moved with its parent", [&] { holder->set_position({0, 2, 0}); }, "mover", 47.5f},
      {"stood up aside", [&] {
         mover->transform()->set_localPosition({40.5f, 0, 100});
         mover->set_size({1, 40, 1});
       }, nullptr, 0},
      {"turned into the way", [&] { mover->transform()->set_localEulerAngles({0, 0, 90}); }, "mover", 47.5f},
      {"switched off", [&] { mover->gameObject()->SetActive(false); }, nullptr, 0},
      {"grown into the way", [&] { grower->set_radius(6.5f); }, "grower", 50 - std::sqrt(6.5f * 6.5f - 36)},
      {"shrunk out of it", [&] { grower->set_radius(0.5f); }, nullptr, 0},
      {"entered the world", [&] { far->set_enabled(true); }, "far", 69.5f},
      {"a nearer one made", [&] { Place<BoxCollider>("made", "Default", {30.5f, 10, 100}); }, "made", 39.5f},
      {"the nearer one gone", [&] {
         GameObject::Find("made")->SetActive(false);
       }, "far", 69.5f},
      {"box re-centred", [&] { far->set_center({0, 30, 0}); }, "far", 39.5f},
      {"destroyed", [&] { Object::DestroyImmediate(far->gameObject()); }, nullptr, 0},
  };
  for (const auto& step : steps) {
    warm();
    step.change();
    for (int cast = 0; cast < 4; ++cast) {  // before and after the cells are built again
      const bool any = Physics::Raycast(ray, hit);
      ASSERT_EQ(any, step.expected != nullptr) << step.what << ", cast " << cast;
      if (!any) continue;
      EXPECT_EQ(hit.transform()->name(), step.expected) << step.what << ", cast " << cast;
      EXPECT_NEAR(hit.distance, step.distance, 1e-4f) << step.what << ", cast " << cast;
    }
    EXPECT_TRUE(Physics::castsUseCells()) << step.what;
  }
}

TEST_F(PhysicsTest, MeshCollidersHitTheirTrianglesOrTheBoxOfTheirBounds) {
  // A unit square in the x-z plane made of two triangles, doubled in size and lifted to y=1.
  auto square = std::make_shared<Mesh>("square");
  square->set_vertices({{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}});
  square->set_triangles({0, 1, 2, 0, 2, 3});
  auto* shaped = Place<MeshCollider>("square", "Map", {0, 1, 0}, Vector3::zero, {2, 1, 2});
  shaped->set_sharedMesh(square);

  struct Case {
    const char* what;
    Vector3 origin, direction;
    float distance;  // -1: no hit
    Vector3 normal;
  } cases[] = {
      {"from above, inside the scaled square", {0.9f, 5, 0.9f}, Vector3::down, 4, Vector3::up},
      {"from below: either face is hit", {0, -1, 0}, Vector3::up, 2, Vector3::down},
      {"just outside the scaled square", {1.05f, 5, 0}, Vector3::down, -1, {}},
      {"along the plane", {-5, 1, 0}, Vector3::right, -1, {}},
  };
  for (const auto& c : cases) {
    RaycastHit hit;
    const bool any = Physics::Raycast(c.origin, c.direction, hit, 100, LayerMask::GetMask("Map"));
    ASSERT_EQ(any, c.distance >= 0) << c.what;
    if (!any) continue;
    EXPECT_EQ(hit.collider, shaped) << c.what;
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.what;
    ExpectNear(hit.normal, c.normal, c.what);
  }
  RaycastHit hit;
  EXPECT_FALSE(shaped->Raycast(Ray({0, 5, 0}, Vector3::down), hit, 3.9f)) << "too short";

  // Without a mesh of its own: the object's MeshFilter; a mesh without triangles is its box.
  auto* boxed = Place<MeshCollider>("cell", "Hex", {10, 0, 0});
  EXPECT_FALSE(Physics::Raycast({10, 5, 0}, Vector3::down, hit, 100, LayerMask::GetMask("Hex"))) << "no mesh";
  boxed->gameObject()->AddComponent<MeshFilter>()->set_sharedMesh(
      std::make_shared<Mesh>("cell", Bounds({0, 0, 0}, {2, 0.2f, 2})));
  ASSERT_TRUE(Physics::Raycast({10.9f, 5, 0}, Vector3::down, hit, 100, LayerMask::GetMask("Hex")));
  EXPECT_EQ(hit.collider, boxed);
  EXPECT_NEAR(hit.distance, 4.9f, 1e-4f);
  ExpectNear(hit.normal, Vector3::up, "box top");
}

// Mesh colliders (triangles, or the box of their bounds) sit in the cells too: a board of them
// is cast through its cells with what trying every collider finds, and a change of a mesh's
// geometry or of the filter's mesh changes the very next cast.
TEST_F(PhysicsTest, MeshCollidersTakePartInTheCellsAndTheirGeometryChangesTheNextCast) {
  auto tile = std::make_shared<Mesh>("tile", Bounds({0, 0, 0}, {1.8f, 0.02f, 1.8f}));
  auto ramp = std::make_shared<Mesh>("ramp");
  ramp->set_vertices({{-0.9f, 0, -0.9f}, {0.9f, 0.5f, -0.9f}, {0.9f, 0.5f, 0.9f}, {-0.9f, 0, 0.9f}});
  ramp->set_triangles({0, 1, 2, 0, 2, 3});
  std::vector<MeshCollider*> cells;
  for (int i = 0; i < 400; ++i) {
    auto* go = GameObject::Create("cell" + std::to_string(i));
    go->set_layer(LayerMask::NameToLayer("Hex"));
    go->transform()->set_position({static_cast<float>(i % 20) * 2 - 19, 0, static_cast<float>(i / 20) * 2 - 19});
    go->transform()->set_eulerAngles({0, static_cast<float>(i % 7) * 15, 0});
    go->AddComponent<MeshFilter>()->set_sharedMesh(i % 5 == 0 ? ramp : tile);
    cells.push_back(go->AddComponent<MeshCollider>());
  }
  Place<PlaneCollider>("ground", "Map", {0, -0.5f, 0});
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> across(-22, 22);
  std::vector<Ray> rays;
  for (int i = 0; i < 60; ++i) rays.emplace_back(Vector3(across(rng), 30, across(rng)), Vector3(across(rng) * 0.02f, -1, across(rng) * 0.02f));
  rays.emplace_back(Vector3(-25, 0.005f, -19), Vector3::right);  // along a row, through the tiles
  for (int round = 0; round < 2; ++round)
    for (std::size_t r = 0; r < rays.size(); ++r)
      ExpectSameAsTryingEvery(rays[r], 100, Physics::DefaultRaycastLayers, "ray " + std::to_string(r));
  EXPECT_TRUE(Physics::castsUseCells()) << "a still board is cast through its cells";

  // The tile under (1, 30, 1) is cell 210 (x 1, z 1), a flat tile: hit at its top.
  const Ray down({1, 30, 1}, Vector3::down);
  auto warm = [&] {
    RaycastHit ignored;
    for (int i = 0; i < 4; ++i) Physics::Raycast(Vector3(-19, 30, -19), Vector3::down, ignored);
    ASSERT_TRUE(Physics::castsUseCells());
  };
  auto flat = std::make_shared<Mesh>("flat", Bounds({0, 0, 0}, {1.8f, 0.02f, 1.8f}));
  cells[210]->GetComponent<MeshFilter>()->set_sharedMesh(flat);
  struct Step {
    const char* what;
    std::function<void()> change;
    float distance;  // along the ray down from y 30
  };
  const Step steps[] = {
      {"bounds raised", [&] { flat->set_bounds(Bounds({0, 2, 0}, {1.8f, 0.02f, 1.8f})); }, 27.99f},
      {"given triangles", [&] {
         flat->set_vertices({{-0.9f, 4, -0.9f}, {0.9f, 4, -0.9f}, {0.9f, 4, 0.9f}, {-0.9f, 4, 0.9f}});
         flat->set_triangles({0, 1, 2, 0, 2, 3});
       }, 26},
      {"vertices lifted", [&] {
         flat->set_vertices({{-0.9f, 6, -0.9f}, {0.9f, 6, -0.9f}, {0.9f, 6, 0.9f}, {-0.9f, 6, 0.9f}});
       }, 24},
      {"arrays dropped: the bounds' box again", [&] { flat->UploadMeshData(true); }, 27.99f},
      {"the filter's mesh swapped", [&] { cells[210]->GetComponent<MeshFilter>()->set_sharedMesh(tile); }, 29.99f},
      {"a mesh of the collider's own", [&] {
         cells[210]->set_sharedMesh(std::make_shared<Mesh>("high", Bounds({0, 8, 0}, {1, 1, 1})));
       }, 21.5f},
  };
  for (const auto& step : steps) {
    warm();
    step.change();
    for (int cast = 0; cast < 4; ++cast) {  // before and after the cells are built again
      RaycastHit hit;
      ASSERT_TRUE(Physics::Raycast(down, hit)) << step.what << ", cast " << cast;
      EXPECT_EQ(hit.collider, cells[210]) << step.what << ", cast " << cast;
      EXPECT_NEAR(hit.distance, step.distance, 1e-4f) << step.what << ", cast " << cast;
    }
    EXPECT_TRUE(Physics::castsUseCells()) << step.what;
  }
}

// A unit that moves on every frame beside a board of still cells: the cells stay in use, only
// the unit is looked at again (once it has left the cells it was put in, every cast tries it),
// and every cast finds what trying every collider finds, the unit included.
TEST_F(PhysicsTest, AMovingUnitBesideStillCellsKeepsTheCellsAndIsFoundWhereItIs) {
  std::vector<BoxCollider*> cells;
  for (int i = 0; i < 400; ++i)
    cells.push_back(Place<BoxCollider>("cell", "Hex", {static_cast<float>(i % 20) * 2 - 19, 0,
                                                        static_cast<float>(i / 20) * 2 - 19}, Vector3::zero,
                                       {1.8f, 0.02f, 1.8f}));
  auto* holder = GameObject::Create("holder")->transform();
  auto* unit = Place<BoxCollider>("unit", "Default", {-19, 0.5f, -19});
  unit->transform()->SetParent(holder);
  unit->set_size({0.6f, 1, 0.6f});
  RaycastHit hit;
  for (int i = 0; i < 4; ++i) Physics::Raycast(Vector3(1, 30, 1), Vector3::down, hit);
  ASSERT_TRUE(Physics::castsUseCells());

  for (int frame = 0; frame < 120; ++frame) {
    // Along a row, then across it through its parent, then turned.
    if (frame < 60)
      unit->transform()->set_localPosition(unit->transform()->localPosition() + Vector3(0.6f, 0, 0));
    else if (frame < 100)
      holder->set_position(holder->position() + Vector3(0, 0, 0.7f));
    else
      holder->Rotate({0, 9, 0});
    const Vector3 at = unit->transform()->position();
    const std::string what = "frame " + std::to_string(frame);
    // Straight down onto the unit, beside it onto a cell, and along the row through it.
    ExpectSameAsTryingEvery(Ray(at + Vector3(0.05f, 30, 0.05f), Vector3::down), 100, Physics::AllLayers, what + " onto it");
    ExpectSameAsTryingEvery(Ray(at + Vector3(1.1f, 30, 0.2f), Vector3::down), 100, Physics::AllLayers, what + " beside it");
    ExpectSameAsTryingEvery(Ray(Vector3(-30, at.y, at.z), Vector3::right), 100, Physics::AllLayers, what + " along");
    ASSERT_TRUE(Physics::Raycast(at + Vector3(0.05f, 30, 0.05f), Vector3::down, hit)) << what;
    EXPECT_EQ(hit.collider, unit) << what;
    EXPECT_TRUE(Physics::castsUseCells()) << what;
    EXPECT_LE(Physics::collidersOutOfCells(), 1u) << what << ": the still cells stay in their cells";
  }
  EXPECT_EQ(Physics::collidersOutOfCells(), 1u) << "the unit has left the cells it was put in";

  // A still cell that moves leaves its cells too, and is found where it is.
  cells[0]->transform()->set_position({50, 0, 50});
  ExpectSameAsTryingEvery(Ray(Vector3(50, 30, 50), Vector3::down), 100, Physics::AllLayers, "the moved cell");
  ASSERT_TRUE(Physics::Raycast(Vector3(50, 30, 50), Vector3::down, hit));
  EXPECT_EQ(hit.collider, cells[0]);
  EXPECT_EQ(Physics::collidersOutOfCells(), 2u);

  // Many leaving at once: the cells are built again and hold everyone where they are.
  for (int i = 1; i < 100; ++i) cells[i]->transform()->set_position(cells[i]->transform()->position() + Vector3(0, 0, 45));
  ExpectSameAsTryingEvery(Ray(Vector3(-19.1f, 30, 26.1f), Vector3::down), 100, Physics::AllLayers, "after the rebuild");
  EXPECT_TRUE(Physics::castsUseCells());
  EXPECT_EQ(Physics::collidersOutOfCells(), 0u);
}
