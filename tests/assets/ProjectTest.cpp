/*
 * Checks the byte layout of a package manifest and the comparison of two manifests. Most tests
 * build a `Project` through `Manifest`, turn it into bytes and read it back, or feed hand-written
 * bytes from `Raw` straight to the reader. The last test goes through a file on disk, which needs
 * the content fixture. In the versions `Manifest` sets, 1, 2 and 3 differ so that a swapped field
 * would show up.
 */
#include <gtest/gtest.h>

#include "assets/Project.h"
#include "foundation/ContentFixture.h"

using VersionCtrl::AssetItem;
using VersionCtrl::Project;

namespace {

// Takes ints and casts each one, so that a byte such as 0xFF can stand in a braced list without a
// narrowing error.
std::vector<std::uint8_t> Raw(std::initializer_list<int> values) {
  std::vector<std::uint8_t> out;
  for (int v : values) out.push_back(static_cast<std::uint8_t>(v));
  return out;
}

Project Manifest(std::initializer_list<AssetItem> items) {
  Project p;
  p.mainVersion = 1;
  p.subVersion = 2;
  p.updateVersion = 3;
  p.Init();
  for (const auto& i : items) p.Add(i);
  return p;
}

}  // namespace

TEST(Project, EmptyManifestLayout) {
  const auto bytes = Project::ToBytes(Manifest({}));
  // Four little-endian 32-bit numbers: the versions 1, 2 and 3, then an entry count of 0.
  EXPECT_EQ(bytes, Raw({1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0}));
  Project back = Project::FromBytes(bytes);
  EXPECT_EQ(back.DisplayVersion(), "1.2.3");
  ASSERT_TRUE(back.assets);
  EXPECT_TRUE(back.assets->empty());
}

TEST(Project, EntriesRoundTripWithUtf8LengthsInBytes) {
  Project p = Manifest({{"a/b.zip", "0123", 70000}, {"语言/文件.txt", "ab", 5}});
  const auto bytes = Project::ToBytes(p);
  // Second path: 6 CJK characters of 3 bytes each plus "/" and ".txt".
  const std::string cjk = "语言/文件.txt";
  // The header takes 16 bytes. The first entry takes 23: its size (4), path length (4), 7 bytes of
  // path, digest length (4) and 4 bytes of digest.
  EXPECT_EQ(bytes.size(), 16u + (4 + 4 + 7 + 4 + 4) + (4 + 4 + cjk.size() + 4 + 2));
  Project back = Project::FromBytes(bytes);
  ASSERT_EQ(back.assets->size(), 2u);
  EXPECT_EQ((*back.assets)[1].path, cjk);
  // 70000 does not fit in 16 bits, so a size cut to two bytes would come back as 4464.
  EXPECT_EQ((*back.assets)[0].size, 70000u);
  EXPECT_EQ(Project::ToBytes(back), bytes);
}

TEST(Project, DuplicatePathsKeepTheFirstAndTrailingBytesAreIgnored) {
  Project p;
  p.Init();
  p.Add({"x", "first", 1});
  p.Add({"x", "second", 2});
  EXPECT_EQ(p.assets->size(), 1u);
  EXPECT_EQ(p.Get("x").md5, "first");
  EXPECT_FALSE(p.Get("y"));

  auto bytes = Project::ToBytes(Manifest({{"x", "m", 1}}));
  bytes.push_back(0xAB);
  EXPECT_EQ(Project::FromBytes(bytes).Get("x").md5, "m");
}

TEST(Project, DamagedBytes) {
  // Cut inside the versions, inside an entry's size, a negative length, a length past the end.
  EXPECT_THROW(Project::FromBytes(Raw({1, 0, 0})), VersionCtrl::EndOfDataError);
  EXPECT_THROW(Project::FromBytes(Raw({1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0, 9})),
               VersionCtrl::EndOfDataError);
  // The entry count is 1 and the size 5, then the path length reads as -1. That is an invalid
  // argument, not an end of data.
  EXPECT_THROW(Project::FromBytes(Raw({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 5, 0, 0, 0,
                                         0xFF, 0xFF, 0xFF, 0xFF})),
               std::invalid_argument);
  // A digest whose declared length runs past the end is cut at the end.
  auto cut = Project::FromBytes(Raw({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 5, 0, 0, 0, 2, 0, 0,
                                     0, 'a', 'b', 9, 0, 0, 0, 'c', 'd'}));
  EXPECT_EQ(cut.Get("ab").md5, "cd");
  EXPECT_THROW(Project::FromBytes(Raw({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 5, 0, 0, 0, 99})),
               VersionCtrl::EndOfDataError);
}

TEST(Project, Difference) {
  Project mine = Manifest({{"same", "1", 1}, {"changed", "2", 2}, {"gone", "3", 3}});
  Project other = Manifest({{"same", "1", 100}, {"changed", "22", 2}, {"new", "4", 4}});
  auto diff = mine.GetDiff(other);
  ASSERT_EQ(diff.size(), 2u);
  // The digests come from the argument, not from the project asked: "22" replaces "2". "same" is
  // left out although its size went from 1 to 100, and "gone" is not reported.
  EXPECT_EQ(diff.at("changed").md5, "22");
  EXPECT_EQ(diff.at("new").md5, "4");
  EXPECT_TRUE(mine.GetDiff(mine).empty());

  EXPECT_TRUE(AssetItem("a", "m", 1) == AssetItem("b", "m", 2));
  EXPECT_FALSE(AssetItem("a", "m", 1) == AssetItem("a", "n", 1));
  // An item built from empty values still counts as present; only the default-built one is false,
  // which is what `Get` gives for an unknown path.
  EXPECT_TRUE(AssetItem("", "", 0));
  EXPECT_FALSE(AssetItem());
}

class ProjectFile : public ContentFixture {};

TEST_F(ProjectFile, UnreadableFileGivesVersionZero) {
  Project none = Project::FromUrl(packaged + "/project.bin");
  EXPECT_EQ(none.DisplayVersion(), "0.0.0");
  auto bytes = Project::ToBytes(Manifest({{"f", "m", 1}}));
  Put(packaged + "/project.bin", std::string(bytes.begin(), bytes.end()));
  // The same path is read again after the file appears, so the earlier failure must not be
  // remembered.
  EXPECT_EQ(Project::FromUrl(packaged + "/project.bin").DisplayVersion(), "1.2.3");
}
