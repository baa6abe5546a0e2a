// Whole-file writes, moves, deletes and listings of the file service.
#include <algorithm>

#include "foundation/ContentFixture.h"
#include "foundation/Debuger.h"

using Engine::LogCapture;
using Files = ContentFixture;

// Five byte forms of one text must read back as the same UTF-8 string. The UTF-32LE mark starts
// with the two bytes of the UTF-16LE mark, so a reader that tests the shorter one first would
// misread the last case.
TEST_F(Files, ReadsDropAByteOrderMarkAndDecodeWideText) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  const std::string text = "h\xC3\xA9llo";  // "héllo"
  // The wide cases pass a length because their literals hold zero bytes, where a plain C string
  // would stop: 2 mark bytes plus 5 units of 2 bytes make 12, and 4 plus 5 units of 4 make 24.
  for (const Case& c : {Case{"plain", text}, Case{"utf8", "\xEF\xBB\xBF" + text},
                        Case{"utf16le", std::string("\xFF\xFEh\0\xE9\0l\0l\0o\0", 12)},
                        Case{"utf16be", std::string("\xFE\xFF\0h\0\xE9\0l\0l\0o", 12)},
                        Case{"utf32le", std::string("\xFF\xFE\0\0h\0\0\0\xE9\0\0\0l\0\0\0l\0\0\0o\0\0\0", 24)}}) {
    SCOPED_TRACE(c.name);
    std::string path = writable + "/" + c.name + ".txt";
    Put(path, c.bytes);
    EXPECT_EQ(FileUtils::Ins().getString(path), text);
  }
}

// The second write replaces the first, since "2" alone is left and not "2ne" or "one2". Null
// content counts as success: the parent folder is made, but no empty file appears.
TEST_F(Files, WriteBytesCreatesFoldersAndNullContentWritesNothing) {
  auto& files = FileUtils::Ins();
  std::string path = writable + "/a/b/c.bin";
  EXPECT_TRUE(files.writeBytes(path, ToBytes("one")));
  EXPECT_TRUE(files.writeBytes(path, ToBytes("2")));
  EXPECT_EQ(Read(path), "2");
  std::string nothing = writable + "/n/none.bin";
  EXPECT_TRUE(files.writeBytes(nothing, nullptr));
  EXPECT_TRUE(std::filesystem::is_directory(writable + "/n"));
  EXPECT_FALSE(std::filesystem::exists(nothing));
}

// A regular file stands where the parent folder would have to be, so the folder cannot be made.
// writeBytes reports this by returning false and logging; only the fixed start of the message is
// compared.
TEST_F(Files, WriteBytesIntoAFileInsteadOfAFolderLogsAndFails) {
  Put(writable + "/blocker", "x");
  LogCapture capture;
  EXPECT_FALSE(FileUtils::Ins().writeBytes(writable + "/blocker/c.bin", ToBytes("x")));
  EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "writeFIle fail. " + writable + "/blocker/c.bin-->"));
}

TEST_F(Files, TextWritesRaiseAfterLogging) {
  auto& files = FileUtils::Ins();
  std::string path = writable + "/t/s.txt";
  EXPECT_TRUE(files.writeString(path, "abc"));
  EXPECT_EQ(Read(path), "abc");
  EXPECT_TRUE(files.writeFileWithCode(path, "abc", TextEncoding::Utf8));
  // The literal is split because a hex escape swallows the hex digits that follow it, and a, b and
  // c are hex digits.
  EXPECT_EQ(Read(path), "\xEF\xBB\xBF" "abc");
  EXPECT_TRUE(files.writeFileWithCode(path, "a\xC3\xA9", TextEncoding::Utf16LE));
  EXPECT_EQ(Read(path), std::string("\xFF\xFE" "a\0\xE9\0", 6));
  EXPECT_EQ(files.getString(path), "a\xC3\xA9");

  Put(writable + "/blocker", "x");
  LogCapture capture;
  // The obstacle that makes writeBytes return false makes writeString throw, and the log line must
  // already exist when the exception leaves.
  EXPECT_ANY_THROW(files.writeString(writable + "/blocker/s.txt", "x"));
  EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "writeFIle fail. " + writable + "/blocker/s.txt"));
}

TEST_F(Files, WriteFileStreamAppendsEveryBuffer) {
  auto& files = FileUtils::Ins();
  EXPECT_TRUE(files.writeFileStream(writable + "/s", "log.bin", {ToBytes("ab"), ToBytes("c")}));
  // Here the first argument is the complete file path. The "d" lands after the "abc" of the first
  // call, so a repeated call extends the file instead of starting it again.
  EXPECT_TRUE(files.writeFileStream(writable + "/s/log.bin", {ToBytes("d")}));
  EXPECT_EQ(Read(writable + "/s/log.bin"), "abcd");
}

TEST_F(Files, MoveReplacesTheTargetOnlyOnceTheSourceIsKnown) {
  auto& files = FileUtils::Ins();
  std::string target = writable + "/keep/target.txt";
  Put(target, "precious");
  LogCapture capture;
  // A move that cleared the target before looking for the source would lose "precious" here.
  EXPECT_FALSE(files.Move(writable + "/missing.txt", target));
  EXPECT_EQ(Read(target), "precious");
  EXPECT_FALSE(capture.Entries().empty());

  Put(writable + "/src.txt", "new");
  EXPECT_TRUE(files.Move(writable + "/src.txt", target));
  EXPECT_EQ(Read(target), "new");
  EXPECT_FALSE(std::filesystem::exists(writable + "/src.txt"));
  EXPECT_TRUE(files.Move(target, writable + "/made/below/t.txt"));
  EXPECT_EQ(Read(writable + "/made/below/t.txt"), "new");

  Put(packaged + "/p.txt", "packaged");
  EXPECT_FALSE(files.Move(writable + "/made/below/t.txt", packaged + "/p.txt"));
  EXPECT_EQ(Read(packaged + "/p.txt"), "packaged");
}

