#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "foundation/Encrypt.h"

namespace {
Bytes ReadFixture(const char* name) {
  std::ifstream in(std::string(VORN_TEST_FIXTURES) + "/foundation/" + name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}
Bytes Pattern(std::size_t n) {
  Bytes b(n);
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(i * 7 + 3);
  return b;
}
}  // namespace

TEST(Encrypt, RoundTripsAndPadsToWholeBlocks) {
  struct Case {
    std::size_t plain, cipher;
  };
  Encrypt cipher;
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
