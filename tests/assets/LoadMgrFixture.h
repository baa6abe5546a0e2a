/*
 * Gives loader tests an engine time that moves only through Step, so load frames and pool delays
 * do not depend on real time. SetUp resets the engine before it installs the clock and copies the
 * catalogue, and Loaded then loads that catalogue on request. TearDown resets again and puts a
 * real clock back for whatever runs next.
 */
#pragma once
// The loader's fixture catalogue (tests/fixtures/loader) copied into a fresh packaged content
// folder, a clean engine and a manual clock; the loader starts with no catalogue loaded.
#include <filesystem>
#include <memory>

#include "assets/LoadMgr.h"
#include "assets/SpawnPool.h"
#include "engine/catalog/CatalogProbes.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "foundation/ContentFixture.h"

class LoadMgrFixture : public ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    Engine::Reset();
    clock = std::make_shared<Engine::ManualClock>();
    Engine::Time::SetClock(clock);
    PutCatalogue();
  }
  void TearDown() override {
    Engine::Reset();
    Engine::Time::SetClock(std::make_shared<Engine::RealClock>());
    ContentFixture::TearDown();
  }

  void PutCatalogue() {
    // Overwriting lets a test call this again to restore a catalogue file it removed.
    std::filesystem::copy(std::string(VORN_TEST_FIXTURES) + "/loader", packaged + "/assetbundle",
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  }
  void Step(float dt = 0.05f, int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      // The clock moves before the engine steps, so code reading the time during a step sees the
      // new frame's value.
      clock->Advance(dt);
      Engine::step(dt);
    }
  }
  LoadMgr& Loaded() {
    auto& loader = LoadMgr::Ins();
    loader.LoadContentCatalogAsync();
    return loader;
  }
  Tessarine::PrefabPool* PoolOf(Engine::GameObject* prefab) { return LoadMgr::Ins().spawnPool().GetPrefabPool(prefab); }

  std::shared_ptr<Engine::ManualClock> clock;
  Engine::LogCapture log;
};
