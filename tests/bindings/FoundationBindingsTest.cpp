/*
 * Runs script text against the file service, settings, timers and interface packages, then checks
 * the outcome from the script, from the C++ singletons or from both. Within a test, names declared
 * by one Eval stay visible to the next, so later lines lean on earlier ones. The singletons
 * outlive a test, which is why the fixture clears them on both sides of it. Script functions can
 * be handed over because their signatures are declared as shapes during set-up.
 */
#include "ScriptEval.h"
// The script surfaces of the file service, the settings records and the timer wheel.
#include "core/TimerManager.h"
#include "core/VornSettings.h"
#include "engine/catalog/Catalog.h"
#include "engine/js/MemoryLoader.h"
#include "engine/js/ScriptEnvironment.h"
#include "engine/js/ScriptException.h"
#include "engine/loop/Engine.h"
#include "engine/ui/UIPackage.h"
#include "foundation/ContentFixture.h"
#include "foundation/Encrypt.h"

class FoundationBindings : public ContentFixture, public ScriptEval {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    // With no record held, the next read of Ins loads the configuration again, so a test can put
    // its own game.config in place first.
    VornSettings::Ins(nullptr);
    // Clearing also matters for the numbers: the timer test expects its serials to start at 1.
    TimerManager::Ins().Clear();
    env = std::make_unique<JS::ScriptEnvironment>(std::make_shared<JS::MemoryLoader>());
    env->DeclareShape<void(int)>();
    env->DeclareShape<bool(int)>();
    env->DeclareShape<void(std::string)>();
  }
  void TearDown() override {
    // The environment goes before the singletons are cleared and before the content folders are
    // torn down.
    env.reset();
    TimerManager::Ins().Clear();
    VornSettings::Ins(nullptr);
    ContentFixture::TearDown();
  }
};

TEST_F(FoundationBindings, FileServiceReadsWritesAndResolves) {
  Put(packaged + "/conf/a.txt", "packaged text");
  EXPECT_TRUE(Eval<bool>("host.FileUtils.Ins === host.FileUtils.Ins"));
  EXPECT_EQ(Eval<std::string>("const f = host.FileUtils.Ins; f.getString(f.getFullPath('conf/a.txt'))"), "packaged text");
  // String() turns the null for a missing file into text, since the result is read as std::string.
  EXPECT_EQ(Eval<std::string>("String(f.getString('" + writable + "/none.txt'))"), "null");
  // Nothing here makes the b folder beforehand, so the write has to. The read uses the other form,
  // folder and name apart.
  EXPECT_EQ(Eval<int>("f.writeBytes('" + writable + "/b/c.bin', new Uint8Array([1,2,3]).buffer); "
                      "f.getBytes('" + writable + "/b', 'c.bin').byteLength"),
            3);
  EXPECT_TRUE(Eval<bool>("f.writeBytes('" + writable + "/n/x.bin', null)"));
  EXPECT_EQ(Eval<std::string>("f.writeString('" + writable + "/s.txt', 'abc'); f.GetFileMd5('" + writable + "/s.txt')"),
            "900150983cd24fb0d6963f7d28e17f72");
  // Scripts get the time as a bigint, which JavaScript refuses to mix with plain numbers in
  // arithmetic.
  EXPECT_EQ(Eval<std::string>("typeof f.getLastWriteTime('" + writable + "/s.txt')"), "bigint");
  EXPECT_EQ(Eval<std::string>("f.getWritablePath()"), writable + "/root/");
  EXPECT_EQ(Eval<std::string>("host.FileUtils.getLinuxPath('a/b')"), "a/b");
  // The two files are b/c.bin and s.txt: subfolders are walked, and the null write to n/x.bin
  // reported true without leaving a file.
  EXPECT_EQ(Eval<int>("f.getAllFileInPath('" + writable + "').Count"), 2);
}

