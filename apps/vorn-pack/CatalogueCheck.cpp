#include "CatalogueCheck.h"

#include <functional>
#include <map>
#include <stdexcept>
#include <vector>

#include "engine/catalog/AssetReference.h"
#include "engine/catalog/Catalog.h"
#include "engine/timeline/TimelineAsset.h"
#include "skill/BulletAsset.h"
#include "skill/EffectTrack.h"

namespace {

using Engine::Catalog;

// Waits for the operation, and throws its message when it failed.
template <class Handle>
void Wait(const Handle& handle) {
  handle.WaitForCompletion();
  if (handle.Status() != Engine::AsyncOperationStatus::Succeeded) {
    const std::string error = handle.error();
    Catalog::Release(handle);
    throw std::runtime_error(error);
  }
}

template <class Handle>
void Finish(const Handle& handle) {
  Wait(handle);
  Catalog::Release(handle);
}

// A rule throws the reason an asset that loads would still fail in the host.
using AssetRule = std::function<void(const Engine::Object& asset, const Engine::ResourceLocation& location,
                                     const Engine::ResourceLocator& catalogue)>;

// A template reference the loader follows: unset is allowed, anything else must name an
// object template of the same catalogue (the loader looks it up there and otherwise skips it
// without a word).
void ReferenceResolves(const std::string& what, const Engine::AssetReference& reference,
                       const Engine::ResourceLocator& catalogue) {
  const std::string& guid = reference.AssetGUID();
  if (guid.empty()) return;
  if (!reference.RuntimeKeyIsValid())
    throw std::runtime_error(what + " \"" + guid + "\" is not a GUID (32 hexadecimal digits)");
  std::vector<Engine::ResourceLocation> found;
  if (!catalogue.Locate(guid, "GameObject", found))
    throw std::runtime_error(what + " names " + guid + ", which is the GUID of no object template in this catalogue");
}

// Templates go into the pool under their object's name, and the loader finds them again by
// address: the two must be one text.
void PooledNameIsAddress(const Engine::Object& asset, const Engine::ResourceLocation& location,
                         const Engine::ResourceLocator&) {
  if (asset.name() != location.PrimaryKey)
    throw std::runtime_error("its object is named \"" + asset.name() +
                             "\"; the loader pools templates by object name, so the address must be that name");
}

void SkillReferencesResolve(const Engine::Object& asset, const Engine::ResourceLocation&,
                            const Engine::ResourceLocator& catalogue) {
  const auto& skill = dynamic_cast<const Vorn::Skill::BulletAsset&>(asset);
  const std::pair<const char*, const Engine::AssetReference*> references[] = {
      {"bullet", &skill.bullet}, {"hit", &skill.hit}, {"effect", &skill.effect},
      {"lockEffect", &skill.lockEffect}, {"getHit", &skill.getHit}};
  for (const auto& [key, reference] : references) ReferenceResolves(key, *reference, catalogue);
}

void TimelineEffectsResolve(const Engine::Object& asset, const Engine::ResourceLocation&,
                            const Engine::ResourceLocator& catalogue) {
  const auto& timeline = dynamic_cast<const Engine::TimelineAsset&>(asset);
  for (const auto& output : timeline.outputs()) {
    if (dynamic_cast<const Vorn::Skill::EffectTrack*>(output.sourceObject) == nullptr) continue;
    const auto& clips = output.sourceObject->GetClips();
    for (std::size_t i = 0; i < clips.size(); ++i) {
      auto clip = std::dynamic_pointer_cast<Vorn::Skill::EffectPlayable>(clips[i]->asset);
      if (!clip) continue;
      ReferenceResolves("track \"" + output.sourceObject->name + "\" clip " + std::to_string(i) + " effect",
                        clip->effect, catalogue);
    }
  }
}

// By catalogue type; an asset kind the host's loader treats in its own way adds its rule here.
const std::map<std::string, AssetRule>& Rules() {
  static const std::map<std::string, AssetRule> rules = {
      {"GameObject", &PooledNameIsAddress},
      {"Vorn.Skill.BulletAsset", &SkillReferencesResolve},
      {"TimelineAsset", &TimelineEffectsResolve},
  };
  return rules;
}

void CheckAsset(const Engine::ResourceLocation& location, const Engine::ResourceLocator& catalogue,
                const std::string& name) {
  auto load = Catalog::LoadAssetAsync(location.PrimaryKey, location.ResourceType);
  Wait(load);
  try {
    auto rule = Rules().find(location.ResourceType);
    if (rule != Rules().end() && load.Result() != nullptr) rule->second(*load.Result(), location, catalogue);
  } catch (const std::exception& e) {
    Catalog::Release(load);
    throw std::runtime_error(name + ": \"" + location.PrimaryKey + "\" (" + location.ResourceType + "): " + e.what());
  }
  Catalog::Release(load);
}

}  // namespace

void CheckCatalogue(const std::filesystem::path& file, const std::string& name) {
  auto load = Catalog::LoadContentCatalogAsync(file.string());
  const Engine::ResourceLocatorPtr locator = load.WaitForCompletion();
  Finish(load);
  try {
    for (const auto& location : locator->Locations()) {
      if (location.ResourceType == "Scene") {
        auto scene = Catalog::LoadSceneAsync(location.PrimaryKey, Engine::LoadSceneMode::Additive, false);
        scene.Acquire();  // the unload releases one reference
        Finish(Catalog::UnloadSceneAsync(scene));
        Finish(scene);
      } else {
        CheckAsset(location, *locator, name);
      }
    }
  } catch (...) {
    Catalog::RemoveResourceLocator(locator);
    throw;
  }
  Catalog::RemoveResourceLocator(locator);
}
