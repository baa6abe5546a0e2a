#include "CatalogueCheck.h"

#include <stdexcept>

#include "engine/catalog/Catalog.h"

namespace {
// Waits for the operation, and throws its message when it failed; the handle is released.
template <class Handle>
void Finish(const Handle& handle) {
  handle.WaitForCompletion();
  const bool failed = handle.Status() != Engine::AsyncOperationStatus::Succeeded;
  const std::string error = handle.error();
  Engine::Catalog::Release(handle);
  if (failed) throw std::runtime_error(error);
}
}  // namespace

void CheckCatalogue(const std::filesystem::path& file) {
  using Engine::Catalog;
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
        Finish(Catalog::LoadAssetAsync(location.PrimaryKey, location.ResourceType));
      }
    }
  } catch (...) {
    Catalog::RemoveResourceLocator(locator);
    throw;
  }
  Catalog::RemoveResourceLocator(locator);
}