TEST_F(FoundationBindings, SearchPathsOverloadsAndIndependentInstances) {
  // The helper sits on globalThis so that every later Eval in this test can turn a host list into
  // a script array.
  Env().Eval("globalThis.items = (l) => { const a = []; for (let i = 0; i < l.Count; i++) a.push(l.get_Item(i)); return a; };", "test");
  // Starting from the writable and packaged folders, 'x' goes to the end and 'y' with true goes to
  // the front. Both gain a closing slash.
  EXPECT_EQ(Eval<std::string>("const f = host.FileUtils.Ins; f.addSearchPath('x'); f.addSearchPath('y', true); "
                              "items(f.getSearchPaths()).join('|')"),
            "y/|" + writable + "/|" + packaged + "/|x/");
  EXPECT_EQ(Eval<int>("const own = new host.FileUtils(); own.getSearchPaths().Count"), 2);
  EXPECT_FALSE(Eval<bool>("own === host.FileUtils.Ins"));
  // Unlike addSearchPath, setting the whole list keeps 'q' as given, with no slash added.
  EXPECT_EQ(Eval<std::string>("own.setSearchPaths(['q']); items(own.getSearchPaths()).join()"), "q");
  // The shared instance still has its two starting paths plus x/ and y/, untouched by what was
  // done to own.
  EXPECT_EQ(FileUtils::Ins().getSearchPaths().size(), 4u);
  // The first call fails on the number of arguments, the second on their type, and both messages
  // name the member.
  EXPECT_NE(ErrorOf("f.addSearchPath(1, 2, 3)").find("invalid arguments to addSearchPath"), std::string::npos);
  EXPECT_NE(ErrorOf("f.getString(5)").find("invalid arguments to getString"), std::string::npos);
}

TEST_F(FoundationBindings, TheSearchListCrossesLiveAndAListHandedBackBecomesIt) {
  auto& files = FileUtils::Ins();
  // Changes through the script's view are the file service's changes, and the other way round.
  EXPECT_EQ(Eval<std::string>("const f = host.FileUtils.Ins; const l = f.getSearchPaths(); l.Insert(0, 'front/'); l.get_Item(0)"),
            "front/");
  // The two starting folders plus front/ make three, so back/ lands at index 3 below.
  ASSERT_EQ(files.getSearchPaths().size(), 3u);
  EXPECT_EQ(files.getSearchPaths().front(), "front/");
  files.addSearchPath("back");
  EXPECT_EQ(Eval<std::string>("[l.Count, l.get_Item(3), l.IndexOf('back/'), l.Contains('none')].join()"), "4,back/,3,false");
  EXPECT_EQ(Eval<bool>("l.Remove('front/')"), true);
  EXPECT_EQ(files.getSearchPaths().front(), writable + "/");
  // A list made by the script and handed over becomes the search list itself.
  Env().Eval("const mine = new host.System.Collections.Generic.List.String(); mine.Add('m/'); f.setSearchPaths(mine);"
             "mine.Add('n/');",
             "test");
  // n/ was added after the handover, so its presence shows that the service holds the script's
  // list and not a copy.
  EXPECT_EQ(files.getSearchPaths(), (std::vector<std::string>{"m/", "n/"}));
  EXPECT_EQ(Eval<std::string>("f.getSearchPaths().set_Item(1, 'o/'); mine.get_Item(1)"), "o/");
  // Whole-list assignment from a script array still works and leaves the old list alone.
  EXPECT_EQ(Eval<int>("f.setSearchPaths(['q/', 'r/']); mine.Count"), 2);
  EXPECT_EQ(files.getSearchPaths(), (std::vector<std::string>{"q/", "r/"}));
  // A copy result is a list of its own; items out of range fail as the language's lists do.
  Put(writable + "/one.txt", "1");
  // One file found plus the added 'extra' makes 2.
  EXPECT_EQ(Eval<int>("const found = f.getAllFileInPath('" + writable + "'); found.Add('extra'); found.Count"), 2);
  // The list holds q/ and r/, so 2 is the first index past the end. A negative index fails with
  // the same message.
  EXPECT_NE(ErrorOf("f.getSearchPaths().get_Item(2)").find("Index was out of range."), std::string::npos);
  EXPECT_NE(ErrorOf("f.getSearchPaths().RemoveAt(-1)").find("Index was out of range."), std::string::npos);
}

TEST_F(FoundationBindings, UnzipReportsProgressToAScriptFunction) {
  for (const char* f : {"a", "b", "c", "d"}) Put(writable + "/src/" + f, f);
  FileUtils::PackFiles(writable + "/p.zip", writable + "/src");
  // Four files make each one a quarter of the work, hence steps of 25. The files land in the out
  // folder beside the archive.
  EXPECT_EQ(Eval<std::string>("const seen = []; host.FileUtils.Ins.unZip('" + writable + "/p.zip', 'out', p => seen.push(p)); "
                              "seen.join()"),
            "25,50,75,100");
  EXPECT_EQ(Read(writable + "/out/c"), "c");
  EXPECT_FALSE(Eval<bool>("host.FileUtils.Ins.unZip('" + writable + "/none.zip')"));
  // The pattern '?' stands for one character, so the four one-letter files all match.
  EXPECT_EQ(Eval<int>("let n = 0; host.FileUtils.Ins.ForEachDirectory('" + writable + "/out', '?', p => n++); n"), 4);
}

