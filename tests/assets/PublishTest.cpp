// Publishing an update with the packaging tool, read back by the host's own readers, and the
// published folder served to the host's update engine.
#include <gtest/gtest.h>
#include <signal.h>
#include <zip.h>

#include <asio.hpp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "assets/HotUpdateFixture.h"
#include "assets/Project.h"
#include "assets/Version.h"

using VersionCtrl::State;
using VersionCtrl::Version;
namespace fs = std::filesystem;

namespace {

const std::string kTool = std::string(VORN_BINARY_DIR) + "/bin/vorn-pack";

// `code` is the tool's exit status, or -1 when it did not exit normally, for example when a signal
// ended it. `output` holds both its streams.
struct ToolRun {
  int code;
  std::string output;
};

// Every entry of a zip with its bytes.
std::map<std::string, std::string> ZipEntries(const std::string& path) {
  // Stays empty when the archive cannot be opened, so a comparison with the expected entries fails
  // instead of crashing.
  std::map<std::string, std::string> entries;
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
  if (!archive) return entries;
  for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
    zip_stat_t st;
    zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &st);
    // Sized to the unpacked length before reading. An entry that cannot be opened stays in the map
    // as that many zero bytes, so it shows up as wrong content rather than as a missing name.
    std::string bytes(st.size, '\0');
    if (zip_file_t* f = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0)) {
      zip_fread(f, bytes.data(), bytes.size());
      zip_fclose(f);
    }
    entries[st.name] = bytes;
  }
  // Closes the archive and frees it without writing anything back, which suits one opened
  // read-only.
  zip_discard(archive);
  return entries;
}

// Runs the packaging tool as a separate process on folders built by the test. `Fill` lays out the
// trees, `Update` composes an argument line and `Tool` runs it and collects the exit code and the
// text. The results are then read with the host's own classes, so both sides have to agree on the
// formats.
class PublishTest : public HotUpdateFixture {
 protected:
  void SetUp() override {
    // Skipping leaves `SetUp` at once, so the folder paths stay empty and the test body does not
    // run.
    if (!fs::exists(kTool)) GTEST_SKIP() << "vorn-pack is not built";
    HotUpdateFixture::SetUp();
    // Under the writable folder, where the file service reads any path as given.
    oldDir = writable + "/publish/old";
    newDir = writable + "/publish/new";
    out = writable + "/publish/out";
  }

  // The line goes through the shell, so paths in `args` must hold no spaces or shell characters.
  // Each run overwrites the log of the one before.
  ToolRun Tool(const std::string& args) {
    const std::string log = (root / "tool.txt").string();
    // Standard output is redirected first and standard error then joined to it; in the other order
    // the error text would miss the log. The value returned is a wait status, which has to be
    // unpacked before it can be compared with an exit code.
    const int status = std::system((kTool + " " + args + " > " + log + " 2>&1").c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Read(log)};
  }

  // Adds or overwrites files and removes none, so a second call on the same folder changes just
  // the names it lists.
  static void Fill(const std::string& dir, const std::map<std::string, std::string>& files) {
    for (const auto& [name, content] : files) Put(dir + "/" + name, content);
  }

  // The arguments of an update from one folder to another into `out`.
  std::string Update(const std::string& from, const std::string& to, const std::string& version,
                     const std::string& url = "http://127.0.0.1/up") {
    return "update " + from + " " + to + " " + out + " --version " + version + " --url " + url;
  }

  std::string oldDir, newDir, out;
};

