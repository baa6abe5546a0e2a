/*
 * Builds small archives with libzip and checks how the file service and ZipUtility unpack and pack
 * them. MakeZip turns a list of Entry values into a real zip under the writable folder, which a
 * test then hands to unZip or UncompressZip before it reads the resulting files from disk. Three
 * outcomes are kept apart: a missing archive gives false, a damaged one throws, and an
 * unacceptable entry is logged and skipped while the rest is unpacked.
 */
#include <sys/stat.h>
#include <zip.h>

#include "engine/log/Log.h"
#include "foundation/ContentFixture.h"
#include "foundation/ZipUtility.h"

using Engine::LogCapture;
using Zips = ContentFixture;

namespace {

enum class Kind { File, Folder, Link };
struct Entry {
  std::string name;
  std::string content;
  Kind kind = Kind::File;
};

// A failed ASSERT in here returns from this helper only, so the calling test goes on with an
// incomplete archive.
void MakeZip(const std::string& path, const std::vector<Entry>& entries) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  int error = 0;
  zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(z, nullptr);
  for (const auto& e : entries) {
    if (e.kind == Kind::Folder) {
      ASSERT_GE(zip_dir_add(z, e.name.c_str(), 0), 0);
      continue;
    }
    // libzip reads the data when the archive is closed, after this loop, so each entry needs its
    // own copy. The last argument of zip_source_buffer hands that copy to libzip, which releases
    // it with free; hence malloc. The extra byte keeps the request above zero for empty content.
    auto* copy = static_cast<char*>(malloc(e.content.size() + 1));
    memcpy(copy, e.content.data(), e.content.size());
    zip_source_t* src = zip_source_buffer(z, copy, e.content.size(), 1);
    zip_int64_t index = zip_file_add(z, e.name.c_str(), src, ZIP_FL_OVERWRITE);
    ASSERT_GE(index, 0) << e.name;
    // For Unix entries the file mode sits in the upper 16 bits of the external attributes, which
    // is what makes the entry a symbolic link; its content is then the link target.
    if (e.kind == Kind::Link)
      zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                       static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
  }
  ASSERT_EQ(zip_close(z), 0);
}

}  // namespace

TEST_F(Zips, UnpacksBesideTheZipOrIntoTheRootFolder) {
  std::string zip = writable + "/dl/pack.zip";
  MakeZip(zip, {{"a.txt", "A"}, {"sub/", "", Kind::Folder}, {"sub/b.txt", "B"}});
  auto& files = FileUtils::Ins();
  // A folder name is taken relative to the zip's own folder, here "dl". Without one the entries
  // land directly in "dl".
  EXPECT_TRUE(files.unZip(zip, "assetbundle"));
  EXPECT_EQ(Read(writable + "/dl/assetbundle/sub/b.txt"), "B");
  EXPECT_TRUE(files.unZip(zip));
  EXPECT_EQ(Read(writable + "/dl/a.txt"), "A");
}

TEST_F(Zips, MissingZipGivesFalseAndCreatesNothing) {
  EXPECT_FALSE(FileUtils::Ins().unZip(writable + "/none/pack.zip", "out"));
  EXPECT_FALSE(std::filesystem::exists(writable + "/none"));
}

TEST_F(Zips, ProgressCountsEveryEntryBeforeHandlingIt) {
  std::vector<Entry> three = {{"d/", "", Kind::Folder}, {"d/a", "a"}, {"d/b", "b"}};
  MakeZip(writable + "/three.zip", three);
  std::vector<int> calls;
  FileUtils::Ins().unZip(writable + "/three.zip", "", [&](int p) { calls.push_back(p); });
  // Folders count as entries too, and the percentage is cut, not rounded: 2 of 3 gives 66.
  EXPECT_EQ(calls, (std::vector<int>{33, 66, 100}));

  std::vector<Entry> hundred;
  for (int i = 0; i < 100; ++i) hundred.push_back({"f" + std::to_string(i), "x"});
  MakeZip(writable + "/hundred.zip", hundred);
  calls.clear();
  FileUtils::Ins().unZip(writable + "/hundred.zip", "h", [&](int p) { calls.push_back(p); });
  ASSERT_EQ(calls.size(), 100u);
  for (int k = 1; k <= 100; ++k) {
    // The 53rd call reports 52 and the 59th 58, as happens when a floating-point value just under
    // the whole number is truncated. Exact integer arithmetic would give 53 and 59 and fail here.
    int expected = (k == 53 || k == 59) ? k - 1 : k;
    EXPECT_EQ(calls[k - 1], expected) << k;
  }
}