TEST_F(FoundationBindings, SettingsRecordAndServerEntries) {
  // The configuration is read in encrypted form, and it must be in place before the first use of
  // Ins.
  Put(packaged + "/game.config",
      ToText(*Encrypt().AESEncrypt(ToBytes(R"({"MainVersion":1,"UpdateVersion":12,"servers":[{"key":"k","name":["a","b"]}]})"))));
  EXPECT_EQ(Eval<std::string>("const s = host.VornSettings.Ins; s.DisplayVersion"), "1.0.12");
  EXPECT_EQ(Eval<std::string>("const n = s.servers.get_Item(0).name; [n.get_Item(0), n.get_Item(1), n.Count].join()"), "a,b,2");
  EXPECT_TRUE(Eval<bool>("s.StoragePath.endsWith('/update/')"));
  EXPECT_EQ(Eval<std::string>("const e = new host.ServerData(); e.host = 'h'; e.port = 9; s.servers = [e]; "
                              "host.VornSettings.Ins.servers.get_Item(0).host"),
            "h");
  // The entry made by the script is reached from C++ with its port.
  EXPECT_EQ(VornSettings::Ins()->servers.at(0)->port, 9);
  // Making a record does not install it; Ins changes only by the assignment that follows.
  EXPECT_EQ(Eval<std::string>("const mine = new host.VornSettings(); mine.Channel = 'mine'; host.VornSettings.Ins.Channel"), "");
  EXPECT_EQ(Eval<std::string>("host.VornSettings.Ins = mine; host.VornSettings.Ins.Channel"), "mine");
  // Null drops the installed record. The next read builds one from game.config again, whose single
  // server gives the count of 1.
  EXPECT_EQ(Eval<int>("host.VornSettings.Ins = null; host.VornSettings.Ins.servers.Count"), 1);
}

TEST_F(FoundationBindings, TimersFromScripts) {
  EXPECT_EQ(Eval<int>("const ran = []; host.TimerManager.Add(0, sn => ran.push('once ' + sn))"), 1);
  // The function's result decides whether the timer goes on. Its first run leaves two entries and
  // returns true, its second leaves three and returns false, so no further run follows.
  EXPECT_EQ(Eval<int>("host.TimerManager.Add(0, 20, sn => { ran.push('cyclic ' + sn); return ran.length < 3; })"), 2);
  // 0.021 seconds is just over the interval of 20 milliseconds.
  TimerManager::Tick(0.021f);
  TimerManager::Tick(0.021f);
  TimerManager::Tick(0.021f);
  EXPECT_EQ(Eval<std::string>("ran.join('|')"), "once 1|cyclic 2|cyclic 2");
  EXPECT_NE(ErrorOf("host.TimerManager.Add(5)").find("invalid arguments to Add"), std::string::npos);
  EXPECT_NE(ErrorOf("new host.TimerManager().add(1, 2, 3, 4)").find("invalid arguments to add"), std::string::npos);
  // The one-shot adds 1 and the repeating timer adds 10 once before its false ends it, giving 11.
  EXPECT_EQ(Eval<int>("const own = new host.TimerManager(); let hits = 0; const id = own.add(0, () => hits++); "
                      "own.add(0, 20, () => { hits += 10; return false; }); own.tick(0.05); hits"),
            11);
  // The serial is 3 because timers added to own do not use up numbers of the shared manager.
  EXPECT_EQ(Eval<int>("const late = host.TimerManager.Add(0, () => ran.push('deleted')); host.TimerManager.Del(late); late"), 3);
  TimerManager::Tick(0.021f);
  EXPECT_EQ(Eval<std::string>("ran[ran.length - 1]"), "cyclic 2");
}

TEST_F(FoundationBindings, InterfacePackagesFromScripts) {
  Engine::Reset();
  auto load = Engine::Catalog::LoadContentCatalogAsync(std::string(VORN_TEST_FIXTURES) + "/ui/catalog.json");
  ASSERT_NE(load.WaitForCompletion(), nullptr) << load.error();
  // The load handle can be released before the package is asked for by name.
  Engine::Catalog::Release(load);
  EXPECT_EQ(Eval<std::string>("host.Tools.AddPackage('Shop').name"), "Shop");
  EXPECT_TRUE(Eval<bool>("host.Tools.AddPackage('Nope') === null"));
  // The base fixture's tear-down is not relied on for packages, so they are removed here, ahead of
  // the engine reset.
  Engine::UI::UIPackage::RemoveAllPackages();
  Engine::Reset();
}