TEST_F(PublishTest, TheManifestIsWhatTheHostReads) {
  const std::map<std::string, std::string> files = {
      {"game.config", "settings"},
      {"release/main.dat", "main"},
      {"release/ui/login.dat", TestSupport::Content(5000, 3)},
      // The host's digest of a file skips a leading byte-order mark; the size does not.
      {"language/update.json", "\xEF\xBB\xBF{}"},
      {"empty.txt", ""},
  };
  Fill(newDir, files);
  // The manifest is written inside the folder it describes, which is what makes the count below a
  // real check that it leaves itself out.
  const std::string manifest = newDir + "/project.bin";
  ASSERT_EQ(Tool("manifest " + newDir + " " + manifest + " --version 1.2.3").code, 0);

  const auto project = VersionCtrl::Project::FromUrl(manifest);
  EXPECT_EQ(project.DisplayVersion(), "1.2.3");
  ASSERT_TRUE(project.assets);
  ASSERT_EQ(project.assets->size(), files.size()) << "the manifest does not list itself";
  for (const auto& [name, content] : files) {
    SCOPED_TRACE(name);
    const auto item = project.Get(name);
    ASSERT_TRUE(item);
    EXPECT_EQ(item.size, content.size());
    // For `language/update.json` the size is 5, the mark's three bytes and "{}", while the digest
    // covers the two bytes "{}" alone.
    const std::string body = content.rfind("\xEF\xBB\xBF", 0) == 0 ? content.substr(3) : content;
    EXPECT_EQ(item.md5, TestSupport::Md5Hex(body));
    // The digest is checked twice: against one computed by the test, and against what the host
    // computes from the file on disk.
    EXPECT_EQ(item.md5, FileUtils::Ins().GetMd5HashFromFile(newDir + "/" + name));
  }

  // Without a version the package would read as 0.0.0: the tool wants one.
  const ToolRun unversioned = Tool("manifest " + newDir + " " + manifest);
  EXPECT_EQ(unversioned.code, 2);
  EXPECT_NE(unversioned.output.find("manifest needs --version"), std::string::npos) << unversioned.output;
  // The refused run named the same output file, and the manifest from the first run is still there
  // unchanged.
  EXPECT_EQ(VersionCtrl::Project::FromUrl(manifest).DisplayVersion(), "1.2.3");
}

TEST_F(PublishTest, UpdatesHoldTheChangedFilesAndAccumulateInOneRecord) {
  // Each file stands for one case: `main.dat` changes, `keep.dat` stays the same, `gone.txt`
  // disappears, and `project.bin` differs but must not travel in the package.
  Fill(oldDir, {{"game.config", "settings"}, {"release/main.dat", "main 1"}, {"release/keep.dat", "keep"},
                {"gone.txt", "gone"}, {"project.bin", "manifest 1"}});
  Fill(newDir, {{"game.config", "settings"}, {"release/main.dat", "main 2"}, {"release/keep.dat", "keep"},
                {"release/ui/new.dat", "new"}, {"project.bin", "manifest 2"}});
  const std::string newer = writable + "/publish/newer";
  Fill(newer, {{"game.config", "settings"}, {"release/main.dat", "main 2"}, {"release/keep.dat", "keep 3"},
               {"release/ui/new.dat", "new"}});

  ASSERT_EQ(Tool(Update(oldDir, newDir, "1.2.4", "http://127.0.0.1:8080/up")).code, 0);
  // Writes to the same output folder as the first run, so the tool has to extend the record it
  // finds there. Its base is `newDir`, which is why the second package holds `keep.dat` alone.
  ASSERT_EQ(Tool(Update(newDir, newer, "1.2.5", "http://127.0.0.1:8080/up")).code, 0);

  const auto record = Version::FromUrl(out + "/version.bin");
  ASSERT_TRUE(record);
  EXPECT_NO_THROW(record->CheckSafeNames());
  EXPECT_EQ(record->DisplayVersion(), "1.2.5");
  EXPECT_EQ(record->packageUrl, "http://127.0.0.1:8080/up");
  // The history keeps the order of publishing, oldest first, while the displayed version is the
  // latest one.
  EXPECT_EQ(record->his, (std::vector<std::string>{"1.2.4", "1.2.5"}));
  ASSERT_EQ(record->assets.size(), 2u);

  // The files each package must hold, compared as whole maps, so an extra entry fails as surely as
  // a missing one. The removed `gone.txt` leaves no trace in the package.
  const std::map<std::string, std::map<std::string, std::string>> expected = {
      {"1.2.4", {{"release/main.dat", "main 2"}, {"release/ui/new.dat", "new"}}},
      {"1.2.5", {{"release/keep.dat", "keep 3"}}},
  };
  for (const auto& [v, entries] : expected) {
    SCOPED_TRACE(v);
    const auto& item = record->assets.at(v);
    // The host fetches packageUrl + "/" + v + "/" + path: the same place under OUTDIR.
    const std::string zip = out + "/" + v + "/" + item.path;
    ASSERT_TRUE(fs::exists(zip));
    // The size and digest in the record describe the zip itself, not the files packed in it.
    const std::string bytes = Read(zip);
    EXPECT_EQ(item.size, bytes.size());
    EXPECT_EQ(item.md5, TestSupport::Md5Hex(bytes));
    EXPECT_EQ(ZipEntries(zip), entries);
  }
  // Nothing but the record and the version folders is left in the published folder.
  std::vector<std::string> top;
  for (const auto& e : fs::directory_iterator(out)) top.push_back(e.path().filename().string());
  // A directory is listed in no particular order, so the names are sorted before the comparison.
  std::sort(top.begin(), top.end());
  EXPECT_EQ(top, (std::vector<std::string>{"1.2.4", "1.2.5", "version.bin"}));
}

