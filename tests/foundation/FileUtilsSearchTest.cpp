// Resolution through the search folders, its cache, and the packaged-content route.
#include "engine/log/Log.h"
#include "foundation/ContentFixture.h"

using Engine::AndroidAssetHelper;

using SearchPaths = ContentFixture;

TEST_F(SearchPaths, DefaultListIsWritableThenPackaged) {
  auto& files = FileUtils::Ins();
  // The writable folder stands first, so a file there hides a packaged one of the same name.
  EXPECT_EQ(files.getSearchPaths(), (std::vector<std::string>{writable + "/", packaged + "/"}));
  // The writable path is the root folder below the persistent data folder, while the search list
  // holds the data folder itself; the two are not interchangeable.
  EXPECT_EQ(files.getWritablePath(), writable + "/root/");
}

TEST_F(SearchPaths, AddMovesAnExistingEntryInsteadOfDoublingIt) {
  FileUtils files(packaged, writable);
  // An added folder is stored with a trailing slash and compared in that form, so "a" and "a/" are
  // one entry.
  files.addSearchPath("a");
  files.addSearchPath("a");
  EXPECT_EQ(files.getSearchPaths().back(), "a/");
  EXPECT_EQ(files.getSearchPaths().size(), 3u);
  // With true the entry goes to the front, and the one already at the end is taken out, so the
  // list stays at three.
  files.addSearchPath("a/", true);
  EXPECT_EQ(files.getSearchPaths(), (std::vector<std::string>{"a/", writable + "/", packaged + "/"}));
}

TEST_F(SearchPaths, FirstFolderWinsAndTheAnswerIsKeptUntilClearCache) {
  std::string update = writable + "/update/1.0.1/";
  Put(update + "conf/a.json", "update");
  Put(packaged + "/conf/a.json", "packaged");
  auto& files = FileUtils::Ins();
  files.addSearchPath(update, true);

  EXPECT_EQ(files.getFullPath("conf/a.json"), update + "conf/a.json");
  // getSearchPaths hands out the live list. Erasing from it leaves the remembered answers alone,
  // so the update folder's file is still returned until ClearCache.
  files.getSearchPaths().erase(files.getSearchPaths().begin());
  EXPECT_EQ(files.getFullPath("conf/a.json"), update + "conf/a.json");
  files.ClearCache();
  EXPECT_EQ(files.getFullPath("conf/a.json"), packaged + "/conf/a.json");
}

TEST_F(SearchPaths, AMissRemembersEmptyUntilClearCache) {
  auto& files = FileUtils::Ins();
  EXPECT_EQ(files.getFullPath("late.txt"), "");
  Put(writable + "/late.txt", "x");
  // A miss is remembered like a hit, so code that creates a file after asking for it has to call
  // ClearCache before it can be found.
  EXPECT_EQ(files.getFullPath("late.txt"), "");
  files.ClearCache();
  EXPECT_EQ(files.getFullPath("late.txt"), writable + "/late.txt");
}

TEST_F(SearchPaths, FullPathsResolveToThemselves) {
  Put(writable + "/deep/x.bin", "x");
  auto& files = FileUtils::Ins();
  EXPECT_EQ(files.getFullPath(writable + "/deep/x.bin"), writable + "/deep/x.bin");
  // A file outside both folders is never read from the file system.
  Put((root / "outside.txt").string(), "x");
  EXPECT_EQ(files.getFullPath((root / "outside.txt").string()), "");
}

TEST_F(SearchPaths, SetSearchPathsKeepsEntriesAsGivenButJoinsWithSlash) {
  Put(writable + "/u/a.txt", "x");
  FileUtils files(packaged, writable);
  // Replaces the whole list, defaults included. Unlike addSearchPath it leaves the entry without a
  // slash, and the slash is supplied when the candidate path is formed.
  files.setSearchPaths({writable + "/u"});
  EXPECT_EQ(files.getSearchPaths(), std::vector<std::string>{writable + "/u"});
  EXPECT_EQ(files.getFullPath("a.txt"), writable + "/u/a.txt");
}

TEST_F(SearchPaths, IsRootSkipsOnlyFoldersThatHoldTheNameDeeper) {
  FileUtils files(packaged, writable);
  struct Case {
    const char* folder;
    const char* name;
    bool skipped;
  };
  // A folder is skipped when the name starts with it and goes at least one folder deeper:
  // "/a/b/c.txt" lies in "/a/b", below "/a/", while "/a/c.txt" lies directly in it. An empty
  // folder or name never matches, and neither does a folder with a doubled slash.
  for (Case c : {Case{"/a/", "/a/b/c.txt", true}, {"/a/", "/a/c.txt", false}, {"", "/a/c.txt", false},
                 {"/a/", "", false}, {"x//y/", "x//y/z/w.txt", false}, {"/a/", "c.txt", false}}) {
    SCOPED_TRACE(std::string(c.folder) + " " + c.name);
    EXPECT_EQ(files.isRoot(c.folder, c.name), c.skipped);
  }
}