TEST_F(Zips, HostileEntriesAreSkippedWithAnErrorLine) {
  std::string zip = writable + "/x/hostile.zip";
  MakeZip(zip, {{"../escape.txt", "bad"},
                {"ok/../../escape2.txt", "bad"},
                {"/abs.txt", "bad"},
                {"C:/drive.txt", "bad"},
                {"..\\win.txt", "bad"},
                {"link", "/etc/passwd", Kind::Link},
                {"", "nameless"},
                {"good/../fine.txt", "good"}});
  LogCapture capture;
  EXPECT_TRUE(FileUtils::Ins().unZip(zip, "out"));
  // "good/../fine.txt" contains a parent step but still resolves to a place inside "out", so it is
  // unpacked.
  EXPECT_EQ(Read(writable + "/x/out/fine.txt"), "good");
  EXPECT_FALSE(std::filesystem::exists(writable + "/x/escape.txt"));
  EXPECT_FALSE(std::filesystem::exists(writable + "/escape2.txt"));
  EXPECT_FALSE(std::filesystem::exists("/abs.txt"));
  EXPECT_FALSE(std::filesystem::exists(writable + "/x/out/C:/drive.txt"));
  EXPECT_FALSE(std::filesystem::exists(writable + "/x/win.txt"));
  EXPECT_FALSE(std::filesystem::exists(writable + "/x/out/link"));
  int errors = 0;
  bool namelessNamed = false;
  for (const auto& e : capture.Entries()) {
    errors += e.type == Engine::LogType::Error;
    namelessNamed = namelessNamed || e.message.find("an entry without a name") != std::string::npos;
  }
  // Seven of the eight entries are refused with one error each, yet unZip still returns true.
  EXPECT_EQ(errors, 7);
  EXPECT_TRUE(namelessNamed);
}

TEST_F(Zips, ADamagedArchiveRaises) {
  Put(writable + "/bad.zip", "PK\x03\x04 this is not really a zip");
  EXPECT_ANY_THROW(FileUtils::Ins().unZip(writable + "/bad.zip", "out"));
}

TEST_F(Zips, PackingIsTheInverseOfUnpacking) {
  for (const char* f : {"a.txt", "s/b.txt", "s/t/c.txt"}) Put(writable + "/src/" + f, f);
  std::filesystem::create_directories(writable + "/src/empty");
  FileUtils::PackFiles(writable + "/packed.zip", writable + "/src");
  EXPECT_TRUE(FileUtils::Ins().unZip(writable + "/packed.zip", "back"));
  EXPECT_EQ(Read(writable + "/back/s/t/c.txt"), "s/t/c.txt");
  EXPECT_EQ(Read(writable + "/back/a.txt"), "a.txt");

  ZipUtility::CompressZip(writable + "/locked.zip", "secret", writable + "/src/");
  // Each attempt has its own output folder, so nothing left by the failed one can satisfy the
  // check after the second.
  EXPECT_ANY_THROW(ZipUtility::UncompressZip(writable + "/locked.zip", "", writable + "/nopass"));
  ZipUtility::UncompressZip(writable + "/locked.zip", "secret", writable + "/withpass");
  EXPECT_EQ(Read(writable + "/withpass/s/b.txt"), "s/b.txt");
}
