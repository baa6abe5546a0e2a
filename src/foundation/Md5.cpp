#include "foundation/Md5.h"

#include <openssl/evp.h>

#include <stdexcept>

struct Md5::Impl {
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  bool open = false;

  void Begin() {
    if (open) return;
    if (EVP_DigestInit_ex(ctx, EVP_md5(), nullptr) != 1) throw std::runtime_error("MD5 digest failed");
    open = true;
  }
};

Md5::Md5() : impl_(new Impl) {
  if (!impl_->ctx) {
    delete impl_;
    throw std::runtime_error("MD5 digest could not be created");
  }
}

Md5::~Md5() {
  EVP_MD_CTX_free(impl_->ctx);
  delete impl_;
}

Md5::Digest Md5::ComputeHash(std::span<const std::uint8_t> data) {
  impl_->open = false;
  Append(data);
  return Finish();
}

void Md5::Append(std::span<const std::uint8_t> piece) {
  impl_->Begin();
  if (EVP_DigestUpdate(impl_->ctx, piece.data(), piece.size()) != 1) {
    impl_->open = false;
    throw std::runtime_error("MD5 digest failed");
  }
}

Md5::Digest Md5::Finish() {
  impl_->Begin();
  impl_->open = false;
  Digest out{};
  unsigned int len = 0;
  if (EVP_DigestFinal_ex(impl_->ctx, out.data(), &len) != 1 || len != out.size())
    throw std::runtime_error("MD5 digest failed");
  return out;
}

std::string Md5::ToHex(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (std::uint8_t b : bytes) {
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 15]);
  }
  return out;
}
