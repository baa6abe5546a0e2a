// MD5 of a 64 MiB file through the file service beside the same work done with OpenSSL
// directly: the file read in pieces of 256 KiB into one buffer kept for the whole read, each
// piece handed to the digest, as the service does. Goal: within 1.1x.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <cstdio>
#include <vector>

#include "BenchFiles.h"
#include "Ratio.h"

namespace {
constexpr std::size_t kSize = 64u << 20;
constexpr std::size_t kPiece = 256u << 10;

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
    std::FILE* in = std::fopen(path.c_str(), "rb");
    std::vector<unsigned char> piece(kPiece);
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    EVP_DigestInit_ex(ctx, EVP_md5(), nullptr);
    for (std::size_t n; (n = std::fread(piece.data(), 1, piece.size(), in)) > 0;) EVP_DigestUpdate(ctx, piece.data(), n);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_DigestFinal_ex(ctx, digest, &len);
    EVP_MD_CTX_free(ctx);
    std::fclose(in);
    benchmark::DoNotOptimize(digest);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}
}  // namespace

BENCHMARK(FileService)->Unit(benchmark::kMillisecond);
BENCHMARK(BareOpenSsl)->Unit(benchmark::kMillisecond);

const BenchRatio::Watch kRatio("FileService", "BareOpenSsl", "1.1x");
VORN_BENCHMARK_MAIN();
