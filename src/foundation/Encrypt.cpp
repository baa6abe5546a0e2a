#include "foundation/Encrypt.h"

#include <openssl/evp.h>

#include <array>
#include <cstring>
#include <memory>
#include <string_view>

// The key and vector texts come from the build (cache variables VORN_CIPHER_KEY and
// VORN_CIPHER_VECTOR) so that a deployment can change them without touching the source.
#ifndef VORN_CIPHER_KEY
#error "VORN_CIPHER_KEY must be defined by the build"
#endif
#ifndef VORN_CIPHER_VECTOR
#error "VORN_CIPHER_VECTOR must be defined by the build"
#endif

namespace {

// The texts right-padded with blanks to the key and block length, then cut to it.
template <std::size_t N>
std::array<unsigned char, N> Derive(std::string_view text) {
  std::array<unsigned char, N> out;
  out.fill(' ');
  std::memcpy(out.data(), text.data(), std::min(N, text.size()));
  return out;
}

struct CtxFree {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

OptBytes Run(std::span<const std::uint8_t> in, bool encrypt) {
  if (!encrypt && in.size() % 16 != 0) return std::nullopt;
  const auto key = Derive<32>(VORN_CIPHER_KEY);
  const auto iv = Derive<16>(VORN_CIPHER_VECTOR);
  std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
  if (!ctx) return std::nullopt;
  if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(),
                        encrypt ? 1 : 0) != 1)
    return std::nullopt;
  if (in.size() > static_cast<std::size_t>(INT32_MAX) - 32) return std::nullopt;
  Bytes out(in.size() + 16);
  int written = 0;
  if (!in.empty() && EVP_CipherUpdate(ctx.get(), out.data(), &written, in.data(),
                                      static_cast<int>(in.size())) != 1)
    return std::nullopt;
  int tail = 0;
  if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) != 1) return std::nullopt;
  out.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(tail));
  return out;
}

}  // namespace

OptBytes Encrypt::AESEncrypt(std::span<const std::uint8_t> Data) const { return Run(Data, true); }

OptBytes Encrypt::AESEncrypt(const OptBytes& Data) const {
  if (!Data) return std::nullopt;
  return Run(*Data, true);
}

OptBytes Encrypt::AESDecrypt(std::span<const std::uint8_t> Data) const {
  return Run(Data, false);
}

OptBytes Encrypt::AESDecrypt(const OptBytes& Data) const {
  if (!Data) return std::nullopt;
  return Run(*Data, false);
}