TEST_F(SearchPaths, PackagedFolderWithARunOfSlashesGivesTheDoubledCandidate) {
  // On the device the packaged folder is a URI such as "jar:file:///base.apk!/assets".
  const std::string uri = "jar:file:///base.apk!/assets";
  Put(packaged + "/img/a.png", "png");
  FileUtils files(uri, writable);
  std::string full = uri + "/img/a.png";
  // The run of slashes in the URI keeps isRoot from recognising the folder inside the full name,
  // so the folder is joined in front of it once more: the URI, a slash, then the URI again with
  // /img/a.png.
  EXPECT_EQ(files.getFullPath(full), uri + "/" + full);
  // Despite the doubled candidate the file is found and read. Its bytes come from the packaged
  // folder that SetUp gave the helper, although this FileUtils was built with the URI.
  EXPECT_TRUE(files.isFileExist(full));
  EXPECT_EQ(files.getString(full), "png");
}

TEST_F(SearchPaths, WwwPathsAreUris) {
  Put(packaged + "/video/intro one.mp4", "v");
  Put(writable + "/w.txt", "w");
  auto& files = FileUtils::Ins();
  EXPECT_EQ(files.getFullPathForWww("video/intro one.mp4"), "file://" + packaged + "/video/intro%20one.mp4");
  EXPECT_EQ(files.getFullPathForWww("w.txt"), "file://" + writable + "/w.txt");
  EXPECT_EQ(files.getFullPathForWww("none.txt"), "");
}

TEST_F(SearchPaths, PackagedRouteAsksTheHelperWithRelativeNames) {
  Put(packaged + "/conf/a.txt", "abc");
  Put(packaged + "/empty.bin", "");
  auto& files = FileUtils::Ins();
  EXPECT_TRUE(files.isFileExist("conf/a.txt"));
  // The packaged folder is taken off a full path before the helper is asked, so both spellings
  // reach the same asset.
  EXPECT_TRUE(files.isFileExist(packaged + "/conf/a.txt"));
  EXPECT_EQ(files.getString("conf/a.txt"), "abc");
  EXPECT_EQ(files.getBytes(packaged, "conf/a.txt"), ToBytes("abc"));
  // An empty packaged asset reads as null, an empty writable file as an empty array.
  EXPECT_FALSE(files.getBytes(packaged + "/empty.bin"));
  Put(writable + "/empty.bin", "");
  EXPECT_EQ(files.getBytes(writable + "/empty.bin"), Bytes{});
  EXPECT_FALSE(files.getString(writable + "/missing.txt"));
  EXPECT_FALSE(AndroidAssetHelper::isFileExists("/etc/hostname"));
  // The packaged folder is root/pkg, so this name leads back to conf/a.txt, which exists; the
  // helper still gives null for it.
  EXPECT_FALSE(AndroidAssetHelper::getBytes("../pkg/conf/a.txt"));
}

TEST_F(SearchPaths, HelperInitFailureIsRaisedOnceAndNotRetried) {
  AndroidAssetHelper::FailInit("no activity");
  FileUtils files(packaged, writable);
  // A relative name may lie in the package, so the lookup starts the helper. The failure reaches
  // this first caller only: the second call is quiet and the init count stays at 1.
  EXPECT_THROW(files.isFileExist("a.txt"), std::runtime_error);
  EXPECT_NO_THROW(files.isFileExist("a.txt"));
  EXPECT_EQ(AndroidAssetHelper::InitCount(), 1);
  // Writable paths never need the helper.
  FileUtils other(packaged, writable);
  EXPECT_NO_THROW(other.isFileExist(writable + "/x"));
  EXPECT_EQ(AndroidAssetHelper::InitCount(), 1);
}

TEST_F(SearchPaths, ResourceLocationsPreferTheSearchFolders) {
  Put(writable + "/assetbundle/a.bundle", "new");
  Put(packaged + "/assetbundle/a.bundle", "old");
  Put(packaged + "/assetbundle/b.bundle", "old");
  // A path inside the package is reduced to its relative name and looked up again, so the writable
  // copy of a.bundle wins. b.bundle has no such copy and keeps its packaged path; a path outside
  // the package comes back unchanged, even though no such file exists.
  EXPECT_EQ(LocaraHelper::GetResPath(packaged + "/assetbundle/a.bundle"), writable + "/assetbundle/a.bundle");
  EXPECT_EQ(LocaraHelper::GetResPath(packaged + "/assetbundle/b.bundle"), packaged + "/assetbundle/b.bundle");
  EXPECT_EQ(LocaraHelper::GetResPath("/elsewhere/c.bundle"), "/elsewhere/c.bundle");
  EXPECT_EQ(LocaraHelper::RuntimePath(), packaged + "/assetbundle");
}

