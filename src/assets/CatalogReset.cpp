/*
 * Forwards the reset to Engine::Catalog, marking it uninitialised once its parts are dropped.
 */
#include "assets/CatalogReset.h"

#include "engine/catalog/Catalog.h"

void CatalogReset::Clear() {
  Engine::Catalog::ClearResourceLocators();
  Engine::Catalog::ClearResourceProviders();
  Engine::Catalog::DropInstanceProvider();
  Engine::Catalog::MarkNotInitialized();
}
