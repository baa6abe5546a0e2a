#pragma once
// The symmetric cipher of the packaged payloads (the settings file and the script modules):
// AES-256-CBC with PKCS#7 padding, a fixed key and initialisation vector that are build
// settings shared with the packaging tool. The stored form is the bare ciphertext.
#include <memory>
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
  // The same into the caller's buffer, which then holds exactly the plaintext; a buffer kept
  // from call to call is reused without being cleared first. False on failure (the buffer's
  // content is then unspecified).
  bool AESDecrypt(std::span<const std::uint8_t> Data, Bytes& plain) const;

  // The cipher over an input given in pieces of any size, for files too large to hold: the
  // output, piece by piece, is that of one call over the whole input. Update writes what a
  // piece yields into `room`, which has space for the piece and one block more; Finish writes
  // the last block (padding added on encryption, checked and removed on decryption) into a
  // room of at least one block. `written` tells how much. False on any failure (a room too
  // small among them), after which the stream is spent.
  class Stream {
   public:
    static constexpr std::size_t kBlock = 16;
    ~Stream();
    Stream(Stream&&) noexcept;
    Stream& operator=(Stream&&) noexcept;
    bool Update(std::span<const std::uint8_t> piece, std::span<std::uint8_t> room, std::size_t& written);
    bool Finish(std::span<std::uint8_t> room, std::size_t& written);

   private:
    friend class Encrypt;
    struct State;
    explicit Stream(bool encrypt);
    std::unique_ptr<State> state_;
  };
  Stream Encrypting() const { return Stream(true); }
  Stream Decrypting() const { return Stream(false); }
};
