#pragma once
// An MD5 digest object: one call hashes one whole buffer, or pieces are appended and the
// digest finished. Kept apart so that the file utilities can hand one object to several
// digests, as their callers expect.
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "foundation/Bytes.h"

class Md5 {
 public:
  using Digest = std::array<std::uint8_t, 16>;

  Md5();
  ~Md5();
  Md5(const Md5&) = delete;
  Md5& operator=(const Md5&) = delete;

  Digest ComputeHash(std::span<const std::uint8_t> data);

  // The same digest over pieces given in order; Finish ends it and the next Append starts a
  // new one.
  void Append(std::span<const std::uint8_t> piece);
  Digest Finish();
  Digest ComputeHash(std::string_view data) {
    return ComputeHash(std::span(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()));
  }

  // Two lower-case hexadecimal digits per byte, in byte order.
  static std::string ToHex(std::span<const std::uint8_t> bytes);

 private:
  struct Impl;
  Impl* impl_;
};

// The digest the host takes of a file's content: its bytes without a leading UTF-8 byte-order
// mark, appended in pieces of any size. A content shorter than a mark, or cut short inside
// one, is hashed as it stands (the first bytes wait until three have come or the end).
class ContentDigest {
 public:
  void Append(std::span<const std::uint8_t> piece);
  // Lower-case hexadecimal; the next Append starts a new digest.
  std::string FinishHex();

 private:
  Md5 md5_;
  std::array<std::uint8_t, 3> head_{};
  std::size_t headSize_ = 0;
  bool headDone_ = false;
};