TEST_F(SearchPaths, PlatformFolderNames) {
  using Engine::RuntimePlatform;
  struct Case {
    RuntimePlatform platform;
    const char* name;
    bool logged;
  };
  // The two unusual rows differ: WSAPlayerARM gives an empty name without a log line, while
  // LinuxPlayer falls back to "standalones" and logs an error.
  for (Case c : {Case{RuntimePlatform::Android, "android", false}, {RuntimePlatform::IPhonePlayer, "ios", false},
                 {RuntimePlatform::OSXPlayer, "standalones", false}, {RuntimePlatform::WindowsPlayer, "standalones", false},
                 {RuntimePlatform::WSAPlayerARM, "", false}, {RuntimePlatform::LinuxPlayer, "standalones", true}}) {
    SCOPED_TRACE(c.name);
    Engine::Application::SetPlatform(c.platform);
    Engine::LogCapture capture;
    EXPECT_EQ(FileUtils::Ins().getRuntimePlatform(), c.name);
    EXPECT_EQ(capture.Contains(Engine::LogType::Error, "Platform LinuxPlayer is not supported by BundleManager."), c.logged);
  }
}

TEST_F(SearchPaths, BundlePathsPointIntoThePackageOrAtTheOverride) {
  Engine::Application::SetApplicationPackagePath("/data/app/base.apk");
  Put(writable + "/ab/new.bundle", "n");
  Put(packaged + "/ab/old.bundle", "o");
  auto& files = FileUtils::Ins();
  EXPECT_EQ(files.getAssetBundleFilePath(writable + "/ab", "new.bundle"), writable + "/ab/new.bundle");
  // The folder may be absolute or relative; a relative one is resolved through the search folders
  // and gives the same full path.
  EXPECT_EQ(files.getAssetBundleFilePath("ab", "new.bundle"), writable + "/ab/new.bundle");
  EXPECT_EQ(files.getAssetBundleFilePath("ab", "none.bundle"), "");
  // Found only as given (a packaged relative name once no folder has it).
  files.setSearchPaths({});
  files.ClearCache();
  // With no search folders left, the lookup misses and the relative name is tried in the package.
  // The answer is the package path, "!assets/" and the name, a form that AssetBundle::LoadFromFile
  // can read.
  EXPECT_EQ(files.getAssetBundleFilePath("ab", "old.bundle"), "/data/app/base.apk!assets/ab/old.bundle");
}

TEST_F(SearchPaths, DestroyInstanceEmptiesItAndTheNextInsStartsFresh) {
  auto& before = FileUtils::Ins();
  before.addSearchPath(writable + "/update/1/", true);
  before.getFullPath("x.txt");
  before.destroyInstance();
  // The old reference stays usable, emptied.
  EXPECT_TRUE(before.getSearchPaths().empty());
  auto& after = FileUtils::Ins();
  // The old object is still alive, so the new one cannot have taken over its address and the
  // comparison means something.
  EXPECT_NE(&after, &before);
  EXPECT_EQ(after.getSearchPaths(), (std::vector<std::string>{writable + "/", packaged + "/"}));
}

// A data folder beside the content folder whose name begins with the content folder's name
// ("/x/c-data" beside "/x/c") is writable, not packaged: folders are compared on whole
// path components.
TEST_F(SearchPaths, ADataFolderNamedAfterTheContentFolderIsWritable) {
  const std::string content = (root / "c").string();
  const std::string data = content + "-data";
  std::filesystem::create_directories(content);
  FileUtils files(content, data);
  const std::string file = data + "/update/1.0.1/a.bin";
  // The data path begins with the characters of the content path, so comparing plain text prefixes
  // would send this write to the packaged side.
  ASSERT_TRUE(files.writeBytes(file, Bytes{1, 2, 3}));
  EXPECT_TRUE(files.isFileExist(file));
  EXPECT_EQ(files.getBytes(file), (Bytes{1, 2, 3}));
  EXPECT_EQ(files.GetMd5HashFromFile(file), "5289df737df57326fcdd22597afb1fac");
  EXPECT_TRUE(files.removeFile(file));
  EXPECT_FALSE(std::filesystem::exists(file));

  EXPECT_TRUE(files.IsPackaged(content + "/a"));
  EXPECT_TRUE(files.IsPackaged(content));
  EXPECT_FALSE(files.IsPackaged(data + "/a"));
  // The content path has to stand at the start; finding it further inside another path does not
  // count.
  EXPECT_FALSE(files.IsPackaged("/elsewhere" + content + "/a"));
  EXPECT_TRUE(files.IsWritable(data + "/a"));
  EXPECT_FALSE(files.IsWritable(content + "/a"));
  // A data folder inside the content folder is the more specific of the two.
  FileUtils nested(content, content + "/data");
  EXPECT_TRUE(nested.IsWritable(content + "/data/a"));
  EXPECT_FALSE(nested.IsPackaged(content + "/data/a"));
  // "datafile" begins like "data" but is a different path component, so it falls to the content
  // folder.
  EXPECT_TRUE(nested.IsPackaged(content + "/datafile"));
}
