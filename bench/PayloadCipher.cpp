// Decrypting a 16 MiB payload with the host's cipher beside the leanest OpenSSL loop doing the
// same work: AES-256-CBC over the same bytes with the padding checked, into a new buffer (as
// the loaders ask for) and into a buffer kept from call to call. Goal: within 1.1x.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <cstring>
#include <memory>

#include "BenchFiles.h"
#include "Ratio.h"
#include "foundation/Encrypt.h"

namespace {
constexpr std::size_t kSize = 16u << 20;

// The host's ciphertext, and one of the same plaintext under the anchor's own key pair, so that
// both sides end with a valid padding check.
const Bytes& HostCiphertext() {
  static const Bytes cipher = *Encrypt().AESEncrypt(BenchFiles::Random(kSize));
  return cipher;
}

struct AnchorKey {
  unsigned char key[32], iv[16];
  AnchorKey() {
    std::memset(key, 'k', sizeof key);
    std::memset(iv, 'v', sizeof iv);
  }
};
const AnchorKey kAnchor;

const Bytes& AnchorCiphertext() {
  static const Bytes cipher = [] {
    Bytes plain = BenchFiles::Random(kSize);
    Bytes out(plain.size() + 16);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, kAnchor.key, kAnchor.iv);
    int n = 0, tail = 0;
    EVP_EncryptUpdate(ctx, out.data(), &n, plain.data(), static_cast<int>(plain.size()));
    EVP_EncryptFinal_ex(ctx, out.data() + n, &tail);
    EVP_CIPHER_CTX_free(ctx);
    out.resize(static_cast<std::size_t>(n + tail));
    return out;
  }();
  return cipher;
}

// One decryption with the padding check; the plaintext length, or -1.
int LeanDecrypt(const Bytes& cipher, unsigned char* out) {
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  EVP_DecryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, kAnchor.key, kAnchor.iv);
  int n = 0, tail = 0;
  const bool ok = EVP_DecryptUpdate(ctx, out, &n, cipher.data(), static_cast<int>(cipher.size())) == 1 &&
                  EVP_DecryptFinal_ex(ctx, out + n, &tail) == 1;
  EVP_CIPHER_CTX_free(ctx);
  return ok ? n + tail : -1;
}

void HostNewBuffer(benchmark::State& state) {
  const Bytes& cipher = HostCiphertext();
  Encrypt encrypt;
  for (auto _ : state) {
    auto plain = encrypt.AESDecrypt(cipher);
    if (!plain) state.SkipWithError("does not decrypt");
    benchmark::DoNotOptimize(plain);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}

void LeanNewBuffer(benchmark::State& state) {
  const Bytes& cipher = AnchorCiphertext();
  for (auto _ : state) {
    // A fresh buffer that nothing fills before the cipher does.
    std::unique_ptr<unsigned char[]> out(new unsigned char[cipher.size() + 16]);
    if (LeanDecrypt(cipher, out.get()) < 0) state.SkipWithError("does not decrypt");
    benchmark::DoNotOptimize(out.get());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}

void HostKeptBuffer(benchmark::State& state) {
  const Bytes& cipher = HostCiphertext();
  Encrypt encrypt;
  Bytes plain;
  for (auto _ : state) {
    if (!encrypt.AESDecrypt(cipher, plain)) state.SkipWithError("does not decrypt");
    benchmark::DoNotOptimize(plain.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}

void LeanKeptBuffer(benchmark::State& state) {
  const Bytes& cipher = AnchorCiphertext();
  std::unique_ptr<unsigned char[]> out(new unsigned char[cipher.size() + 16]);
  for (auto _ : state) {
    if (LeanDecrypt(cipher, out.get()) < 0) state.SkipWithError("does not decrypt");
    benchmark::DoNotOptimize(out.get());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}
}  // namespace

BENCHMARK(HostNewBuffer)->Unit(benchmark::kMillisecond);
BENCHMARK(LeanNewBuffer)->Unit(benchmark::kMillisecond);
BENCHMARK(HostKeptBuffer)->Unit(benchmark::kMillisecond);
BENCHMARK(LeanKeptBuffer)->Unit(benchmark::kMillisecond);

const BenchRatio::Watch kNew("HostNewBuffer", "LeanNewBuffer", "1.1x");
const BenchRatio::Watch kKept("HostKeptBuffer", "LeanKeptBuffer", "1.1x");
VORN_BENCHMARK_MAIN();
