#pragma once
// The symmetric cipher of the packaged payloads (the settings file and the script modules):
// AES-256-CBC with PKCS#7 padding, a fixed key and initialisation vector that are build
// settings shared with the packaging tool. The stored form is the bare ciphertext.
#include <span>

#include "foundation/Bytes.h"

class Encrypt {
 public:
  // Ciphertext of 16 * (n / 16 + 1) bytes; nullopt on any failure. Never logs, never throws.
  OptBytes AESEncrypt(std::span<const std::uint8_t> Data) const;
  OptBytes AESEncrypt(const Bytes& Data) const { return AESEncrypt(std::span<const std::uint8_t>(Data)); }
  OptBytes AESEncrypt(const OptBytes& Data) const;

  // Plaintext with the padding removed; nullopt for a length that is not whole blocks, bad
  // padding (wrong key, damaged file) or any other fault. Never logs, never throws.
  OptBytes AESDecrypt(std::span<const std::uint8_t> Data) const;
  OptBytes AESDecrypt(const Bytes& Data) const { return AESDecrypt(std::span<const std::uint8_t>(Data)); }
  OptBytes AESDecrypt(const OptBytes& Data) const;
};
