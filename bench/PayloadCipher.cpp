// Decrypting a 16 MiB payload with the host's cipher beside one bare OpenSSL
// AES-256-CBC decryption of the same bytes. Goal: within 1.1x.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <cstring>

#include "BenchFiles.h"
#include "foundation/Encrypt.h"

namespace {
constexpr std::size_t kSize = 16u << 20;

const Bytes& Ciphertext() {
  static const Bytes cipher = *Encrypt().AESEncrypt(BenchFiles::Random(kSize));
  return cipher;
}

void HostCipher(benchmark::State& state) {
  const Bytes& cipher = Ciphertext();
  Encrypt encrypt;
  for (auto _ : state) benchmark::DoNotOptimize(encrypt.AESDecrypt(cipher));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}

void BareOpenSsl(benchmark::State& state) {
  const Bytes& cipher = Ciphertext();
  // Any key does for timing; padding errors are ignored, the work is the same.
  unsigned char key[32], iv[16];
  std::memset(key, 'k', sizeof key);
  std::memset(iv, 'v', sizeof iv);
  for (auto _ : state) {
    Bytes out(cipher.size() + 16);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_DecryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key, iv);
    int n = 0, tail = 0;
    EVP_DecryptUpdate(ctx, out.data(), &n, cipher.data(), static_cast<int>(cipher.size()));
    EVP_DecryptFinal_ex(ctx, out.data() + n, &tail);
    EVP_CIPHER_CTX_free(ctx);
    benchmark::DoNotOptimize(out);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}
}  // namespace

BENCHMARK(HostCipher)->Unit(benchmark::kMillisecond);
BENCHMARK(BareOpenSsl)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
