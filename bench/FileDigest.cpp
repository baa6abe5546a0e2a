// MD5 of a 64 MiB file through the file service beside the same work (read whole, one
// digest call) done with OpenSSL directly. Goal: within 1.1x.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <fstream>
#include <iterator>

#include "BenchFiles.h"

namespace {
constexpr std::size_t kSize = 64u << 20;

const std::string& File() {
  static BenchFiles files;
  static const std::string path = [] {
    std::string p = files.Writable() + "/big.bin";
    BenchFiles::Write(p, BenchFiles::Random(kSize));
    return p;
  }();
  return path;
}

void FileService(benchmark::State& state) {
  const std::string& path = File();
  for (auto _ : state) benchmark::DoNotOptimize(FileUtils::Ins().GetMd5HashFromFile(path));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}

void BareOpenSsl(benchmark::State& state) {
  const std::string& path = File();
  for (auto _ : state) {
    std::ifstream in(path, std::ios::binary);
    in.seekg(0, std::ios::end);
    Bytes data(static_cast<std::size_t>(in.tellg()));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()));
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(data.data(), data.size(), digest, &len, EVP_md5(), nullptr);
    benchmark::DoNotOptimize(digest);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}
}  // namespace

BENCHMARK(FileService)->Unit(benchmark::kMillisecond);
BENCHMARK(BareOpenSsl)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
