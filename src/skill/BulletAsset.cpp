#include "skill/BulletAsset.h"

#include <nlohmann/json.hpp>

#include "engine/catalog/AssetTypes.h"
#include "engine/scene/SceneDescription.h"

namespace Vorn::Skill {

BulletAsset::~BulletAsset() {
  // The empty effect's template came with the asset and goes with it.
  if (Engine::GameObject* go = emptyEffect.get()) Engine::Object::DestroyImmediate(go);
}

static const bool preloaderRegistered = [] {
  LoadMgr::AddPreloader([](Engine::Object* asset, const LoadMgr::ObjectListPtr& list) {
    auto* skill = dynamic_cast<BulletAsset*>(asset);
    if (skill != nullptr) skill->Preload(list);
    return skill != nullptr;
  });
  return true;
}();

void BulletAsset::Preload(const LoadMgr::ObjectListPtr& list) {
  auto& loader = LoadMgr::Ins();
  for (Engine::AssetReference* reference : {&bullet, &hit, &effect, &lockEffect, &getHit})
    loader.PreloadInPool(*reference, list);
  if (Engine::GameObject* go = emptyEffect.get()) loader.CreatePool(go, list);
}

namespace {

// A catalogue entry: the five template references as GUID texts, `emptyEffect` an object
// tree in the scene-description form, `layer` and `hitLayer` the layer numbers.
std::unique_ptr<BulletAsset> Read(const Engine::AssetSource& source) {
  auto asset = std::make_unique<BulletAsset>();
  const auto& e = source.entry;
  const std::pair<const char*, Engine::AssetReference BulletAsset::*> references[] = {
      {"bullet", &BulletAsset::bullet}, {"hit", &BulletAsset::hit}, {"effect", &BulletAsset::effect},
      {"lockEffect", &BulletAsset::lockEffect}, {"getHit", &BulletAsset::getHit}};
  for (const auto& [key, member] : references)
    if (e.contains(key)) (*asset).*member = e[key].get<Engine::AssetReference>();
  if (e.contains("emptyEffect"))
    asset->emptyEffect = Engine::SceneDescription::ReadTemplateJson(e["emptyEffect"], source.source + " emptyEffect");
  asset->layer = static_cast<EffectLayer>(e.value("layer", 0));
  asset->hitLayer = static_cast<EffectLayer>(e.value("hitLayer", 0));
  return asset;
}

const bool registered = [] {
  Engine::AssetTypes::Register<BulletAsset>("Vorn.Skill.BulletAsset", &Read);
  return true;
}();

}  // namespace
}  // namespace Vorn::Skill

Vorn::Skill::BulletAsset* LoadMgr::GetBullet(const std::string& address) {
  return LoadAsset<Vorn::Skill::BulletAsset>(address);
}
