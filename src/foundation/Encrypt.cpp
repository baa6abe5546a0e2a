#include "foundation/Encrypt.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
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

constexpr std::size_t kBlock = 16;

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
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

// A context set up with the build's key pair, or none.
Ctx Begin(bool encrypt) {
  const auto key = Derive<32>(VORN_CIPHER_KEY);
  const auto iv = Derive<kBlock>(VORN_CIPHER_VECTOR);
  Ctx ctx(EVP_CIPHER_CTX_new());
  if (!ctx) return nullptr;
  if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
    return nullptr;
  return ctx;
}

// Runs the whole input into `out`, which has room for the input and one block more; the
// written length, or -1.
long long RunInto(EVP_CIPHER_CTX* ctx, std::span<const std::uint8_t> in, std::uint8_t* out) {
  int written = 0;
  if (!in.empty() && EVP_CipherUpdate(ctx, out, &written, in.data(), static_cast<int>(in.size())) != 1) return -1;
  int tail = 0;
  if (EVP_CipherFinal_ex(ctx, out + written, &tail) != 1) return -1;
  return static_cast<long long>(written) + tail;
}

bool Fits(std::span<const std::uint8_t> in) { return in.size() <= static_cast<std::size_t>(INT_MAX) - 2 * kBlock; }

// The plaintext or ciphertext in a new buffer. A new vector is filled with zeros before
// anything is written to it: grown a piece at a time just before the cipher writes that piece,
// the zeros are written while the piece is in cache rather than in a pass over the payload of
// their own. Callers that decrypt again and again keep a buffer and use the overload that
// writes into it.
OptBytes Run(std::span<const std::uint8_t> in, bool encrypt) {
  if (!encrypt && in.size() % kBlock != 0) return std::nullopt;
  if (!Fits(in)) return std::nullopt;
  Ctx ctx = Begin(encrypt);
  if (!ctx) return std::nullopt;
  constexpr std::size_t kPiece = 64u << 10;
  Bytes out;
  out.reserve(in.size() + kBlock);
  std::size_t done = 0;
  for (std::size_t at = 0; at < in.size(); at += kPiece) {
    const std::size_t n = std::min(kPiece, in.size() - at);
    out.resize(done + n + kBlock);  // an update writes at most the piece and one block more
    int written = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data() + done, &written, in.data() + at, static_cast<int>(n)) != 1)
      return std::nullopt;
    done += static_cast<std::size_t>(written);
  }
  out.resize(done + kBlock);
  int tail = 0;
  if (EVP_CipherFinal_ex(ctx.get(), out.data() + done, &tail) != 1) return std::nullopt;
  out.resize(done + static_cast<std::size_t>(tail));
  return out;
}

}  // namespace

OptBytes Encrypt::AESEncrypt(std::span<const std::uint8_t> Data) const { return Run(Data, true); }

OptBytes Encrypt::AESEncrypt(const OptBytes& Data) const {
  if (!Data) return std::nullopt;
  return Run(*Data, true);
}

OptBytes Encrypt::AESDecrypt(std::span<const std::uint8_t> Data) const { return Run(Data, false); }

OptBytes Encrypt::AESDecrypt(const OptBytes& Data) const {
  if (!Data) return std::nullopt;
  return Run(*Data, false);
}

bool Encrypt::AESDecrypt(std::span<const std::uint8_t> Data, Bytes& plain) const {
  if (Data.size() % kBlock != 0 || !Fits(Data)) return false;
  Ctx ctx = Begin(false);
  if (!ctx) return false;
  // Grown only when too small, so that a kept buffer is not filled with zeros again.
  if (plain.size() < Data.size() + kBlock) plain.resize(Data.size() + kBlock);
  const long long n = RunInto(ctx.get(), Data, plain.data());
  if (n < 0) return false;
  plain.resize(static_cast<std::size_t>(n));
  return true;
}

// Stream --------------------------------------------------------------------------------------

struct Encrypt::Stream::State {
  Ctx ctx;
  bool failed = false;
};

Encrypt::Stream::Stream(bool encrypt) : state_(std::make_unique<State>()) {
  state_->ctx = Begin(encrypt);
  state_->failed = !state_->ctx;
}

Encrypt::Stream::~Stream() = default;
Encrypt::Stream::Stream(Stream&&) noexcept = default;
Encrypt::Stream& Encrypt::Stream::operator=(Stream&&) noexcept = default;

bool Encrypt::Stream::Update(std::span<const std::uint8_t> piece, std::span<std::uint8_t> room,
                             std::size_t& written) {
  written = 0;
  if (!state_ || state_->failed) return false;
  if (piece.empty()) return true;
  if (!Fits(piece) || room.size() < piece.size() + kBlock) return state_->failed = true, false;
  int n = 0;
  if (EVP_CipherUpdate(state_->ctx.get(), room.data(), &n, piece.data(), static_cast<int>(piece.size())) != 1)
    return state_->failed = true, false;
  written = static_cast<std::size_t>(n);
  return true;
}

bool Encrypt::Stream::Finish(std::span<std::uint8_t> room, std::size_t& written) {
  written = 0;
  if (!state_ || state_->failed || room.size() < kBlock) return false;
  state_->failed = true;  // spent either way
  int n = 0;
  if (EVP_CipherFinal_ex(state_->ctx.get(), room.data(), &n) != 1) return false;
  written = static_cast<std::size_t>(n);
  return true;
}
