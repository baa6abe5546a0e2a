// Reading a package manifest of 40,000 entries and looking every path up once, beside the
// same work done with a bare list and a hash map of paths (the leanest reader of the format).
// Goal: within 1.5x.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "Ratio.h"
#include "assets/Project.h"

namespace {
// Both benchmarks parse the same serialized manifest and add up the sizes found for the same
// paths, once through the Project class and once through a hand-written reader. The bytes and the
// path list are each built on first use and then shared through static locals. Entry i carries
// size i, so a run that finds every path sums to 799,980,000.
constexpr int kEntries = 40000;

std::string PathOf(int i) { return "assetbundle/android/bundle_" + std::to_string(i) + ".bundle"; }

const std::vector<std::uint8_t>& Bytes() {
  static const std::vector<std::uint8_t> bytes = [] {
    VersionCtrl::Project p;
    p.mainVersion = 1;
    p.Init();
    for (int i = 0; i < kEntries; ++i)
      p.Add(VersionCtrl::AssetItem(PathOf(i), "0123456789abcdef0123456789abcdef", static_cast<std::uint32_t>(i)));
    return VersionCtrl::Project::ToBytes(p);
  }();
  return bytes;
}

const std::vector<std::string>& Paths() {
  static const std::vector<std::string> paths = [] {
    std::vector<std::string> out;
    for (int i = 0; i < kEntries; ++i) out.push_back(PathOf(i));
    return out;
  }();
  return paths;
}

void ManifestReadAndLookUp(benchmark::State& state) {
  for (auto _ : state) {
    const VersionCtrl::Project p = VersionCtrl::Project::FromBytes(Bytes());
    std::uint64_t sum = 0;
    for (const auto& path : Paths()) sum += p.Get(path).size;
    benchmark::DoNotOptimize(sum);
  }
}

struct Entry {
  std::uint32_t size;
  std::string path;
  std::string md5;
};

void BareListAndMap(benchmark::State& state) {
  for (auto _ : state) {
    const std::vector<std::uint8_t>& b = Bytes();
    // The hand-written reader skips the first 12 bytes, takes the entry count from there and finds
    // the first entry at offset 16.
    std::size_t at = 12;
    auto u32 = [&] {
      std::uint32_t v;
      // Copied rather than read through a cast pointer, because strings of varying length leave
      // the offset unaligned.
      std::memcpy(&v, b.data() + at, 4);
      at += 4;
      return v;
    };
    auto text = [&] {
      // The length comes before the characters, so the 35 characters of PathOf(0) move the offset
      // by 39 bytes.
      const std::uint32_t n = u32();
      std::string s(reinterpret_cast<const char*>(b.data() + at), n);
      at += n;
      return s;
    };
    const std::uint32_t count = u32();
    std::vector<Entry> list;
    std::unordered_map<std::string, std::size_t> index;
    for (std::uint32_t i = 0; i < count; ++i) {
      Entry e;
      e.size = u32();
      e.path = text();
      e.md5 = text();
      // The index stores the position the entry is about to take, so it must be read before the
      // push. When a path repeats, the first entry stays and later ones are dropped.
      if (index.emplace(e.path, list.size()).second) list.push_back(std::move(e));
    }
    std::uint64_t sum = 0;
    for (const auto& path : Paths()) {
      auto it = index.find(path);
      if (it != index.end()) sum += list[it->second].size;
    }
    benchmark::DoNotOptimize(sum);
  }
}
}  // namespace

BENCHMARK(ManifestReadAndLookUp)->Unit(benchmark::kMillisecond);
BENCHMARK(BareListAndMap)->Unit(benchmark::kMillisecond);

// Both names must match the registered functions, or no ratio line is printed.
const BenchRatio::Watch kRatio("ManifestReadAndLookUp", "BareListAndMap", "1.5x");
VORN_BENCHMARK_MAIN();
