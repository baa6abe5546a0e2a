// 10,000 live projectiles of the moving kinds (straight, steered, curved, U-turn, arc, drop and
// bombs), each stepped once a frame as the bullet registry steps it, beside the leanest loop
// doing the same motion maths on plain arrays. And 1,000 beam pairs, each attacked again every
// frame (the registry finds the pair's line, refreshes and widens it), beside a plain walk of
// the same pairs doing the same search and width maths.
#include <benchmark/benchmark.h>

#include "BenchFiles.h"
#include "Ratio.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/catalog/Catalog.h"
#include "engine/loop/Engine.h"
#include "engine/math/Bezier.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundation/Bytes.h"
#include "skill/Attachable.h"
#include "skill/Beam.h"
#include "skill/BeamMgr.h"
#include "skill/Bomb.h"
#include "skill/BulletAsset.h"
#include "skill/Circle.h"
#include "skill/FxBeam.h"
#include "skill/Missile.h"
#include "skill/MoveBezier.h"
#include "skill/MoveForward.h"
#include "skill/MoveParabola.h"
#include "skill/MoveToTarget.h"

namespace {

using Engine::Quaternion;
using Engine::Vector3;
using namespace Vorn::Skill::Bullet;
using Vorn::Skill::BulletAsset;

constexpr int kProjectiles = 10000;
constexpr int kPairs = 1000;
constexpr float kFrame = 1.0f / 60.0f;
// Long enough that nothing arrives while the benchmark runs.
constexpr float kForever = 1e6f;
constexpr int kKinds = 7;

// A catalogue with a projectile and a line template, written once and loaded after every
// engine reset (which forgets the catalogue).
struct Content {
  Content() {
    const std::string folder = files.Writable();
    BenchFiles::Write(folder + "/catalog.json",
                      ToBytes(R"({"bundles": [{"name": "b", "file": "b.json"}], "assets": [
        {"address": "Bolt", "type": "GameObject", "bundle": "b", "guid": "b0000000000000000000000000000001"},
        {"address": "Ray", "type": "GameObject", "bundle": "b", "guid": "b0000000000000000000000000000002"}]})"));
    BenchFiles::Write(folder + "/b.json", ToBytes(R"({"assets": [
        {"name": "Bolt", "type": "GameObject", "object": {}},
        {"name": "Ray", "type": "GameObject", "object": {"components": [
          {"type": "LineRenderer"}, {"type": "FxBeam", "overrideWidth": true}]}}]})"));
    path = folder + "/catalog.json";
  }
  bool Load() const {
    auto catalogue = Engine::Catalog::LoadContentCatalogAsync(path);
    return catalogue.WaitForCompletion() != nullptr;
  }
  // An asset of the kind whose template is loaded.
  std::unique_ptr<BulletAsset> Asset(const char* guid) const {
    auto asset = std::make_unique<BulletAsset>();
    asset->bullet = Engine::AssetReference(guid);
    asset->bullet.LoadAssetAsync<Engine::GameObject>().WaitForCompletion();
    asset->randomX = 1;
    asset->randomY = 30;
    return asset;
  }
  BenchFiles files;
  std::string path;
};

Content& Shared() {
  static Content content;
  return content;
}

// Where projectile i starts and what it aims at.
Vector3 Start(int i) { return {static_cast<float>(i % 100), 1, static_cast<float>(i / 100)}; }
Vector3 Aim(int i) { return Start(i) + Vector3(i % 2 == 0 ? 30.0f : -30.0f, 0, 40); }

