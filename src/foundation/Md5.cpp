#include "foundation/Md5.h"

#include <openssl/evp.h>

#include <algorithm>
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

void ContentDigest::Append(std::span<const std::uint8_t> piece) {
  if (!headDone_) {
    const std::size_t take = std::min(head_.size() - headSize_, piece.size());
    std::copy_n(piece.begin(), take, head_.begin() + static_cast<std::ptrdiff_t>(headSize_));
    headSize_ += take;
    piece = piece.subspan(take);
    if (headSize_ < head_.size()) return;
    headDone_ = true;
    if (!(head_[0] == 0xEF && head_[1] == 0xBB && head_[2] == 0xBF)) md5_.Append(head_);
  }
  if (!piece.empty()) md5_.Append(piece);
}

std::string ContentDigest::FinishHex() {
  if (!headDone_) md5_.Append(std::span<const std::uint8_t>(head_.data(), headSize_));
  headSize_ = 0;
  headDone_ = false;
  return Md5::ToHex(md5_.Finish());
}
