// Loading one asset from a bundle of 100, 1,000 or 3,000 assets through the catalogue (load by
// address, wait, release), the asset picked at random. The cost of a load must not rise with
// the size of its bundle.
#include <benchmark/benchmark.h>

#include <map>
#include <random>
#include <string>

#include "BenchFiles.h"
#include "Ratio.h"
#include "engine/catalog/Catalog.h"
#include "engine/loop/Engine.h"
#include "engine/resources/TextAsset.h"

namespace {

// A catalogue folder with one bundle of `count` text assets, made once per count.
std::string Catalogue(int count) {
  static BenchFiles files;
  static std::map<int, std::string> made;
  if (auto it = made.find(count); it != made.end()) return it->second;
  const std::string folder = files.Writable() + "/catalog" + std::to_string(count);
  std::filesystem::create_directories(folder);
  std::string catalog = R"({"bundles": [{"name": "words", "file": "words.json"}], "assets": [)";
  std::string bundle = R"({"assets": [)";
  for (int i = 0; i < count; ++i) {
    const std::string name = "Word" + std::to_string(i);
    catalog += std::string(i ? "," : "") + R"({"address": ")" + name + R"(", "type": "TextAsset", "bundle": "words"})";
    bundle += std::string(i ? "," : "") + R"({"name": ")" + name + R"(", "type": "TextAsset", "text": "the text of )" +
              name + R"( as a sentence of some length"})";
  }
  BenchFiles::Write(folder + "/catalog.json", ToBytes(catalog + "]}"));
  BenchFiles::Write(folder + "/words.json", ToBytes(bundle + "]}"));
  return made[count] = folder + "/catalog.json";
}

void BM_LoadFromABundleOf(benchmark::State& state) {
  Engine::Reset();
  const int count = static_cast<int>(state.range(0));
  auto catalogue = Engine::Catalog::LoadContentCatalogAsync(Catalogue(count));
  if (!catalogue.WaitForCompletion()) {
    state.SkipWithError("the catalogue does not load");
    return;
  }
  Engine::Catalog::Release(catalogue);
  std::mt19937 rng(5);
  for (auto _ : state) {
    auto load = Engine::Catalog::LoadAssetAsync<Engine::TextAsset>("Word" + std::to_string(rng() % count));
    benchmark::DoNotOptimize(load.WaitForCompletion());
    Engine::Catalog::Release(load);
  }
  state.SetItemsProcessed(state.iterations());
  Engine::Reset();
}
BENCHMARK(BM_LoadFromABundleOf)->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond);

const BenchRatio::Watch kFlat("BM_LoadFromABundleOf/3000", "BM_LoadFromABundleOf/100", "flat");

}  // namespace

VORN_BENCHMARK_MAIN();