void Projectiles(benchmark::State& state) {
  Engine::Reset();
  if (!Shared().Load()) {
    state.SkipWithError("the catalogue does not load");
    return;
  }
  auto asset = Shared().Asset("b0000000000000000000000000000001");
  if (asset->Bullet() == nullptr) {
    state.SkipWithError("the projectile template does not load");
    return;
  }
  auto* unit = Engine::GameObject::Create("unit")->AddComponent<Attachable>();
  auto* muzzle = Engine::GameObject::Create("muzzle")->transform();
  std::vector<std::shared_ptr<IBullet>> flying;
  for (int i = 0; i < kProjectiles; ++i) {
    muzzle->set_position(Start(i));
    const Vector3 aim = Aim(i);
    std::shared_ptr<IBullet> b;
    switch (i % kKinds) {
      case 0: b = std::make_shared<MoveForward>(unit, muzzle, asset.get(), nullptr, aim, 100000, Vector3(), Vector3::forward, kForever); break;
      case 1: b = std::make_shared<MoveToTarget>(unit, muzzle, asset.get(), nullptr, aim, 100000, Vector3(), kForever); break;
      case 2: b = std::make_shared<MoveBezier>(unit, muzzle, asset.get(), nullptr, aim, 100000, Vector3(), kForever); break;
      case 3: b = std::make_shared<Circle>(unit, muzzle, asset.get(), nullptr, Start(i) - Vector3(0, 0, 40), 100000, Vector3(), kForever); break;
      case 4: b = std::make_shared<MoveParabola>(unit, muzzle, asset.get(), nullptr, aim, 100000, Vector3(), kForever); break;
      case 5: b = std::make_shared<Missile>(unit, muzzle, asset.get(), nullptr, aim, 100000, Vector3(), kForever); break;
      default: b = std::make_shared<Bomb>(unit, asset.get(), nullptr, aim, Vector3(), kForever, Vector3::forward); break;
    }
    b->Init();
    flying.push_back(b);
  }
  for (auto _ : state) {
    // As the registry walks its list: from the last, finished ones would be removed.
    for (std::size_t i = flying.size(); i-- > 0;)
      if (!flying[i]->IsFinish()) flying[i]->Update(kFrame);
  }
  benchmark::DoNotOptimize(flying.front()->transform()->position());
  state.SetItemsProcessed(state.iterations() * kProjectiles);
  flying.clear();
  Engine::Reset();
}
BENCHMARK(Projectiles);

// The same laws on plain arrays: the same vector and quaternion work per projectile and frame.
void BareMotionLoop(benchmark::State& state) {
  struct Shot {
    int kind;
    Vector3 position;
    Quaternion rotation;
    Vector3 aim, start, pos0, pos1, forward;
    float speed, time, cost, vx, vy, gravity;
    bool locked;
  };
  std::vector<Shot> shots;
  for (int i = 0; i < kProjectiles; ++i) {
    Shot s{};
    s.kind = i % kKinds;
    s.position = s.start = Start(i);
    s.aim = s.kind == 3 ? Start(i) - Vector3(0, 0, 40) : Aim(i);
    s.rotation = Quaternion::LookRotation(s.aim - s.position);
    s.speed = 10;
    s.time = kForever;
    s.pos0 = s.position + s.rotation * Vector3::forward;
    s.pos1 = s.position + (s.aim - s.position) * 0.5f;
    Vector3 d = s.aim - s.position;
    d.y = 0;
    s.forward = d.normalized();
    s.vx = s.speed * std::cos(0.5235988f);
    s.vy = s.speed * std::sin(0.5235988f);
    s.gravity = 2 * (s.vy * s.time) / (s.time * s.time);
    if (s.kind == 5) s.position = {s.aim.x, 1, s.aim.z};
    shots.push_back(s);
  }
  const float dt = kFrame;
  for (auto _ : state) {
    for (std::size_t i = shots.size(); i-- > 0;) {
      Shot& s = shots[i];
      switch (s.kind) {
        case 0: s.position += (s.rotation * Vector3::forward).normalized() * (dt * s.speed); break;
        case 1: {
          const Vector3 v = s.aim - s.position;
          s.time -= dt;
          const Quaternion q = Quaternion::LookRotation(v);
          if (!s.locked && Quaternion::Angle(q, s.rotation) < 5) {
            s.rotation = q;
            s.locked = true;
            s.speed = v.magnitude() / s.time;
          }
          s.rotation = Quaternion::Lerp(s.rotation, q, std::min(dt * 15, 1.0f));
          s.position += (s.locked ? v.normalized() : (s.rotation * Vector3::forward).normalized()) * (dt * s.speed);
          break;
        }
        case 2:
        case 3: {
          s.cost = std::min(s.cost + dt, s.time);
          const Vector3 p = Engine::Bezier::Cubic(s.position, s.pos0, s.pos1, s.aim, s.cost / s.time);
          if (p != s.position) s.rotation = Quaternion::LookRotation(p - s.position);
          s.position = p;
          break;
        }
        case 4: {
          s.cost += dt;
          const Vector3 p(s.start.x + s.cost * s.forward.x * s.vx, s.start.y + s.cost * s.vy - s.gravity * s.cost * s.cost / 2,
                          s.start.z + s.cost * s.forward.z * s.vx);
          if (p != s.position) s.rotation = Quaternion::LookRotation(p - s.position);
          s.position = p;
          break;
        }
        case 5:
          s.cost += dt;
          s.position += Vector3::down * (s.speed * dt);
          break;
        default: s.time -= dt; break;
      }
    }
  }
  benchmark::DoNotOptimize(shots.front().position);
  state.SetItemsProcessed(state.iterations() * kProjectiles);
}
BENCHMARK(BareMotionLoop);

