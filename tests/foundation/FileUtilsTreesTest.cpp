/*
 * Covers the operations of FileUtils on whole folders, such as filtered copying and emptying, and
 * its static helpers for marked text and path terms. The folder tests lay out small trees under
 * the writable folder and check the result on disk. The helpers work on text alone, so their tests
 * need no fixture.
 */
#include "foundation/ContentFixture.h"

using Trees = ContentFixture;

TEST_F(Trees, CopyFolderSkipsFilteredExtensionsAndVersionControlFolders) {
  for (const char* f : {"a.js", "a.JS", "b.meta", "s/c.meta", "s/d.txt"}) Put(writable + "/src/" + f, f);
  Put(writable + "/.github/x.txt", "x");
  auto& files = FileUtils::Ins();
  std::vector<std::string> filter = {".meta", ".js"};
  files.CopyFolder(writable + "/src", writable + "/dst", &filter);
  // The filter matches extensions exactly and at every depth: a.js, b.meta and s/c.meta are left
  // out, while a.JS and s/d.txt remain.
  EXPECT_EQ(files.getAllFileInPath(writable + "/dst").size(), 2u);
  EXPECT_TRUE(std::filesystem::exists(writable + "/dst/a.JS"));
  EXPECT_TRUE(std::filesystem::exists(writable + "/dst/s/d.txt"));
  files.CopyFolder(writable + "/.github", writable + "/gh", &filter);
  // The ".github" source is passed over as a whole, so not even the target folder is created.
  EXPECT_FALSE(std::filesystem::exists(writable + "/gh"));
  // The filter is passed by pointer but must not be null: the call throws.
  EXPECT_ANY_THROW(files.CopyFolder(writable + "/src", writable + "/dst2", nullptr));
}

TEST_F(Trees, CopyDirectoryAndDeleteAllContentsReportOnStandardOutput) {
  for (const char* f : {"a", "s/b"}) Put(writable + "/src/" + f, f);
  FileUtils::CopyDirectory(writable + "/src", writable + "/copy");
  EXPECT_EQ(Read(writable + "/copy/s/b"), "s/b");

  // These reports go to standard output and not to the log. The two texts say that the source
  // folder, and then the given directory, does not exist.
  testing::internal::CaptureStdout();
  FileUtils::CopyDirectory(writable + "/none", writable + "/copy2");
  FileUtils::DeleteAllContents(writable + "/none");
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("源文件夹不存在."), std::string::npos);
  EXPECT_NE(out.find("指定的目录不存在."), std::string::npos);

  FileUtils::DeleteAllContents(writable + "/copy");
  // Only the contents go; the folder itself has to remain.
  EXPECT_TRUE(std::filesystem::is_directory(writable + "/copy"));
  EXPECT_TRUE(std::filesystem::is_empty(writable + "/copy"));
  Put(writable + "/copy/x/y", "y");
  FileUtils::Ins().clearPath(writable + "/copy");
  EXPECT_TRUE(std::filesystem::is_empty(writable + "/copy"));
  EXPECT_NO_THROW(FileUtils::Ins().clearPath(writable + "/none"));
}

TEST(RemoveBom, TrimsToTheFirstTagOnlyWhenMarked) {
  struct Case {
    std::optional<std::string> in, out;
  };
  const std::string mark = "\xEF\xBB\xBF";
  // Empty text becomes null, and unmarked text stays as it is, even with words before a tag.
  // Marked text is cut to its first "<"; if it has none, a "<" is put in front and the mark stays.
  // The mark alone comes back unchanged.
  for (const Case& c : {Case{std::nullopt, std::nullopt}, Case{"", std::nullopt}, Case{"abc", "abc"},
                        Case{mark, mark}, Case{mark + "xx<a/>", "<a/>"}, Case{mark + "plain", "<" + mark + "plain"},
                        Case{"no mark <a/>", "no mark <a/>"}}) {
    EXPECT_EQ(FileUtils::removeBom(c.in), c.out);
  }
}

TEST(PathTerms, FolderPartJoinAndExtension) {
  struct Case {
    const char* path;
    const char* folder;
    const char* extension;
  };
  // Runs of slashes shrink to one in the folder part. The last dot decides the extension, so
  // "/c.tar.gz" gives ".gz"; a dot at the end or in a folder name gives none.
  for (Case c : {Case{"a//b///c.txt", "a/b", ".txt"}, {"/c.tar.gz", "/", ".gz"}, {"c", "", ""},
                 {"a/b.", "a", ""}, {"a.d/b", "a.d", ""}}) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(FileUtils::FolderPart(c.path), c.folder);
    EXPECT_EQ(FileUtils::Extension(c.path), c.extension);
  }
  EXPECT_EQ(FileUtils::PathJoin("", "b"), "b");
  EXPECT_EQ(FileUtils::PathJoin("a", ""), "a");
  // A second part that starts with a slash replaces the first instead of being joined to it.
  EXPECT_EQ(FileUtils::PathJoin("a", "/b"), "/b");
  EXPECT_EQ(FileUtils::PathJoin("a/", "b"), "a/b");
  EXPECT_EQ(FileUtils::PathJoin("a", "b"), "a/b");
}
