// Downloading 200 files of 1 KB to 8 MB from a loopback server: the download engine (size
// known, one transfer at a time) beside the curl command fetching the same files over one
// connection; with every file's digest checked, the engine beside curl followed by the same
// check of each file it wrote (the file service's MD5 of the file, compared with the expected
// one). The ratios of the times are the figures to watch.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "../tests/assets/DownloadTestSupport.h"
#include "../tests/assets/LoopbackHttpServer.h"
#include "BenchFiles.h"
#include "Ratio.h"
#include "assets/DownloadMgr.h"
#include "foundation/FileUtils.h"

namespace {

constexpr int kFiles = 200;

struct Corpus {
  TestSupport::LoopbackHttpServer server;
  std::vector<std::string> names;
  std::vector<std::string> digests;
  std::vector<std::uint32_t> sizes;
  std::uint64_t total = 0;

  Corpus() {
    for (int i = 0; i < kFiles; ++i) {
      // Sizes spread evenly on a log scale from 1 KB to 8 MB.
      const double f = static_cast<double>(i) / (kFiles - 1);
      const auto size = static_cast<std::size_t>(1024.0 * std::pow(8192.0, f));
      std::string body = TestSupport::Content(size, static_cast<unsigned>(i + 1));
      names.push_back("f" + std::to_string(i) + ".bin");
      digests.push_back(TestSupport::Md5Hex(body));
      sizes.push_back(static_cast<std::uint32_t>(size));
      total += size;
      server.Put("/" + names.back(), std::move(body));
    }
  }
};

Corpus& Files() {
  static Corpus corpus;
  return corpus;
}

BenchFiles& Folders() {
  static BenchFiles folders;
  return folders;
}

void BM_DownloadEngine(benchmark::State& state) {
  Corpus& corpus = Files();
  const std::string out = Folders().Writable() + "/engine";
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(out);
    DownloadMgr mgr;
    int done = 0;
    int failed = 0;
    state.ResumeTiming();
    for (int i = 0; i < kFiles; ++i) {
      auto unit = std::make_shared<DownloadUnit>();
      unit->name = corpus.names[static_cast<size_t>(i)];
      unit->downUrl = corpus.server.Url("/" + unit->name);
      unit->savePath = out + "/" + unit->name;
      unit->size = corpus.sizes[static_cast<size_t>(i)];
      if (state.range(0) != 0) unit->md5 = corpus.digests[static_cast<size_t>(i)];
      unit->completeFun = [&](const DownloadUnitPtr&) { ++done; };
      unit->errorFun = [&](const DownloadUnitPtr&, const std::string&) { ++failed; };
      mgr.DownloadAsync(unit);
    }
    while (done + failed < kFiles) {
      mgr.Update();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (failed > 0) state.SkipWithError("some downloads failed");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Files().total));
}

void BM_CurlCommand(benchmark::State& state) {
  Corpus& corpus = Files();
  const std::string out = Folders().Writable() + "/curl";
  const std::string config = Folders().Writable() + "/curl.conf";
  {
    std::ofstream conf(config);
    for (const auto& name : corpus.names)
      conf << "url = \"" << corpus.server.Url("/" + name) << "\"\noutput = \"" << out << "/" << name << "\"\n";
  }
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(out);
    std::filesystem::create_directories(out);
    state.ResumeTiming();
    if (std::system(("curl -s -K " + config).c_str()) != 0) state.SkipWithError("curl failed");
    if (state.range(0) == 0) continue;
    for (std::size_t i = 0; i < corpus.names.size(); ++i)
      if (FileUtils::Ins().GetMd5HashFromFile(out + "/" + corpus.names[i]) != corpus.digests[i])
        state.SkipWithError("a file came with the wrong digest");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Files().total));
}

}  // namespace

// Argument 1: every file's digest checked, as the update flow does; 0: transfer only.
BENCHMARK(BM_DownloadEngine)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_CurlCommand)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

const BenchRatio::Watch kChecked("BM_DownloadEngine/1", "BM_CurlCommand/1");
const BenchRatio::Watch kTransfer("BM_DownloadEngine/0", "BM_CurlCommand/0");

VORN_BENCHMARK_MAIN();
