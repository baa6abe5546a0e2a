/*
 * Tests the cipher from three sides: round trips of whole buffers, comparison with a recorded
 * ciphertext, and streams fed in pieces. An Encrypt object hands out encrypting and decrypting
 * streams, each driven by Update calls and a closing Finish, and their joined output must equal
 * that of the one-call forms whatever the piece size. Unusable input is reported by an empty
 * result or false, not by an exception.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "foundation/Encrypt.h"

namespace {
Bytes ReadFixture(const char* name) {
  // A file that cannot be opened gives empty bytes, which is why the caller asserts that the
  // ciphertext is not empty.
  std::ifstream in(std::string(VORN_TEST_FIXTURES) + "/foundation/" + name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}
Bytes Pattern(std::size_t n) {
  Bytes b(n);
  // Gives 3, 10, 17 and so on, cut to eight bits. The sequence repeats only after 256 bytes, so
  // swapped or doubled blocks within that stretch show up.
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(i * 7 + 3);
  return b;
}
}  // namespace

TEST(Encrypt, RoundTripsAndPadsToWholeBlocks) {
  struct Case {
    std::size_t plain, cipher;
  };
  Encrypt cipher;
  // Padding adds 1 to 16 bytes, so 15 fits into 16 but a full 16 grows to 32. Likewise 1025 needs
  // 65 blocks, or 1040 bytes.
  for (Case c : {Case{0, 16}, {15, 16}, {16, 32}, {17, 32}, {1025, 1040}, {5000, 5008}}) {
    SCOPED_TRACE(c.plain);
    Bytes plain = Pattern(c.plain);
    auto encrypted = cipher.AESEncrypt(plain);
    ASSERT_TRUE(encrypted);
    EXPECT_EQ(encrypted->size(), c.cipher);
    auto decrypted = cipher.AESDecrypt(*encrypted);
    ASSERT_TRUE(decrypted);
    EXPECT_EQ(*decrypted, plain);
  }
}

TEST(Encrypt, MatchesTheCiphertextOfTheOpensslCommandForTheDefaultPair) {
  // The recorded ciphertext holds for one key and vector only, so a build with another pair skips
  // the comparison.
  if (std::string(VORN_CIPHER_KEY) != "907%wttmoc" || std::string(VORN_CIPHER_VECTOR) != "pqmzrtwvbnxs!84")
    GTEST_SKIP() << "the build uses its own key pair";
  Bytes plain = ReadFixture("cipher-plain.txt");
  Bytes expected = ReadFixture("cipher-openssl.bin");
  ASSERT_FALSE(expected.empty());
  Encrypt cipher;
  EXPECT_EQ(cipher.AESEncrypt(plain), expected);
  EXPECT_EQ(cipher.AESDecrypt(expected), plain);
}

TEST(Encrypt, BadInputGivesNullNeverThrows) {
  Encrypt cipher;
  auto good = *cipher.AESEncrypt(Pattern(40));
  // 40 bytes encrypt to 48; without the last byte, 47 is no multiple of the block size.
  Bytes cut(good.begin(), good.end() - 1);
  Bytes damagedPadding = good;
  damagedPadding.back() ^= 0x5A;
  EXPECT_FALSE(cipher.AESDecrypt(cut));
  EXPECT_FALSE(cipher.AESDecrypt(Bytes{}));
  EXPECT_FALSE(cipher.AESDecrypt(OptBytes{}));
  EXPECT_FALSE(cipher.AESEncrypt(OptBytes{}));
  // A damaged last block almost always breaks the padding; either way no exception.
  EXPECT_NO_THROW(cipher.AESDecrypt(damagedPadding));
}

TEST(Encrypt, PiecesAndAKeptBufferGiveWhatOneCallGives) {
  Encrypt cipher;
  Bytes kept;
  for (std::size_t n : {0u, 15u, 16u, 17u, 1025u, 70000u, 33u}) {
    SCOPED_TRACE(n);
    const Bytes plain = Pattern(n);
    const Bytes whole = *cipher.AESEncrypt(plain);
    // Into a buffer kept from the case before (larger or smaller than this plaintext).
    ASSERT_TRUE(cipher.AESDecrypt(whole, kept));
    EXPECT_EQ(kept, plain);
    for (std::size_t piece : {1u, 7u, 16u, 1000u, 1u << 20}) {
      SCOPED_TRACE(piece);
      auto run = [&](Encrypt::Stream stream, const Bytes& in) {
        // An Update may also put out bytes held from earlier calls, so the room is one block
        // larger than the piece.
        Bytes out, room(piece + Encrypt::Stream::kBlock);
        std::size_t written = 0;
        for (std::size_t at = 0; at < in.size(); at += piece) {
          const std::size_t len = std::min(piece, in.size() - at);
          EXPECT_TRUE(stream.Update(std::span(in.data() + at, len), room, written));
          out.insert(out.end(), room.begin(), room.begin() + static_cast<std::ptrdiff_t>(written));
        }
        // For an empty plaintext the loop above never runs, and the whole ciphertext, one block of
        // padding, comes from Finish.
        if (!stream.Finish(room, written)) return OptBytes{};
        out.insert(out.end(), room.begin(), room.begin() + static_cast<std::ptrdiff_t>(written));
        return OptBytes{out};
      };
      EXPECT_EQ(run(cipher.Encrypting(), plain), whole);
      EXPECT_EQ(run(cipher.Decrypting(), whole), plain);
    }
  }
  // Bad input fails at the end, a room too small at once; a spent stream stays spent.
  Bytes damaged = *cipher.AESEncrypt(Pattern(40));
  damaged.back() ^= 0x5A;
  Bytes room(64);
  std::size_t written = 0;
  auto decrypting = cipher.Decrypting();
  // The padding in the last block is judged only by Finish, so Update still succeeds on damaged
  // input.
  EXPECT_TRUE(decrypting.Update(damaged, room, written));
  EXPECT_FALSE(decrypting.Finish(room, written));
  EXPECT_FALSE(decrypting.Update(damaged, room, written));
  auto cut = cipher.Decrypting();
  // 33 bytes are two blocks and one byte over, which no padded ciphertext can be.
  EXPECT_TRUE(cut.Update(std::span(damaged.data(), 33), room, written));
  EXPECT_FALSE(cut.Finish(room, written));
  auto small = cipher.Encrypting();
  Bytes tiny(16);
  // 16 bytes of input are refused with 16 bytes of room, since a block beyond the input is
  // required. The refusal spends the stream, so Finish fails even with the larger room.
  EXPECT_FALSE(small.Update(Pattern(16), tiny, written));
  EXPECT_FALSE(small.Finish(room, written));
  EXPECT_FALSE(cipher.AESDecrypt(std::span(damaged.data(), 33), kept));
}