// Every frame each of 1,000 pairs is beamed at again: the registry finds the pair's line and
// refreshes and widens it.
void BeamPairs(benchmark::State& state) {
  Engine::Reset();
  if (!Shared().Load()) {
    state.SkipWithError("the catalogue does not load");
    return;
  }
  auto asset = Shared().Asset("b0000000000000000000000000000002");
  if (asset->Bullet() == nullptr) {
    state.SkipWithError("the line template does not load");
    return;
  }
  asset->bulletType = Vorn::Skill::BulletType::Beam;
  std::vector<Attachable*> units;
  for (int i = 0; i < kPairs; ++i) {
    auto* unit = Engine::GameObject::Create("unit")->AddComponent<Attachable>();
    auto* enemy = Engine::GameObject::Create("enemy")->transform();
    unit->transform()->set_position(Start(i));
    enemy->set_position(Aim(i));
    unit->AddTarget(i, unit->transform());
    unit->AddTarget(kPairs + i, enemy);
    Beam first(unit, asset.get(), 100000, Vector3(), 0);
    units.push_back(unit);
  }
  for (auto _ : state)
    for (auto* unit : units) {
      Beam again(unit, asset.get(), 100000, Vector3(), 0);
      benchmark::DoNotOptimize(again.transform());
    }
  state.SetItemsProcessed(state.iterations() * kPairs);
  for (int i = 0; i < kPairs; ++i) BeamMgr::Ins().Remove(i, kPairs + i);
  Engine::Reset();
}
BENCHMARK(BeamPairs);

// The same search through the pairs in registration order (the exact pair, else a line from
// the same source) and the same width maths.
void BarePairWalk(benchmark::State& state) {
  struct Pair {
    int src, target;
    const void* source;
    float curTime, width;
    Vector3 from, to;
  };
  std::vector<int> sources(kPairs);
  std::vector<Pair> pairs;
  for (int i = 0; i < kPairs; ++i) pairs.push_back({i, kPairs + i, &sources[i], 0, 0, Start(i), Aim(i)});
  for (auto _ : state)
    for (int i = 0; i < kPairs; ++i) {
      const float flight = Vector3::Distance(pairs[i].from, pairs[i].to) / 10;
      for (auto& p : pairs) {
        if (p.src == i && p.target == kPairs + i) {
          p.curTime = flight * 0;
          p.width = std::clamp(p.width + 0.01f, 0.0f, 1.0f);
          break;
        }
        if (p.source == &sources[i]) break;
      }
    }
  benchmark::DoNotOptimize(pairs.back().width);
  state.SetItemsProcessed(state.iterations() * kPairs);
}
BENCHMARK(BarePairWalk);

const BenchRatio::Watch kProjectilesRatio("Projectiles", "BareMotionLoop", "3x");
const BenchRatio::Watch kBeamsRatio("BeamPairs", "BarePairWalk");

}  // namespace

VORN_BENCHMARK_MAIN();
