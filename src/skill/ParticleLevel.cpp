/*
 * Limits how many particles an effect may show, according to a tier shared by the whole game.
 * Awake records the particle systems with their authored counts and applies the tier, and OnEnable
 * applies it again only when it has changed since. Caps are worked out from the recorded counts,
 * not from the current ones, so moving between tiers does not wear them down.
 */
#include "skill/ParticleLevel.h"

#include <algorithm>

#include "core/DevicePerformanceUtil.h"
#include "engine/app/Application.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace {
// The particle tier follows the device tier whenever the scripts set its quality.
const bool kFollowsDeviceTier = [] {
  DevicePerformanceUtil::AddQualityFollower([](DevicePerformanceLevel level) {
    ParticleLevel::deviceLevel = level == DevicePerformanceLevel::High  ? DeviceLevel::High
                                 : level == DevicePerformanceLevel::Mid ? DeviceLevel::Medium
                                                                        : DeviceLevel::Low;
  });
  Engine::ComponentRegistry::Register<ParticleLevel>("ParticleLevel")
      .Field("MediumCount", &ParticleLevel::MediumCount)
      .Field("LowCount", &ParticleLevel::LowCount);
  return true;
}();

// An upper limit, not a goal: an effect authored with 500 particles gets 200, one with 50 keeps
// 50.
constexpr int kHighCap = 200;
}  // namespace

void ParticleLevel::Awake() {
  // The two lists are filled together and paired by index, so they are also cleared together.
  particleSystems.clear();
  particlesCount.clear();
  for (auto* ps : GetComponentsInChildren<Engine::ParticleSystem>(true)) {
    particleSystems.emplace_back(ps);
    particlesCount.push_back(ps->main().maxParticles);
  }
  // A part that is already set wins over the search by name.
  if (High == nullptr) High = Find("h");
  if (Medium == nullptr) Medium = Find("m");
  SetLevel();
  lastLevel = deviceLevel;
}

void ParticleLevel::OnEnable() {
  if (deviceLevel == lastLevel) return;
  lastLevel = deviceLevel;
  SetLevel();
}

void ParticleLevel::SetLevel() {
  if (!Engine::Application::isPlaying()) return;
  switch (deviceLevel) {
    case DeviceLevel::Low: SetMaxParticle(LowCount); break;
    case DeviceLevel::Medium: SetMaxParticle(MediumCount); break;
    case DeviceLevel::High:
      // The parts are shown before the caps are set, because SetMaxParticle passes over systems
      // that are not active in the hierarchy.
      SetActive(High.get(), true);
      SetActive(Medium.get(), true);
      ResetMaxParticle();
      break;
  }
}

void ParticleLevel::SetMaxParticle(int count) {
  for (std::size_t i = 0; i < particleSystems.size() && i < particlesCount.size(); ++i) {
    Engine::ParticleSystem* ps = particleSystems[i].get();
    // With LowCount 15, a system authored with 100 is capped at 15 and one authored with 10 stays
    // at 10.
    if (ps != nullptr && ps->gameObject()->activeInHierarchy()) ps->main().maxParticles = std::min(particlesCount[i], count);
  }
}

void ParticleLevel::ResetMaxParticle() { SetMaxParticle(kHighCap); }

void ParticleLevel::SetActive(Engine::GameObject* go, bool on) {
  if (Engine::Ref<Engine::GameObject>(go) != nullptr) go->SetActive(on);
}

Engine::GameObject* ParticleLevel::Find(const std::string& name) const {
  Engine::Transform* t = transform();
  for (int i = 0; i < t->childCount(); ++i)
    if (t->GetChild(i)->name() == name) return t->GetChild(i)->gameObject();
  return nullptr;
}

// Entries are replaced in place, so each system keeps its index and with it its count.
void ParticleLevel::RemapReferences(const Engine::ObjectRemap& remap) {
  High = remap(High);
  Medium = remap(Medium);
  for (auto& ps : particleSystems) ps = remap(ps);
}
