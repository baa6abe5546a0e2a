/*
 * Checks the transform hierarchy: world and local poses, the conversions between them, rotation
 * conventions, lookup by path, and the order of children and scene roots. The expected poses are
 * worked out by hand, with +Z as forward, +X as right and a yaw of 90 degrees turning forward into
 * right. The last test is different: it makes the same random moves on the scene and on plain
 * vectors and compares the two, so the vectors must follow each change the scene makes.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <random>

#include "SceneFixture.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

using namespace Engine;
using namespace EngineTest;

namespace {

// Compares each axis by itself and prints both whole vectors, so a failure on one axis still shows
// the full result.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << actual << " vs " << expected;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << actual << " vs " << expected;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << actual << " vs " << expected;
}

class TransformTest : public SceneFixture {};

TEST_F(TransformTest, ParentingKeepsTheWorldPoseOrTheLocalOne) {
  Transform* parent = GameObject::Create("parent")->transform();
  parent->set_position({1, 2, 3});
  parent->set_rotation(Quaternion::Euler(0, 90, 0));
  parent->set_localScale({2, 2, 2});
  Transform* child = GameObject::Create("child")->transform();
  child->set_position({5, 0, 0});
  child->set_rotation(Quaternion::Euler(10, 20, 30));
  child->set_localScale({1, 3, 1});

  child->SetParent(parent, true);
  ExpectNear(child->position(), {5, 0, 0});
  EXPECT_LT(Quaternion::Angle(child->rotation(), Quaternion::Euler(10, 20, 30)), 0.01f);
  // The parent's scale is the same on all axes, so the child's world scale can be kept exactly,
  // with a local scale of (0.5, 1.5, 0.5).
  ExpectNear(child->lossyScale(), {1, 3, 1});
  // The offset (4, -2, -3) turned back by the parent's 90 degrees about Y is (3, -2, 4);
  // the parent's scale of 2 halves it.
  ExpectNear(child->localPosition(), {1.5f, -1, 2});

  child->SetParent(nullptr, false);  // keeps the local values, which are now world values
  ExpectNear(child->position(), {1.5f, -1, 2});
  EXPECT_EQ(child->parent(), nullptr);
  // The child left the root list when it got a parent and comes back at the end, after the parent.
  EXPECT_THAT(SceneManager::GetActiveScene().GetRootGameObjects(),
              testing::ElementsAre(parent->gameObject(), child->gameObject()));
}

TEST_F(TransformTest, PointsDirectionsAndVectorsRoundTrip) {
  Transform* parent = GameObject::Create("parent")->transform();
  // A turn of 90 degrees about Z takes (x, y) to (-y, x). With the uneven scale and the offset,
  // the point (1, 2, 3) is scaled to (2, 2, 3), turned to (-2, 2, 3) and moved to (-2, 3, 3);
  // another order of these steps gives another result.
  parent->SetPositionAndRotation({0, 1, 0}, Quaternion::Euler(0, 0, 90));
  parent->set_localScale({2, 1, 1});
  Transform* t = GameObject::Create("t")->transform();
  t->SetParent(parent, false);
  t->set_localPosition({1, 0, 0});

  ExpectNear(parent->TransformPoint({1, 0, 0}), {0, 3, 0});  // scaled to 2, turned onto +Y
  ExpectNear(t->position(), {0, 3, 0});
  // A direction is only turned, so its length stays 1; a vector is turned and scaled but not
  // moved, which gives 2.
  ExpectNear(parent->TransformDirection({1, 0, 0}), {0, 1, 0});
  ExpectNear(parent->TransformVector({1, 0, 0}), {0, 2, 0});
  for (Vector3 p : {Vector3(1, 2, 3), Vector3(-4, 0.5f, 7)}) {
    ExpectNear(parent->InverseTransformPoint(parent->TransformPoint(p)), p);
    ExpectNear(parent->InverseTransformDirection(parent->TransformDirection(p)), p);
    ExpectNear(parent->InverseTransformVector(parent->TransformVector(p)), p);
    ExpectNear(parent->localToWorldMatrix().MultiplyPoint(p), parent->TransformPoint(p));
    ExpectNear(parent->worldToLocalMatrix().MultiplyPoint(parent->TransformPoint(p)), p);
  }
}

TEST_F(TransformTest, EulerAnglesRoundTripInTheEnginesRanges) {
  // Angles read back from 0 up to 360: -30 comes back as 330 and 400 as 40. X is set only from -90
  // to 90, because a steeper pitch has the same orientation as another triple. At X = 90 or -90,
  // yaw and roll turn about the same axis; these cases expect the whole turn in Y and 0 in Z.
  struct Case {
    Vector3 set, read;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 0}},        {{30, 50, 70}, {30, 50, 70}},   {{-30, 200, 10}, {330, 200, 10}},
      {{89, 10, 20}, {89, 10, 20}},  {{0, -90, 0}, {0, 270, 0}},      {{45, 0, 360}, {45, 0, 0}},
      {{90, 45, 0}, {90, 45, 0}},    {{-90, 30, 0}, {270, 30, 0}},   {{10, 400, -20}, {10, 40, 340}},
  };
  Transform* t = GameObject::Create("t")->transform();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "set " << c.set);
    t->set_localEulerAngles(c.set);
    ExpectNear(t->localEulerAngles(), c.read, 2e-3f);
    // Compares orientations as well, which do not depend on how the angles are written.
    EXPECT_LT(Quaternion::Angle(Quaternion::Euler(t->localEulerAngles()), Quaternion::Euler(c.set)), 0.01f);
  }
  // Read-modify-write of one angle keeps the other two.
  t->set_localEulerAngles({20, 130, 250});
  Vector3 e = t->localEulerAngles();
  e.x = 40;
  t->set_localEulerAngles(e);
  ExpectNear(t->localEulerAngles(), {40, 130, 250}, 2e-3f);
}

TEST_F(TransformTest, EulerIsAppliedZThenXThenY) {
  // The last two cases fix the order. For (0, 90, 90), yaw before roll would send forward to right
  // and then up; for (90, 90, 0), yaw before pitch would send right to back and then up.
  struct Case {
    Vector3 euler, axis, expected;
  } cases[] = {
      {{0, 90, 0}, Vector3::forward, Vector3::right},  // turning right
      {{90, 0, 0}, Vector3::forward, Vector3::down},   // pitching down
      {{0, 0, 90}, Vector3::right, Vector3::up},       // rolling
      {{0, 90, 90}, Vector3::forward, Vector3::right}, // roll first leaves forward alone
      {{90, 90, 0}, Vector3::right, Vector3::back},    // pitch, then yaw
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "euler " << c.euler << " on " << c.axis);
    ExpectNear(Quaternion::Euler(c.euler) * c.axis, c.expected);
  }
}

TEST_F(TransformTest, LookRotationAndLookAt) {
  struct Case {
    Vector3 forward, up;
  } cases[] = {
      {{1, 0, 0}, Vector3::up}, {{0, 0, -1}, Vector3::up}, {{1, 1, 1}, Vector3::up},
      {{0, -1, 0}, Vector3::up},  // up parallel to forward
      {{0, 0, 1}, {1, 1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "forward " << c.forward << " up " << c.up);
    Quaternion q = Quaternion::LookRotation(c.forward, c.up);
    ExpectNear(q * Vector3::forward, c.forward.normalized());
    Vector3 side = Vector3::Cross(c.up, c.forward);
    // With up parallel to forward the cross product is zero and no right axis is prescribed, so
    // only the forward axis is checked.
    if (side.sqrMagnitude() > 1e-6f) {
      EXPECT_NEAR(Vector3::Dot(q * Vector3::right, side.normalized()), 1.0f, 1e-4f);
      // Up need not be matched exactly, since it is made perpendicular to forward: for forward (1,
      // 1, 1) the dot product is about 0.82.
      EXPECT_GT(Vector3::Dot(q * Vector3::up, c.up), 0.0f);
    }
  }
  EXPECT_EQ(Quaternion::LookRotation(Vector3::forward), Quaternion::identity);
  EXPECT_EQ(Quaternion::LookRotation(Vector3::zero), Quaternion::identity);
  ExpectNear(Quaternion::LookRotation(Vector3::back).eulerAngles(), {0, 180, 0});

  Transform* t = GameObject::Create("t")->transform();
  t->set_position({1, 0, 1});
  t->LookAt(Vector3(1, 0, -4));
  ExpectNear(t->forward(), Vector3::back);
  ExpectNear(t->up(), Vector3::up);
  t->LookAt(t->position());  // nowhere to look: unchanged
  ExpectNear(t->forward(), Vector3::back);
}

TEST_F(TransformTest, RotateInOwnOrWorldSpaceAndTranslate) {
  Transform* t = GameObject::Create("t")->transform();
  t->set_rotation(Quaternion::Euler(0, 90, 0));
  t->Rotate(Vector3::right, 90, Space::Self);  // own X is world -Z: forward goes down
  ExpectNear(t->forward(), Vector3::down);
  t->set_rotation(Quaternion::Euler(0, 90, 0));
  t->Rotate(Vector3::right, 90, Space::World);
  // Forward already points along world X, the axis of this turn, so it stays.
  ExpectNear(t->forward(), Vector3::right);
  // Moves along the transform's own axes by default: 2 along forward, which is world +X here.
  t->Translate({0, 0, 2});
  ExpectNear(t->position(), {2, 0, 0});
  t->RotateAround(Vector3::zero, Vector3::up, 90);
  ExpectNear(t->position(), {0, 0, -2});
}

TEST_F(TransformTest, HierarchyOrderFindAndSiblings) {
  GameObject* root = GameObject::Create("root");
  auto child = [&](const char* name, Transform* parent) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    return go->transform();
  };
  Transform* a = child("a", root->transform());
  Transform* b = child("b", root->transform());
  Transform* c = child("c", root->transform());
  Transform* deep = child("hand", child("arm", b));
  // The search for \"arm/hand\" below must not give up at this arm, which has no hand.
  child("arm", a);  // same name on another branch, without a hand

  EXPECT_EQ(root->transform()->childCount(), 3);
  EXPECT_EQ(root->transform()->GetChild(1), b);
  EXPECT_THROW(root->transform()->GetChild(3), std::out_of_range);
  EXPECT_EQ(root->transform()->Find("b/arm/hand"), deep);
  // A path starts at the direct children, and arm is a grandchild of root. GameObject::Find below
  // does accept such a partial path.
  EXPECT_EQ(root->transform()->Find("arm/hand"), nullptr);
  EXPECT_EQ(root->transform()->Find("a/arm")->parent(), a);

  c->SetSiblingIndex(0);
  EXPECT_EQ(root->transform()->GetChild(0), c);
  // The order is now c, a, b.
  EXPECT_EQ(a->GetSiblingIndex(), 1);
  c->SetAsLastSibling();
  EXPECT_EQ(c->GetSiblingIndex(), 2);

  EXPECT_EQ(GameObject::Find("hand"), deep->gameObject());
  EXPECT_EQ(GameObject::Find("arm/hand"), deep->gameObject());
  EXPECT_EQ(GameObject::Find("/root/b/arm/hand"), deep->gameObject());
  EXPECT_EQ(GameObject::Find("/b/arm/hand"), nullptr);  // anchored: b is no root
  b->gameObject()->SetActive(false);
  // The hand itself was not switched off; its inactive ancestor b is enough to hide it.
  // Transform::Find still reaches it.
  EXPECT_EQ(GameObject::Find("hand"), nullptr);  // only active objects are found
  EXPECT_EQ(root->transform()->Find("b/arm/hand"), deep);
}

TEST_F(TransformTest, ACycleIsRefused) {
  LogCapture log;
  Transform* a = GameObject::Create("a")->transform();
  Transform* b = GameObject::Create("b")->transform();
  b->SetParent(a);
  // Both this call and the next must be refused with a logged error, not an exception, and leave
  // the existing link from b to a alone.
  a->SetParent(b);
  a->SetParent(a);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(b->parent(), a);
  EXPECT_TRUE(log.Contains(LogType::Error, "own descendant"));
}

// Children and scene roots leave their lists by the place they keep there. Against a plain
// list of the same moves: random reparenting, destruction, sibling moves and reads, the
// order, the sibling indices and the counts stay those of the plain list.
TEST_F(TransformTest, ChildrenAndRootsKeepTheirOrderThroughRandomMoves) {
  for (unsigned seed = 1; seed <= 10; ++seed) {
    SCOPED_TRACE(seed);
    // Clears the last seed's objects, so that the scene's root list starts out equal to the model.
    Engine::Reset();
    std::mt19937 rng(seed);
    Transform* parent = GameObject::Create("parent")->transform();
    std::vector<Transform*> children, roots = {parent};  // the models, in order
    std::vector<Transform*> all;
    for (int i = 0; i < 300; ++i) {
      Transform* t = GameObject::Create("o" + std::to_string(i))->transform();
      all.push_back(t);
      roots.push_back(t);
    }
    // The list must not be empty, as the size is the divisor. The roots never are, because parent
    // is never moved under another object or destroyed.
    auto pick = [&](std::vector<Transform*>& from) { return from[rng() % from.size()]; };
    // A failed ASSERT inside a lambda leaves only the lambda, so the steps after it still run.
    auto check = [&] {
      ASSERT_EQ(parent->childCount(), static_cast<int>(children.size()));
      for (std::size_t i = 0; i < children.size(); ++i) {
        ASSERT_EQ(parent->GetChild(static_cast<int>(i)), children[i]) << i;
        ASSERT_EQ(children[i]->GetSiblingIndex(), static_cast<int>(i));
      }
      const auto sceneRoots = SceneManager::GetActiveScene().GetRootGameObjects();
      ASSERT_EQ(sceneRoots.size(), roots.size());
      for (std::size_t i = 0; i < roots.size(); ++i) {
        ASSERT_EQ(sceneRoots[i], roots[i]->gameObject()) << i;
        ASSERT_EQ(roots[i]->GetSiblingIndex(), static_cast<int>(i));
      }
    };
    for (int step = 0; step < 2000; ++step) {
      // A break in a case ends only the switch: a move that is not possible uses up its step and
      // changes neither side.
      switch (rng() % 6) {
        case 0:
        case 1: {  // a root goes under the parent, last among its children
          if (roots.size() < 2) break;
          Transform* t = pick(roots);
          if (t == parent) break;
          t->SetParent(parent);
          std::erase(roots, t);
          children.push_back(t);
          break;
        }
        case 2: {  // a child back to the scene, last among the roots
          if (children.empty()) break;
          Transform* t = pick(children);
          t->SetParent(nullptr);
          std::erase(children, t);
          roots.push_back(t);
          break;
        }
        case 3: {  // moved within its list
          std::vector<Transform*>& list = rng() % 2 && !children.empty() ? children : roots;
          Transform* t = pick(list);
          // Runs from -1 to the list size, so positions outside the list on both sides are tried
          // too.
          const int to = static_cast<int>(rng() % (list.size() + 2)) - 1;
          t->SetSiblingIndex(to);
          std::erase(list, t);
          // The index counts after the object has been taken out. In a list of 4, three remain, so
          // 3 and 4 both mean the end and -1 means the front.
          list.insert(list.begin() + std::clamp(to, 0, static_cast<int>(list.size())), t);
          break;
        }
        case 4: {  // destroyed at once
          std::vector<Transform*>& list = rng() % 2 && !children.empty() ? children : roots;
          Transform* t = pick(list);
          // Destroying parent would take its children along and leave nothing to compare.
          if (t == parent) break;
          Object::DestroyImmediate(t->gameObject());
          // The object is gone by now; its pointer serves only as the value to look for in the
          // list.
          std::erase(list, t);
          break;
        }
        default:
          // About one step in 42 gets here and compares, so stretches of unread moves alternate
          // with reads of the whole order.
          if (step % 7 == 0) check();
      }
    }
    check();
    // Copied first, because the detached children must join the end of the roots in their old
    // order: roots p, x and children c, d become p, x, c, d.
    const auto detached = children;
    parent->DetachChildren();
    EXPECT_EQ(parent->childCount(), 0);
    roots.insert(roots.end(), detached.begin(), detached.end());
    children.clear();
    check();
  }
}

}  // namespace
