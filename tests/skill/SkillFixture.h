#pragma once
// The skill fixture content (tests/fixtures/skill) in a fresh packaged content folder, a clean
// engine on a manual clock, and the asset loader with that content catalogue loaded.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "assets/LoadMgr.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Behaviour.h"
#include "foundation/ContentFixture.h"
#include "skill/BulletKinds.h"
#include "skill/BulletMgr.h"
#include "skill/EffectMgr.h"
#include "skill/ILockAble.h"
#include "skill/IRemove.h"
#include "skill/ISize.h"
#include "skill/TransformUtility.h"

class SkillFixture : public ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    Engine::Reset();
    clock = std::make_shared<Engine::ManualClock>();
    Engine::Time::SetClock(clock);
    std::filesystem::copy(std::string(VORN_TEST_FIXTURES) + "/" + Content(), packaged + "/assetbundle",
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    LoadMgr::Ins().LoadContentCatalogAsync();
    EffectMgr::Ins().Clear();
    // The shared manager's duplicate filter, whatever another test left in the hook.
    TransformUtility::filterEffect = [](Engine::GameObject* go, Engine::Vector3 pos) {
      return EffectMgr::Ins().filterEffect(go, pos);
    };
  }
  // The fixture content folder under tests/fixtures.
  virtual std::string Content() const { return "skill"; }
  void TearDown() override {
    if (spied_) TransformUtility::loadFunc = *spied_;
    BulletMgr::Ins().Destroy();
    EffectMgr::Ins().Clear();
    Engine::Reset();
    Engine::Time::SetClock(std::make_shared<Engine::RealClock>());
    ContentFixture::TearDown();
  }
  void Step(float dt = 0.05f, int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      clock->Advance(dt);
      Engine::step(dt);
    }
  }
  // Pools a template of the fixture content and gives it (what the preloading of a skill does).
  Engine::GameObject* Pooled(const std::string& guid) {
    Engine::AssetReference reference(guid);
    LoadMgr::Ins().PreloadInPoolWait(reference);
    return LoadMgr::Ins().FormCache<Engine::GameObject>(guid);
  }

  // From now on every spawn through the spawn helpers is written down with its template's
  // name and place.
  void SpyOnSpawns() {
    auto pooled = TransformUtility::loadFunc;
    spied_ = pooled;
    TransformUtility::loadFunc = [this, pooled](Engine::GameObject* prefab, Engine::Vector3 p, Engine::Quaternion r) {
      Engine::GameObject* go = pooled(prefab, p, r);
      if (go != nullptr) spawned.push_back({prefab->name(), go, p});
      return go;
    };
  }
  struct Spawn {
    std::string name;
    Engine::Ref<Engine::GameObject> go;
    Engine::Vector3 at;
  };
  // The spawns of that template written down so far.
  std::vector<Spawn> Spawned(const std::string& name) const {
    std::vector<Spawn> out;
    for (const auto& s : spawned)
      if (s.name == name) out.push_back(s);
    return out;
  }

  std::shared_ptr<Engine::ManualClock> clock;
  Engine::LogCapture log;
  std::vector<Spawn> spawned;

 private:
  // The spawn hook the spy stands in front of, put back at the end of the test.
  std::optional<std::function<Engine::GameObject*(Engine::GameObject*, Engine::Vector3, Engine::Quaternion)>> spied_;
};

// A projectile kind that records what the factory gave it and what was asked of it.
class ProbeBullet : public Vorn::Skill::Bullet::IBullet, public Vorn::Skill::ILockAble {
 public:
  struct Record {
    Vorn::Skill::BulletType kind;
    Engine::Transform* muzzle;
    Engine::Transform* target;
    Engine::Vector3 targetPos;
    int speed;
    Engine::Vector3 size;
    Engine::Vector3 forward;
    float time;
  };
  static std::vector<Record>& Built() {
    static std::vector<Record> built;
    return built;
  }
  // Registers this kind for `type`; `finished` builds projectiles that are done at once.
  static void Install(Vorn::Skill::BulletType type, bool finished = false) {
    Vorn::Skill::BulletKinds::Register(type, [type, finished](const Vorn::Skill::BulletBuild& b) {
      Built().push_back({type, b.muzzle, b.target, b.targetPos, b.speed, b.size, b.forward, b.time});
      auto bullet = std::make_shared<ProbeBullet>();
      bullet->finished = finished;
      bullet->shown = Engine::GameObject::Create("probe");
      return bullet;
    });
  }
  static void Uninstall() {
    for (int t = 0; t <= 9; ++t) Vorn::Skill::BulletKinds::Register(static_cast<Vorn::Skill::BulletType>(t), nullptr);
    Built().clear();
  }

  Engine::Transform* transform() const override { return shown.get() ? shown->transform() : nullptr; }
  void set_transform(Engine::Transform* value) override { shown = value ? value->gameObject() : nullptr; }
  Engine::Audio::EventReference eventName() const override { return sound; }
  void set_eventName(const Engine::Audio::EventReference& value) override { sound = value; }
  void Update(float) override { ++updates; }
  void Remove() override { ++removes; }
  bool IsFinish() override { return finished; }
  void Init() override { ++inits; }
  void SetLock(Engine::Transform* target, Engine::GameObject* lockEffect) override {
    lockedOn = target;
    lockMarker = lockEffect;
  }
  void SetEmptyEffect(Engine::GameObject* effect) override { emptyEffect = effect; }

  bool finished = false;
  int updates = 0, removes = 0, inits = 0;
  Engine::Ref<Engine::GameObject> shown;
  Engine::Audio::EventReference sound;
  Engine::Transform* lockedOn = nullptr;
  Engine::GameObject* lockMarker = nullptr;
  Engine::GameObject* emptyEffect = nullptr;
};

// A target that knows its size.
class SizedTarget : public Engine::Cloneable<SizedTarget, Engine::Behaviour>, public Vorn::Skill::ISize {
 public:
  Engine::Vector3 size;
  Engine::Vector3 Size() override { return size; }
};

// A unit that tells its subscribers when scripts take it off the field.
class RemovableUnit : public Engine::Cloneable<RemovableUnit, Engine::Behaviour>, public IRemove {
 public:
  void add_OnRemove(Handler handler, const void* key) override { handlers.emplace_back(key, std::move(handler)); }
  void remove_OnRemove(const void* key) override {
    for (auto it = handlers.rbegin(); it != handlers.rend(); ++it)
      if (it->first == key) {
        handlers.erase(std::next(it).base());
        return;
      }
  }
  void Raise() {
    auto copy = handlers;
    for (auto& [key, handler] : copy) handler();
  }
  std::vector<std::pair<const void*, Handler>> handlers;
};
