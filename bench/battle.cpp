// Two figures of the battle field. Each pair runs the same engine frames over the same objects
// on both sides, so the ratio is the cost of the host's road beside the leanest hand-written
// loop of the same maths:
// - 500 towers aiming at 2,000 creeping monsters on one frame: the subject's towers keep their
//   targets and turn their heads in their every-frame step; the anchor's world holds the same
//   towers' transforms without the component, and a loop does the upkeep and the turn by hand;
// - the drag's ray pick on a 20 × 20 map whose cells each hold a tower: a press and a release
//   on a cell. The subject's DragMgr reads the touch, casts the camera ray into the world (400
//   cell colliders and the ground) and finds the cell, which asks whether to pick (refused, so
//   every press starts afresh); the anchor's frames run on the same board without a touch, and
//   a loop casts the same ray against the cells' boxes and the ground and takes the nearest
//   cell's index. The cells' hover steps and the towers' steps run on both sides. With the
//   argument 200, as many monsters with colliders march beside the board on both sides (the
//   anchor's loop tries their boxes too): the casts' world moves on every frame.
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
#include "engine/physics/BoxCollider.h"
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
  Engine::step(kFrame);
  for (auto _ : state) {
    Creep(monsters);
    Engine::step(kFrame);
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

// A 20 × 20 board of cells 2 units apart on the ground, each with a tower on its tower node.
constexpr int kSide = 20;

Engine::Camera* Eye() {
  GameObject* eye = GameObject::Create("camera");
  eye->transform()->SetPositionAndRotation({0, 60, 0}, Quaternion::Euler(90, 0, 0));
  return eye->AddComponent<Engine::Camera>();
}

std::vector<MapHexColorChang*> Board() {
  GameObject* ground = GameObject::Create("ground");
  ground->set_layer(Engine::LayerMask::NameToLayer("Map"));
  ground->AddComponent<Engine::PlaneCollider>();
  auto mesh = std::make_shared<Engine::Mesh>("hex", Engine::Bounds({0, 0, 0}, {1.8f, 0.02f, 1.8f}));
  std::vector<MapHexColorChang*> cells;
  for (int i = 0; i < kSide * kSide; ++i) {
    GameObject* go = GameObject::Create("cell");
    go->set_layer(Engine::LayerMask::NameToLayer("Hex"));
    go->transform()->set_position({float(i % kSide) * 2 - kSide + 1, 0, float(i / kSide) * 2 - kSide + 1});
    go->AddComponent<Engine::MeshFilter>()->set_sharedMesh(mesh);
    go->AddComponent<Engine::MeshCollider>();
    auto* cell = go->AddComponent<MapHexColorChang>();
    cell->Index = i;
    GameObject* node = GameObject::Create("node");
    node->transform()->SetParent(go->transform(), false);
    GameObject* tower = GameObject::Create("tower");
    tower->transform()->SetParent(node->transform(), false);
    tower->AddComponent<TowerProxy>();
    cell->set_TowerNode(node->transform());
    cells.push_back(cell);
  }
  return cells;
}

Engine::Vector2 Screen(Engine::Camera* eye, Vector3 world) {
  const Vector3 s = eye->WorldToScreenPoint(world);
  return {s.x, s.y};
}

// Monsters with colliders marching beside the board (never under the finger), one step a frame:
// the ray casts' world moves on every frame, as it does in a battle.
std::vector<Transform*> Marchers(int count) {
  std::vector<Transform*> marchers;
  for (int i = 0; i < count; ++i) {
    GameObject* go = GameObject::Create("marcher");
    go->transform()->set_position({float(i % 40) - 20, 0.5f, 24 + float(i / 40) * 1.5f});
    go->AddComponent<Engine::BoxCollider>()->set_size({0.6f, 1, 0.6f});
    marchers.push_back(go->transform());
  }
  return marchers;
}

void March(const std::vector<Transform*>& marchers) {
  for (Transform* m : marchers) m->set_position(m->position() + Vector3(0.01f, 0, 0));
}

// The press and the release of one tap: the touch's phase in each of the two frames.
constexpr Engine::TouchPhase kTap[] = {Engine::TouchPhase::Began, Engine::TouchPhase::Ended};

void DragPick(benchmark::State& state) {
  Engine::Reset();
  Clocked();
  Engine::Camera* eye = Eye();
  const auto cells = Board();
  auto* drag = GameObject::Create("input")->AddComponent<DragMgr>();
  drag->Init(eye, {cells.begin(), cells.end()});
  const auto marchers = Marchers(static_cast<int>(state.range(0)));
  long picks = 0;
  drag->onDragStart = [&picks](int) {
    ++picks;
    return false;
  };
  Engine::step(kFrame);
  int n = 0;
  for (auto _ : state) {
    const auto at = Screen(eye, cells[(n++ * 37) % cells.size()]->transform()->position());
    for (Engine::TouchPhase phase : kTap) {
      March(marchers);
      Engine::Input::InjectTouch(0, phase, at);
      Engine::step(kFrame);
    }
  }
  if (picks != static_cast<long>(state.iterations())) state.SkipWithError("a press picked no cell");
  Engine::Reset();
}
BENCHMARK(DragPick)->Arg(0)->Arg(200);

// The same board and frames without a touch; the pick by hand: the camera ray against every
// cell's box and the ground, the nearest cell's index.
void BarePick(benchmark::State& state) {
  Engine::Reset();
  Clocked();
  Engine::Camera* eye = Eye();
  const auto cells = Board();
  GameObject::Create("input")->AddComponent<DragMgr>()->Init(eye, {cells.begin(), cells.end()});
  struct Box {
    Vector3 lo, hi;
    int index;
  };
  std::vector<Box> boxes;
  for (MapHexColorChang* cell : cells) {
    const Vector3 p = cell->transform()->position();
    boxes.push_back({p - Vector3(0.9f, 0.01f, 0.9f), p + Vector3(0.9f, 0.01f, 0.9f), cell->Index});
  }
  const auto marchers = Marchers(static_cast<int>(state.range(0)));
  boxes.resize(cells.size() + marchers.size());
  Engine::step(kFrame);
  long picked = 0, misses = 0;
  int n = 0;
  for (auto _ : state) {
    const auto at = Screen(eye, cells[(n++ * 37) % cells.size()]->transform()->position());
    for (int frame = 0; frame < 2; ++frame) {
      March(marchers);
      Engine::step(kFrame);
    }
    const Engine::Ray ray = eye->ScreenPointToRay(at);
    float best = std::numeric_limits<float>::infinity();
    int index = -1;
    for (std::size_t i = 0; i < marchers.size(); ++i) {
      const Vector3 p = marchers[i]->position();
      boxes[cells.size() + i] = {p - Vector3(0.3f, 0.5f, 0.3f), p + Vector3(0.3f, 0.5f, 0.3f), -1};
    }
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
    misses += index < 0;
  }
  benchmark::DoNotOptimize(picked);
  if (misses) state.SkipWithError("a press found no cell");
  Engine::Reset();
}
BENCHMARK(BarePick)->Arg(0)->Arg(200);

const BenchRatio::Watch kAiming("TowersAiming", "BareAiming", "3x");
const BenchRatio::Watch kPick("DragPick/0", "BarePick/0", "3x");
const BenchRatio::Watch kPickMarching("DragPick/200", "BarePick/200", "3x");

}  // namespace

VORN_BENCHMARK_MAIN();