TEST_F(PublishTest, BadInputIsRefusedWithAReasonAndLeavesNoRecord) {
  Fill(oldDir, {{"game.config", "s"}, {"a.txt", "1"}});
  Fill(newDir, {{"game.config", "s"}, {"a.txt", "2"}});
  const std::string same = writable + "/publish/same";
  // Holds the same names and contents as `oldDir`, so an update between the two has nothing to
  // pack.
  Fill(same, {{"game.config", "s"}, {"a.txt", "1"}});
  const std::string odd = writable + "/publish/odd";
  // On POSIX systems the backslash is an ordinary character, so this makes one file whose name
  // contains it. A reader that took it for a separator would see a path instead.
  Fill(odd, {{"game.config", "s"}, {"a\\b.txt", "2"}});
  const std::string missing = writable + "/publish/missing";
  // Trees that `vorn-pack content` did not make: the host would never read what they hold.
  const std::string source = writable + "/publish/source";
  Fill(source, {{"game.json", "{}"}, {"a.txt", "2"}});
  const std::string scripts = writable + "/publish/scripts";
  Fill(scripts, {{"game.config", "s"}, {"scripts/main.js", "exports.init = 1;"}});
  const std::string bare = writable + "/publish/bare";
  Fill(bare, {{"a.txt", "2"}});

  // One refused command line: `code` is the expected exit status and `says` a piece of the message
  // that must appear in the output.
  struct Case {
    const char* name;
    std::string args;
    int code;
    const char* says;
  };
  // The exit status tells two kinds of refusal apart: 2 when the arguments themselves are wrong,
  // such as a version of two or four numbers, and 1 when they are well formed but the folders
  // cannot be used. A new case should keep to that split.
  const std::vector<Case> cases = {
      {"manifest of a missing folder", "manifest " + missing + " " + out + "/p.bin --version 1.0.0", 1, "is not a folder"},
      {"manifest with a short version", "manifest " + newDir + " " + out + "/p.bin --version 1.2", 2, "three numbers"},
      {"manifest without a version", "manifest " + newDir + " " + out + "/p.bin", 2, "manifest needs --version"},
      {"manifest of an unsafe name", "manifest " + odd + " " + out + "/p.bin --version 1.0.0", 1, "not a plain relative name"},
      {"manifest of a source tree", "manifest " + source + " " + out + "/p.bin --version 1.0.0", 1, "is a source tree"},
      {"update to a source tree", Update(oldDir, source, "1.0.1"), 1, "is a source tree (it holds game.json"},
      {"update from a source tree", Update(source, newDir, "1.0.1"), 1, "pack it with vorn-pack content first"},
      {"update with script sources", Update(oldDir, scripts, "1.0.1"), 1, "holds the script source scripts/main.js"},
      {"update to a folder without settings", Update(oldDir, bare, "1.0.1"), 1, "it has no game.config"},
      {"update from a missing folder", Update(missing, newDir, "1.0.1"), 1, "is not a folder"},
      {"update to a missing folder", Update(oldDir, missing, "1.0.1"), 1, "is not a folder"},
      {"update with a word for a version", Update(oldDir, newDir, "one.two.three"), 2, "three numbers"},
      {"update with four numbers", Update(oldDir, newDir, "1.0.1.1"), 2, "three numbers"},
      {"update with a path for a version", Update(oldDir, newDir, "../1.0"), 2, "three numbers"},
      {"update without a url", "update " + oldDir + " " + newDir + " " + out + " --version 1.0.1", 2, "--url"},
      {"update with a stray argument", Update(oldDir, newDir, "1.0.1") + " extra", 2, "unexpected argument"},
      {"update with nothing changed", Update(oldDir, same, "1.0.1"), 1, "no file that is new or changed"},
      {"update of an unsafe name", Update(oldDir, odd, "1.0.1"), 1, "not a plain relative name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ToolRun run = Tool(c.args);
    EXPECT_EQ(run.code, c.code) << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    // The output folder is shared and not emptied between cases, so a file left by one case also
    // fails the cases after it.
    EXPECT_FALSE(fs::exists(out + "/version.bin"));
    EXPECT_FALSE(fs::exists(out + "/p.bin"));
  }
}

TEST_F(PublishTest, AnExistingRecordThatCannotBeExtendedIsLeftAsItWas) {
  Fill(oldDir, {{"game.config", "s"}, {"a.txt", "1"}});
  Fill(newDir, {{"game.config", "s"}, {"a.txt", "2"}});
  // Its version, 1.0.1, is below the 1.0.2 published in the loop, so the order of versions cannot
  // be the reason for the refusal; the name in the history has to be.
  Version hostile = Record(1, 0, 1, {"../../etc"});
  Version newer = Record(1, 0, 5, {"1.0.5"});
  // The record gets a package entry for the version in its history, which leaves its higher
  // version, 1.0.5 against 1.0.2, as the ground for refusing.
  newer.assets["1.0.5"] = VersionCtrl::AssetItem("p.zip", TestSupport::Md5Hex("p"), 1);
  struct Case {
    const char* name;
    std::string record;
    const char* says;
  };
  for (const Case& c : {Case{"unsafe history", hostile.ToJson(), "unsafe version name"},
                        Case{"damaged", "{\"his\": [", "not a usable version record"},
                        Case{"newer", newer.ToJson(), "older than the published 1.0.5"}}) {
    SCOPED_TRACE(c.name);
    // Each case starts from an output folder that holds its own record and nothing else.
    fs::remove_all(out);
    Put(out + "/version.bin", c.record);
    const ToolRun run = Tool(Update(oldDir, newDir, "1.0.2"));
    EXPECT_EQ(run.code, 1) << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    // Compared as text, so even rewriting the record with equal content in another form would
    // fail.
    EXPECT_EQ(Read(out + "/version.bin"), c.record);
    EXPECT_FALSE(fs::exists(out + "/1.0.2"));
  }
}

// The whole road: content published by the tool, its folder served where the version file's
// address points, and the host's engine installing it so that the new file is the one read.
TEST_F(PublishTest, APublishedUpdateIsInstalledByTheHost) {
  Fill(packaged, {{"game.config", "settings"}, {"release/main.dat", "main 1"}, {"release/keep.dat", "keep"}});
  // The packaged folder becomes version 1.2.3, the base from which the host later sees 1.2.4 as
  // newer.
  ASSERT_EQ(Tool("manifest " + packaged + " " + packaged + "/project.bin --version 1.2.3").code, 0);
  fs::create_directories(newDir);
  fs::copy(packaged, newDir, fs::copy_options::recursive);
  // The copy brought the 1.2.3 manifest along; without it the new tree holds content only.
  fs::remove(newDir + "/project.bin");
  Fill(newDir, {{"release/main.dat", "main 2"}, {"release/ui/added.dat", "added"}});

  const std::string folder = "/c/android/release";
  // The address written into the record is the local server's, so the host's download comes back
  // to the files put there below.
  const ToolRun run = Tool(Update(packaged, newDir, "1.2.4", server.Url(folder)));
  ASSERT_EQ(run.code, 0) << run.output;
  for (const auto& entry : fs::recursive_directory_iterator(out)) {
    if (!entry.is_regular_file()) continue;
    // The path relative to `out` becomes the served path, with forward slashes: the package ends
    // up at `/c/android/release/1.2.4/update_1.2.4.zip`.
    server.Put(folder + "/" + entry.path().lexically_relative(out).generic_string(), Read(entry.path().string()));
  }

  Start(StartWhenNeeded);
  mgr->Update(State::DownloadVersion);
  // Waits for either ending, so that a failed install ends the wait too and the list of states
  // below shows where it stopped.
  ASSERT_TRUE(RunUntilState({State::UpdateSuccess, State::FailToUpdate}));
  EXPECT_EQ(Road(), (std::vector<State>{State::DownloadVersion, State::NeedUpdate, State::StartDownload,
                                        State::Updating, State::UnZip, State::UpdateSuccess}));
  // One request for the package: it was neither fetched twice nor tried again.
  EXPECT_EQ(server.Count(folder + "/1.2.4/update_1.2.4.zip"), 1);
  EXPECT_EQ(mgr->LocalVersion(), "1.2.4");

  auto& files = FileUtils::Ins();
  EXPECT_EQ(files.getString(files.getFullPath("release/main.dat")), "main 2");
  EXPECT_EQ(files.getString(files.getFullPath("release/ui/added.dat")), "added");
  // `keep.dat` did not change, so it is not in the package and the lookup falls through to the
  // packaged folder.
  EXPECT_EQ(files.getFullPath("release/keep.dat"), packaged + "/release/keep.dat");
}

// The local server of published folders: files under its folder only, byte ranges.
class ServeTest : public PublishTest {
 protected:
  // Also runs after a skipped `SetUp` or a failed start, hence the two checks. The signal has to
  // come first: `pclose` waits for the process to end, and a server still running would block it.
  // The base fixture is torn down after the server is gone.
  void TearDown() override {
    if (pid > 0) ::kill(pid, SIGTERM);
    if (pipe) ::pclose(pipe);
    PublishTest::TearDown();
  }

  // Starts `vorn-pack serve` on a free port and returns the port.
  int Serve(const std::string& dir) {
    // The shell prints its own process id and is then replaced by the tool through `exec`, which
    // keeps that id. The first line read is therefore the id of the server itself, the one
    // `TearDown` signals.
    pipe = ::popen(("echo $$; exec " + kTool + " serve " + dir + " 2>&1").c_str(), "r");
    char line[512];
    if (!pipe || !std::fgets(line, sizeof line, pipe)) return 0;
    pid = std::atoi(line);
    // Blocks until the tool prints its first line, so no request is sent before it has announced
    // its port. End of output, as when the tool quits early, gives 0.
    if (!std::fgets(line, sizeof line, pipe)) return 0;
    const std::string text = line;
    const auto colon = text.rfind(':');
    // The port is the number after the last colon of a line that starts with "serving ": an ending
    // of ":40123" gives 40123. A line of another form gives 0, which the test treats as a failed
    // start.
    return text.rfind("serving ", 0) == 0 && colon != std::string::npos ? std::atoi(text.c_str() + colon + 1) : 0;
  }

  // One request exactly as written (no client tidies the path), the whole answer back.
  static std::string Raw(int port, const std::string& head) {
    asio::io_context io;
    asio::ip::tcp::socket socket(io);
    socket.connect({asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)});
    // `head` must end its last line with a line break of its own, since this adds one more header
    // and the blank line that closes the request.
    asio::write(socket, asio::buffer(head + "Connection: close\r\n\r\n"));
    std::string answer;
    asio::error_code ec;
    // Reads until the server closes the connection, which the added header asks for; on a
    // connection kept open this would not return. The end of the stream arrives as an error code,
    // so `ec` is taken to avoid an exception and is not examined.
    asio::read(socket, asio::dynamic_buffer(answer), ec);
    return answer;
  }

  // Both stay unset until `Serve` starts the process; `pipe` must be closed with `pclose`, because
  // `popen` opened it.
  FILE* pipe = nullptr;
  int pid = 0;
};

