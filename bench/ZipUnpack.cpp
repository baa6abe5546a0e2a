// Unpacking a 2,000-entry zip with the file service beside "unzip -q" on the same file.
// Goal: within 1.2x.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "BenchFiles.h"
#include "Ratio.h"

namespace {
// Both benchmarks unpack one shared archive, built on first use, into separate folders beside it.
// Each clears its own folder with the clock paused, so every timed pass starts without the files
// of the pass before.
constexpr int kEntries = 2000;

const std::string& Archive() {
  static BenchFiles files;
  static const std::string zip = [] {
    std::string source = files.Writable() + "/source";
    // Files spread over 40 folders in seven sizes from 1024 to 7024 bytes: number 45 becomes
    // d5/f45.bin with 4024 bytes.
    for (int i = 0; i < kEntries; ++i) {
      std::string folder = source + "/d" + std::to_string(i % 40);
      std::filesystem::create_directories(folder);
      BenchFiles::Write(folder + "/f" + std::to_string(i) + ".bin", BenchFiles::Random(1024 + (i % 7) * 1000));
    }
    std::string path = files.Writable() + "/pack.zip";
    FileUtils::PackFiles(path, source);
    std::filesystem::remove_all(source);
    return path;
  }();
  return zip;
}

std::string Output(const char* name) { return FileUtils::FolderPart(Archive()) + "/" + name; }

void FileService(benchmark::State& state) {
  const std::string& zip = Archive();
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(Output("host"));
    state.ResumeTiming();
    FileUtils::Ins().unZip(zip, "host");
  }
}

void UnzipCommand(benchmark::State& state) {
  // The -o switch overwrites without asking, so the command cannot stop at a prompt.
  const std::string command = "unzip -q -o " + Archive() + " -d " + Output("unzip");
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(Output("unzip"));
    state.ResumeTiming();
    if (std::system(command.c_str()) != 0) state.SkipWithError("unzip failed");
  }
}
}  // namespace

// Wall time is needed because unzip works in a child process, whose CPU time is not charged to
// this one.
BENCHMARK(FileService)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(UnzipCommand)->Unit(benchmark::kMillisecond)->UseRealTime();
const BenchRatio::Watch kRatio("FileService", "UnzipCommand", "1.2x");

VORN_BENCHMARK_MAIN();
