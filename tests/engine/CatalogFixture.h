#pragma once
// A clean engine with the fixture catalogue (tests/fixtures/catalog) loaded.
#include <string>

#include "SceneFixture.h"
#include "engine/catalog/Catalog.h"
#include "engine/catalog/CatalogProbes.h"

namespace EngineTest {

// A typed asset for the registry: its loader needs "colour".
class Swatch : public Engine::Object {
 public:
  std::string colour;
};

inline void RegisterSwatch() {
  Engine::AssetTypes::Register<Swatch>("Swatch", [](const Engine::AssetSource& source) {
    auto swatch = std::make_unique<Swatch>();
    swatch->colour = source.entry.at("colour").get<std::string>();
    return swatch;
  });
}

class CatalogFixture : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    RegisterSwatch();
    auto load = Engine::Catalog::LoadContentCatalogAsync(Folder() + "/catalog.json");
    ASSERT_TRUE(load.WaitForCompletion()) << load.error();
    Engine::Catalog::Release(load);
  }
  static std::string Folder() { return std::string(VORN_TEST_FIXTURES) + "/catalog"; }
};

}  // namespace EngineTest