TEST_F(ServeTest, ServesFilesUnderItsFolderWithRangesAndNothingElse) {
  Fill(out, {{"a.txt", "hello"}, {"sub/b.txt", "0123456789"}});
  Put(root.string() + "/outside.txt", "secret");
  // The link lies inside the served folder and its target exists outside it, so the 404 expected
  // for `/link` cannot come from a missing file.
  fs::create_symlink(root / "outside.txt", out + "/link");
  const int port = Serve(out);
  ASSERT_GT(port, 0);

  // `request` is the request line plus extra headers, `status` the start of the answer and `body`
  // everything after the headers.
  struct Case {
    const char* request;
    const char* status;
    const char* body;
  };
  // Ranges count from 0 and include both ends: of the ten bytes in `b.txt`, 2-3 gives "23" and 4-
  // gives the last six. A range from 10 starts just past the last byte, at 9, and gets 416.
  // Refusals must carry an empty body, and so must HEAD.
  const std::vector<Case> cases = {
      {"GET /a.txt HTTP/1.1\r\n", "HTTP/1.1 200", "hello"},
      {"HEAD /a.txt HTTP/1.1\r\n", "HTTP/1.1 200", ""},
      {"GET /sub/b.txt HTTP/1.1\r\nRange: bytes=4-\r\n", "HTTP/1.1 206", "456789"},
      {"GET /sub/b.txt HTTP/1.1\r\nRange: bytes=2-3\r\n", "HTTP/1.1 206", "23"},
      {"GET /sub/b.txt HTTP/1.1\r\nRange: bytes=10-\r\n", "HTTP/1.1 416", ""},
      {"GET /../outside.txt HTTP/1.1\r\n", "HTTP/1.1 404", ""},
      {"GET /sub/../../outside.txt HTTP/1.1\r\n", "HTTP/1.1 404", ""},
      {"GET /%2e%2e/outside.txt HTTP/1.1\r\n", "HTTP/1.1 404", ""},
      {"GET /sub\\..\\..\\outside.txt HTTP/1.1\r\n", "HTTP/1.1 404", ""},
      {"GET /link HTTP/1.1\r\n", "HTTP/1.1 404", ""},
      {"GET / HTTP/1.1\r\n", "HTTP/1.1 404", ""},
      {"POST /a.txt HTTP/1.1\r\n", "HTTP/1.1 405", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.request);
    const std::string answer = Raw(port, c.request);
    // A match at position 0 means that the answer starts with the expected status.
    EXPECT_EQ(answer.rfind(c.status, 0), 0u) << answer;
    const auto body = answer.find("\r\n\r\n");
    ASSERT_NE(body, std::string::npos) << answer;
    // Skips the four characters of the blank line that ends the headers.
    EXPECT_EQ(answer.substr(body + 4), c.body);
  }
  // Picks the 2-3 range by its position in the list, so a case inserted before it would break this
  // check.
  EXPECT_NE(Raw(port, cases[3].request).find("Content-Range: bytes 2-3/10\r\n"), std::string::npos);
}

}  // namespace
