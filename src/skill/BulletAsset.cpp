/*
 * Reads a skill asset from its JSON entry, resolves its templates and starts their pooling. Static
 * registration gives the asset system a reader and the loader a preload hook. Read sends each key
 * through the Fields table, whose setters write straight into the asset's members, and treats the
 * inline empty effect separately because the asset owns that object. Preload starts the loads, and
 * Resolve later picks up what they produced.
 */
#include "skill/BulletAsset.h"

#include <functional>
#include <map>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioJson.h"
#include "engine/catalog/AssetTypes.h"
#include "engine/math/MathJson.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/SceneDescription.h"
#include "engine/timeline/TimelineAsset.h"

namespace Vorn::Skill {

namespace {

int LayerOf(EffectLayer layer) { return layer == EffectLayer::Bullet ? Engine::LayerMask::NameToLayer("Bullet") : 0; }

template <class E>
std::function<void(BulletAsset&, const nlohmann::json&)> EnumOf(E BulletAsset::*member) {
  // The value-initialised E{} only selects the NamesOf overload for this enumeration; its value is
  // not stored.
  return [member](BulletAsset& a, const nlohmann::json& v) { a.*member = static_cast<E>(Engine::ReadTimelineEnum(v, NamesOf(E{}))); };
}

template <class V>
std::function<void(BulletAsset&, const nlohmann::json&)> ValueOf(V BulletAsset::*member) {
  return [member](BulletAsset& a, const nlohmann::json& v) { a.*member = v.get<V>(); };
}

using Reader = std::function<void(BulletAsset&, const nlohmann::json&)>;

const std::map<std::string, Reader>& Fields() {
  // Built on first use and shared by later reads. A new asset field needs a row here, or Read
  // rejects its key as unknown.
  static const std::map<std::string, Reader> fields = {
      {"bulletType", EnumOf(&BulletAsset::bulletType)},
      {"muzzleType", EnumOf(&BulletAsset::muzzleType)},
      {"oneByOne", ValueOf(&BulletAsset::oneByOne)},
      {"bullet", ValueOf(&BulletAsset::bullet)},
      {"lockEffect", ValueOf(&BulletAsset::lockEffect)},
      {"hit", ValueOf(&BulletAsset::hit)},
      {"getHit", ValueOf(&BulletAsset::getHit)},
      {"autoRemove", ValueOf(&BulletAsset::autoRemove)},
      {"hitSoundRef", [](BulletAsset& a, const nlohmann::json& v) { Engine::Audio::from_json(v, a.hitSoundRef); }},
      {"layer", EnumOf(&BulletAsset::layer)},
      {"hitLayer", EnumOf(&BulletAsset::hitLayer)},
      {"speed", ValueOf(&BulletAsset::speed)},
      {"randomX", ValueOf(&BulletAsset::randomX)},
      {"randomY", ValueOf(&BulletAsset::randomY)},
      {"randomZ", ValueOf(&BulletAsset::randomZ)},
      {"offset", ValueOf(&BulletAsset::offset)},
      {"effect", ValueOf(&BulletAsset::effect)},
      {"effectTime", ValueOf(&BulletAsset::effectTime)},
      {"count", ValueOf(&BulletAsset::count)},
      {"fireTime", ValueOf(&BulletAsset::fireTime)},
      {"endWay", EnumOf(&BulletAsset::endWay)},
      {"endRadius", ValueOf(&BulletAsset::endRadius)},
      {"speedMin", ValueOf(&BulletAsset::speedMin)},
      {"speedMax", ValueOf(&BulletAsset::speedMax)},
  };
  return fields;
}

// The initialiser runs for its side effects when the program's statics are set up; the bool merely
// gives it something to initialise.
const bool registered = [] {
  Engine::AssetTypes::Register<BulletAsset>(
      "Vorn.Skill.BulletAsset", [](const Engine::AssetSource& source) { return BulletAsset::Read(source.entry, source.source); });
  LoadMgr::AddPreloader([](Engine::Object* asset, const LoadMgr::ObjectListPtr& list) {
    auto* skill = dynamic_cast<BulletAsset*>(asset);
    if (skill != nullptr) skill->Preload(list);
    // Reports whether the asset was of this type, even when list is null.
    return skill != nullptr;
  });
  return true;
}();

}  // namespace

BulletAsset::~BulletAsset() {
  // The empty effect's template came with the asset and goes with it.
  if (Engine::GameObject* go = ownEmptyEffect_.get()) Engine::Object::DestroyImmediate(go);
}

int BulletAsset::Layer() const { return LayerOf(layer); }

int BulletAsset::HitLayer() const { return LayerOf(hitLayer); }

Engine::GameObject* BulletAsset::Resolve(const Engine::AssetReference& reference) {
  if (auto* loaded = dynamic_cast<Engine::GameObject*>(reference.Asset())) return loaded;
  // Checked before the cache lookup, so an unset reference gives no template rather than a search
  // with an invalid key.
  if (!reference.RuntimeKeyIsValid()) return nullptr;
  return LoadMgr::Ins().FormCache<Engine::GameObject>(reference.AssetGUID());
}

void BulletAsset::Preload(const LoadMgr::ObjectListPtr& list) {
  auto& loader = LoadMgr::Ins();
  for (Engine::AssetReference* reference : {&bullet, &hit, &effect, &lockEffect, &getHit})
    loader.PreloadInPool(*reference, list);
  // This template is already an object, not a reference to load, so its pool is created directly.
  if (Engine::GameObject* go = emptyEffect.get()) loader.CreatePool(go, list);
}

std::unique_ptr<BulletAsset> BulletAsset::Read(const nlohmann::json& entry, const std::string& source) {
  // Keys absent from the entry keep the defaults of a new asset.
  auto asset = std::make_unique<BulletAsset>();
  for (const auto& [key, value] : entry.items()) {
    if (key == "name" || key == "type") continue;
    if (key == "emptyEffect") {
      // Ownership is recorded at once: if a later key throws, the unique_ptr destroys the asset
      // and its destructor destroys this template too.
      asset->ownEmptyEffect_ = Engine::SceneDescription::ReadTemplateJson(value, source + " emptyEffect");
      asset->emptyEffect = asset->ownEmptyEffect_;
      continue;
    }
    auto field = Fields().find(key);
    if (field == Fields().end()) throw std::invalid_argument(key + ": unknown field");
    try {
      field->second(*asset, value);
    } catch (const std::exception& e) {
      // Prefixes the key so the message names the field: a string given for "speed" fails as
      // "speed: " followed by the parser's text.
      throw std::invalid_argument(key + ": " + e.what());
    }
  }
  return asset;
}

}  // namespace Vorn::Skill

Vorn::Skill::BulletAsset* LoadMgr::GetBullet(const std::string& address) {
  return LoadAsset<Vorn::Skill::BulletAsset>(address);
}
