/*
 * Pins down the MD5 digests FileUtils gives for files and text, and the rule that a UTF-8 byte
 * order mark at the very start does not count. Known values check the file route, then a large
 * body compares file, one-call and piecewise digests. ContentDigest applies the mark rule to
 * content arriving in pieces, and is checked against an Md5 taken of the content without its
 * leading mark.
 */
#include "engine/log/Log.h"
#include "foundation/ContentFixture.h"
#include "foundation/Md5.h"

using Engine::LogCapture;
using Digests = ContentFixture;

TEST_F(Digests, FileDigestsAgainstKnownValues) {
  struct Case {
    const char* name;
    std::string content;
    const char* md5;  // from an independent tool
  };
  // The marked literal is split before "abc" because a hex escape takes in every hex digit that
  // follows it, and a, b and c are hex digits.
  const Case cases[] = {
      {"empty", "", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"marked-abc", "\xEF\xBB\xBF" "abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"mark-only", "\xEF\xBB\xBF", "d41d8cd98f00b204e9800998ecf8427e"},
      {"fox", "The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
      // Cut short inside a mark: hashed as it stands.
      {"cut-mark", "\xEF\xBB", "de092cae1d2c06b5fd4997682a298235"},
  };
  auto& files = FileUtils::Ins();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = writable + "/" + c.name;
    Put(path, c.content);
    EXPECT_EQ(files.GetMd5HashFromFile(path), c.md5);
  }
  // Files on disk are digested in pieces: pieces of any size give the one-call digest, and a
  // mark is skipped only at the very start.
  std::string big(700 * 1024, '\0');
  // A varied pattern, unlike a constant fill, lets a piece that is skipped, doubled or out of
  // order change the digest.
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>((i * 7919u) >> 3);
  Md5 whole;
  const std::string bigDigest = Md5::ToHex(whole.ComputeHash(big));
  Put(writable + "/big", big);
  // The mark moves the body by three bytes, so piece boundaries fall at other places in it than in
  // the unmarked file.
  Put(writable + "/marked-big", "\xEF\xBB\xBF" + big);
  EXPECT_EQ(files.GetMd5HashFromFile(writable + "/big"), bigDigest);
  EXPECT_EQ(files.GetMd5HashFromFile(writable + "/marked-big"), bigDigest);
  Md5 pieces;
  // 700 * 1024 is 716800 bytes: seven pieces of 100000 and a last one of 16800.
  for (std::size_t at = 0; at < big.size(); at += 100000) {
    const std::size_t n = std::min<std::size_t>(100000, big.size() - at);
    pieces.Append(std::span(reinterpret_cast<const std::uint8_t*>(big.data()) + at, n));
  }
  EXPECT_EQ(Md5::ToHex(pieces.Finish()), bigDigest);
  EXPECT_EQ(Md5::ToHex(pieces.Finish()), "d41d8cd98f00b204e9800998ecf8427e") << "a finished digest starts afresh";
  // An empty packaged file must still give the digest of no input, although getBytes reports such
  // a file as null.
  Put(packaged + "/packaged-empty", "");
  EXPECT_EQ(files.GetMd5HashFromFile(packaged + "/packaged-empty"), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST_F(Digests, MissingFileGivesEmptyTextWithoutALine) {
  LogCapture capture;
  EXPECT_EQ(FileUtils::Ins().GetMd5HashFromFile(writable + "/none"), "");
  EXPECT_TRUE(capture.Entries().empty());
  // The two calls differ on a missing file: GetMd5HashFromFile returns empty text, GetFileMd5
  // throws.
  EXPECT_THROW(FileUtils::Ins().GetFileMd5(writable + "/none"), std::invalid_argument);
}

TEST_F(Digests, TextDigestsAndEqualityIgnoreTheMark) {
  auto& files = FileUtils::Ins();
  EXPECT_EQ(files.GenMd5("abc"), "900150983cd24fb0d6963f7d28e17f72");
  Put(writable + "/a.txt", "same text");
  Put(writable + "/b.txt", "\xEF\xBB\xBF" "same text");
  Put(writable + "/c.txt", "other text");
  EXPECT_EQ(files.GetFileMd5(writable + "/b.txt"), files.GenMd5("same text"));
  EXPECT_TRUE(files.EqualsMd5(writable + "/a.txt", writable + "/b.txt"));
  EXPECT_FALSE(files.EqualsMd5(writable + "/a.txt", writable + "/c.txt"));
  // A missing file counts as unequal here and raises nothing.
  EXPECT_FALSE(files.EqualsMd5(writable + "/a.txt", writable + "/none.txt"));
  Md5 md5;
  const std::uint8_t raw[] = {0x00, 0xAB, 0xFF};
  // The bytes are only written out as hex, not hashed: two lower-case digits each, with the
  // leading zero of 00 kept.
  EXPECT_EQ(FileUtils::GetMd5Hash(md5, raw), "00abff");
}

TEST(ContentDigest, PiecesOfAnySizeGiveTheDigestOfTheWholeWithoutTheMark) {
  struct Case {
    const char* name;
    std::string content;
    std::string digestOf;  // what the digest must be taken of
  };
  const std::string body = "The quick brown fox jumps over the lazy dog";
  const Case cases[] = {
      {"marked", "\xEF\xBB\xBF" + body, body},
      {"plain", body, body},
      {"mark only", "\xEF\xBB\xBF", ""},
      {"cut inside a mark", "\xEF\xBB", "\xEF\xBB"},
      {"mark not at the start", "a\xEF\xBB\xBF", "a\xEF\xBB\xBF"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    Md5 whole;
    const std::string expected = Md5::ToHex(whole.ComputeHash(c.digestOf));
    // Pieces of one or two bytes split the mark across calls, so the decision to skip it has to
    // wait until three bytes have come or the input ends. For EF BB alone, the two bytes must
    // still be hashed at the finish.
    for (std::size_t piece : {1u, 2u, 3u, 4u, 64u}) {
      SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(piece));
      ContentDigest digest;
      for (std::size_t at = 0; at < c.content.size(); at += piece) {
        const std::size_t n = std::min(piece, c.content.size() - at);
        digest.Append(std::span(reinterpret_cast<const std::uint8_t*>(c.content.data()) + at, n));
      }
      EXPECT_EQ(digest.FinishHex(), expected);
      EXPECT_EQ(digest.FinishHex(), "d41d8cd98f00b204e9800998ecf8427e") << "a finished digest starts afresh";
    }
  }
}