TEST_F(Files, RenameJoinsAsPlainText) {
  auto& files = FileUtils::Ins();
  Put(writable + "/dira.txt", "a");
  Put(writable + "/dirb.txt", "old b");
  // "/dir" and "a.txt" are joined without a separator into "/dira.txt", so a caller that means a
  // folder must end it with a slash. The existing "/dirb.txt" is replaced.
  EXPECT_TRUE(files.renameFile(writable + "/dir", "a.txt", "b.txt"));
  EXPECT_EQ(Read(writable + "/dirb.txt"), "a");
  LogCapture capture;
  EXPECT_FALSE(files.renameFile(writable + "/", "gone.txt", "b.txt"));
  // A missing writable source fails silently, while the packaged one below logs an error. Both use
  // this capture, so the empty check has to come first.
  EXPECT_TRUE(capture.Entries().empty());
  EXPECT_EQ(Read(writable + "/dirb.txt"), "a");

  Put(packaged + "/p1.txt", "packaged");
  EXPECT_FALSE(files.renameFile(packaged + "/", "p1.txt", "p2.txt"));
  EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "can't found " + packaged + "/p1.txt"));
  EXPECT_EQ(Read(packaged + "/p1.txt"), "packaged");
}

TEST_F(Files, RemovingNeverTouchesPackagedContent) {
  auto& files = FileUtils::Ins();
  Put(packaged + "/p.txt", "p");
  Put(writable + "/w.txt", "w");
  EXPECT_FALSE(files.removeFile(packaged + "/p.txt"));
  EXPECT_TRUE(std::filesystem::exists(packaged + "/p.txt"));
  EXPECT_TRUE(files.removeFile(writable + "/w.txt"));
  EXPECT_FALSE(files.removeFile(writable + "/w.txt"));
  Put(writable + "/d/e/f.txt", "f");
  EXPECT_TRUE(files.removeDirectory(writable + "/d"));
  EXPECT_FALSE(files.removeDirectory(writable + "/d"));
}

TEST_F(Files, ListingMatchesPatternsAtEveryDepth) {
  auto& files = FileUtils::Ins();
  for (const char* f : {"a.txt", "b.json", "s/c.txt", "s/t/d.txt", "s/t/e.txt.bak"}) Put(writable + "/l/" + f, "x");
  auto all = files.getAllFileInPath(writable + "/l");
  // The pattern must cover the whole file name, not a part of it: "e.txt.bak" contains ".txt" but
  // is left out.
  auto txt = files.getAllFileInPathWithSearchPattern(writable + "/l", "*.txt");
  auto one = files.getAllFileInPathWithSearchPattern(writable + "/l", "?.json");
  // Directory iteration has no fixed order, so the result is sorted before it is compared.
  std::sort(txt.begin(), txt.end());
  EXPECT_EQ(all.size(), 5u);
  EXPECT_EQ(txt, (std::vector<std::string>{writable + "/l/a.txt", writable + "/l/s/c.txt", writable + "/l/s/t/d.txt"}));
  EXPECT_EQ(one, std::vector<std::string>{writable + "/l/b.json"});
  EXPECT_TRUE(files.getAllFileInPath(writable + "/none").empty());
}

TEST_F(Files, AFailingCallbackEndsTheWalkWithAnEngineErrorLine) {
  for (const char* f : {"a", "b", "c"}) Put(writable + "/w/" + f, "x");
  LogCapture capture;
  int calls = 0;
  FileUtils::Ins().ForEachDirectory(writable + "/w", [&](const std::string&) {
    ++calls;
    throw std::runtime_error("walk stopped here");
  });
  // One call for three files shows that the walk stops at the first exception, which is logged and
  // does not reach the caller.
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "walk stopped here"));
}

TEST_F(Files, MovePathRecreatesTheTreeAndLeavesOldFoldersEmpty) {
  for (const char* f : {"a.txt", "s/b.txt", "s/t/c.txt"}) Put(writable + "/old/" + f, f);
  FileUtils::Ins().movePath(writable + "/old", writable + "/new");
  EXPECT_EQ(Read(writable + "/new/s/t/c.txt"), "s/t/c.txt");
  EXPECT_EQ(Read(writable + "/new/a.txt"), "a.txt");
  EXPECT_TRUE(std::filesystem::is_directory(writable + "/old/s/t"));
  EXPECT_TRUE(FileUtils::Ins().getAllFileInPath(writable + "/old").empty());
}

TEST_F(Files, LastWriteTimeIsTicksSinceYearOneOrZeroWhenNotFound) {
  Put(writable + "/time.txt", "x");
  auto& files = FileUtils::Ins();
  // The bounds fit ticks of 100 nanoseconds, 864,000,000,000 to a day: the lower one is 730,119
  // such days. A count from 1970 would fall below it.
  std::int64_t ticks = files.getLastWriteTime(writable + "/time.txt");
  // Between the years 2000 and 2200.
  EXPECT_GT(ticks, 630822816000000000LL);
  EXPECT_LT(ticks, 693937152000000000LL);
  EXPECT_EQ(files.getLastWriteTime("nowhere.txt"), 0);
}
