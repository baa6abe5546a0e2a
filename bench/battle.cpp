// Two figures of the battle field, each beside the leanest loop of the same maths:
// - 500 towers aiming at 2,000 moving monsters on one frame (target upkeep and the head's turn
//   towards its target, through the frame's component steps), beside a bare loop over the
//   same transforms;
// - the drag's ray pick on a 20 × 20 map: a press and a release on a cell, through the frame
//   (the cells' hover step, the input, the ray cast against every cell collider, the cell
//   lookup), beside a bare loop that casts the same ray against the same boxes and finds the
//   cell.
#include <benchmark/benchmark.h>

#include "Ratio.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "battle/DragMgr.h"
#include "battle/MapHexColorChang.h"
#include "battle/TowerProxy.h"
#include "engine/input/Input.h"
#include "engine/js/Binding.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"

namespace {

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Transform;
using Engine::Vector3;

constexpr int kTowers = 500;
constexpr int kMonsters = 2000;
constexpr float kFrame = 1.0f / 60.0f;

// 2,000 monsters in a ring that creep forward a little every frame.
std::vector<Transform*> Monsters() {
  std::vector<Transform*> monsters;
  for (int i = 0; i < kMonsters; ++i) {
    Transform* t = GameObject::Create("monster")->transform();
    const float a = i * 0.0031415f;
    t->set_position({30 * std::cos(a), 0, 30 * std::sin(a)});
    monsters.push_back(t);
  }
  return monsters;
}

void Creep(const std::vector<Transform*>& monsters) {
  for (Transform* m : monsters) m->set_position(m->position() + Vector3(0, 0, 0.01f));
}

Transform* TowerAt(int i) {
  GameObject* go = GameObject::Create("tower");
  go->transform()->set_position({float(i % 25) * 2 - 25, 0, float(i / 25) * 2 - 20});
  GameObject* head = GameObject::Create("head");
  head->transform()->SetParent(go->transform(), false);
  return go->transform();
}

void Clocked() { Engine::Time::SetClock(std::make_shared<Engine::ManualClock>()); }

void TowersAiming(benchmark::State& state) {
  Engine::Reset();
  Clocked();
  auto monsters = Monsters();
  for (int i = 0; i < kTowers; ++i) {
    Transform* t = TowerAt(i);
    auto* tower = t->gameObject()->AddComponent<TowerProxy>();
    tower->Head = t->GetChild(0);
    tower->set_autoRotate(true);
    tower->set_Target(monsters[i * (kMonsters / kTowers)]);
  }
  Engine::step(kFrame);  // first frames
  for (auto _ : state) {
    Creep(monsters);
    Engine::step(kFrame);
  }
  state.SetItemsProcessed(state.iterations() * kTowers);
  Engine::Reset();
}
BENCHMARK(TowersAiming);

void BareAiming(benchmark::State& state) {
  Engine::Reset();
  Clocked();
  auto monsters = Monsters();
  struct Aim {
    Transform* head;
    Transform* target;
    Vector3 targetPos;
    Quaternion rest;
  };
  std::vector<Aim> aims;
  for (int i = 0; i < kTowers; ++i) aims.push_back({TowerAt(i)->GetChild(0), monsters[i * (kMonsters / kTowers)], {}, Quaternion::identity});
  for (auto _ : state) {
    Creep(monsters);
    for (Aim& a : aims) {
      if (a.target->gameObject()->activeInHierarchy()) a.targetPos = a.target->position();
      const Vector3 at = a.head->position();
      const Vector3 d = Vector3(a.targetPos.x - at.x, 0, a.targetPos.z - at.z).normalized();
      if (d == Vector3::zero) continue;
      const Quaternion q = Quaternion::LookRotation(d) * a.rest;
      a.head->set_rotation(Quaternion::Slerp(a.head->rotation(), q, std::clamp(6 * kFrame, 0.0f, 1.0f)));
    }
  }
  state.SetItemsProcessed(state.iterations() * kTowers);
  Engine::Reset();
}
BENCHMARK(BareAiming);

// A 20 × 20 board of cells 2 units apart, each with a tower node holding one object.
constexpr int kSide = 20;

Engine::Camera* Eye() {
  GameObject* eye = GameObject::Create("camera");
  eye->transform()->SetPositionAndRotation({0, 60, 0}, Quaternion::Euler(90, 0, 0));
  return eye->AddComponent<Engine::Camera>();
}

std::vector<Transform*> Board(std::vector<Engine::Component*>* cells) {
  GameObject* ground = GameObject::Create("ground");
  ground->set_layer(Engine::LayerMask::NameToLayer("Map"));
  ground->AddComponent<Engine::PlaneCollider>();
  auto mesh = std::make_shared<Engine::Mesh>("hex", Engine::Bounds({0, 0, 0}, {1.8f, 0.02f, 1.8f}));
  std::vector<Transform*> places;
  for (int i = 0; i < kSide * kSide; ++i) {
    GameObject* go = GameObject::Create("cell");
    go->set_layer(Engine::LayerMask::NameToLayer("Hex"));
    go->transform()->set_position({float(i % kSide) * 2 - kSide + 1, 0, float(i / kSide) * 2 - kSide + 1});
    go->AddComponent<Engine::MeshFilter>()->set_sharedMesh(mesh);
    go->AddComponent<Engine::MeshCollider>();
    if (cells) {
      auto* cell = go->AddComponent<MapHexColorChang>();
      cell->Index = i;
      GameObject* node = GameObject::Create("node");
      node->transform()->SetParent(go->transform(), false);
      GameObject::Create("unit")->transform()->SetParent(node->transform(), false);
      cell->set_TowerNode(node->transform());
      cells->push_back(cell);
    }
    places.push_back(go->transform());
  }
  return places;
}

Engine::Vector2 Screen(Engine::Camera* eye, Vector3 world) {
  const Vector3 s = eye->WorldToScreenPoint(world);
  return {s.x, s.y};
}

void DragPick(benchmark::State& state) {
  Engine::Reset();
  Clocked();
  Engine::Camera* eye = Eye();
  std::vector<Engine::Component*> cells;
  auto places = Board(&cells);
  auto* drag = GameObject::Create("input")->AddComponent<DragMgr>();
  drag->Init(eye, cells);
  long picked = 0;
  drag->onDragStart = [&picked](int index) {
    picked += index;
    return false;
  };
  Engine::step(kFrame);
  int n = 0;
  for (auto _ : state) {
    const auto at = Screen(eye, places[(n++ * 37) % places.size()]->position());
    Engine::Input::InjectTouch(0, Engine::TouchPhase::Began, at);
    Engine::step(kFrame);
    Engine::Input::InjectTouch(0, Engine::TouchPhase::Ended, at);
    Engine::step(kFrame);
  }
  benchmark::DoNotOptimize(picked);
  Engine::Reset();
}
BENCHMARK(DragPick);

// The same two frames of work by hand: every cell's hover check on both frames, and on the
// press the camera ray cast against every box and the ground, the nearest hit's cell found.
void BarePick(benchmark::State& state) {
  Engine::Reset();
  Clocked();
  Engine::Camera* eye = Eye();
  auto places = Board(nullptr);
  struct Box {
    Vector3 lo, hi;
    int index;
  };
  std::vector<Box> boxes;
  for (int i = 0; i < int(places.size()); ++i) {
    const Vector3 p = places[i]->position();
    boxes.push_back({p - Vector3(0.9f, 0.01f, 0.9f), p + Vector3(0.9f, 0.01f, 0.9f), i});
  }
  const Transform* hovered = nullptr;
  long picked = 0, hovers = 0;
  int n = 0;
  for (auto _ : state) {
    for (int frame = 0; frame < 2; ++frame)
      for (Transform* place : places) hovers += place == hovered;
    const auto at = Screen(eye, places[(n++ * 37) % places.size()]->position());
    const Engine::Ray ray = eye->ScreenPointToRay(at);
    float best = std::numeric_limits<float>::infinity();
    int index = -1;
    for (const Box& b : boxes) {
      float t0 = 0, t1 = 2000;
      bool hit = true;
      for (int axis = 0; axis < 3 && hit; ++axis) {
        const float inv = 1.0f / ray.direction[axis];
        float a = (b.lo[axis] - ray.origin[axis]) * inv, c = (b.hi[axis] - ray.origin[axis]) * inv;
        if (a > c) std::swap(a, c);
        t0 = std::max(t0, a);
        t1 = std::min(t1, c);
        hit = t0 <= t1;
      }
      if (hit && t0 < best) {
        best = t0;
        index = b.index;
      }
    }
    const float ground = -ray.origin.y / ray.direction.y;
    if (ground < best) index = -1;
    picked += index;
  }
  benchmark::DoNotOptimize(picked);
  benchmark::DoNotOptimize(hovers);
  Engine::Reset();
}
BENCHMARK(BarePick);

const BenchRatio::Watch kAiming("TowersAiming", "BareAiming", "3x");
const BenchRatio::Watch kPick("DragPick", "BarePick", "3x");

}  // namespace

VORN_BENCHMARK_MAIN();
