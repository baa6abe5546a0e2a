/*
 * Checks how a script module's name becomes a file, where that file is searched for, and how its
 * text is read with or without the cipher. The naming tests need no files; the others write
 * modules into the packaged and writable content folders and read them back through the loader. A
 * further group runs the real packing tool on a source tree and loads its output in a script
 * environment, so packer and loader are held to the same naming rule. The last tests cover modules
 * that cannot be decrypted, where the outcome depends on whether the file came from an update or
 * from the package.
 */
#include "core/JsLoader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "foundation/ContentFixture.h"
#include "engine/js/ScriptEnvironment.h"
#include "engine/log/Log.h"
#include "engine/resources/BuiltinResources.h"
#include "foundation/Encrypt.h"

namespace {

// One module name with the file name expected when the cipher is on and when it is off.
struct NameCase {
  const char* module;
  const char* withCipher;
  const char* plain;
};

// With the cipher, ".js" at the end of a path segment becomes ".dat", and a name with neither
// ending gets ".dat" added. The ".js" inside "data.json" or "lib.jsx" is left alone, and
// "done.dat" stays as it is. Without the cipher, a name that does not end in ".js" gets it added,
// even "done.dat".
TEST(JsLoaderNames, FileNamesUnderRelease) {
  const NameCase cases[] = {
      {"main", "main.dat", "main.js"},
      {"ui/login.js", "ui/login.dat", "ui/login.js"},
      {"x.mjs", "x.mjs.dat", "x.mjs.js"},
      {"data.json", "data.json.dat", "data.json.js"},
      {"a.js/b.js", "a.dat/b.dat", "a.js/b.js"},  // every ".js", not only the ending
      {"lib.jsx", "lib.jsx.dat", "lib.jsx.js"},
      {"done.dat", "done.dat", "done.dat.js"},
  };
  // The constructor argument switches the cipher; the default-constructed loaders further down
  // read ".dat" files, so it is on by default.
  JS::JsLoader ciphered(true), plain(false);
  for (const auto& c : cases) {
    EXPECT_EQ(ciphered.GetFilePath(c.module), c.withCipher) << c.module;
    EXPECT_EQ(plain.GetFilePath(c.module), c.plain) << c.module;
  }
}

// Strips ".mjs" and ".cjs" but keeps ".js". A name that is nothing but the ending becomes empty.
TEST(JsLoaderNames, PathToUseDropsOnlyModuleEndings) {
  const std::pair<const char*, const char*> cases[] = {
      {"quarx/init.mjs", "quarx/init"}, {"lib/x.cjs", "lib/x"}, {"main.js", "main.js"},
      {"plain", "plain"}, {".mjs", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(JS::JsLoader::PathToUse(in), out) << in;
}

TEST(JsLoaderNames, TheRootStartsAsRelease) { EXPECT_EQ(JS::JsLoader().root, "release/"); }

class JsLoaderFiles : public ContentFixture {
 protected:
  // Stores an encrypted module under the release folder of the given content folder. The name is
  // the one on disk, with ".dat" already in it. A failed ASSERT leaves only this helper, not the
  // test that called it.
  void PutModule(const std::string& folder, const std::string& name, const std::string& text) {
    auto bytes = Encrypt().AESEncrypt(ToBytes(text));
    ASSERT_TRUE(bytes);
    Put(folder + "/release/" + name, ToText(*bytes));
  }
};

TEST_F(JsLoaderFiles, ReadsAndDecryptsPackagedModules) {
  PutModule(packaged, "main.dat", "exports.init = 1;");
  // Text outside ASCII shows that the bytes pass through encryption and reading unchanged.
  PutModule(packaged, "ui/login.dat", "// 登录");
  JS::JsLoader loader;
  std::string debugpath;
  EXPECT_TRUE(loader.FileExists("main"));
  EXPECT_EQ(loader.ReadFile("main", debugpath), "exports.init = 1;");
  // ReadFile also reports the full path of the file it took, which tells the packaged copy from an
  // updated one.
  EXPECT_EQ(debugpath, packaged + "/release/main.dat");
  EXPECT_TRUE(loader.FileExists("ui/login.js"));
  EXPECT_EQ(loader.ReadFile("ui/login.js", debugpath), "// 登录");
}

TEST_F(JsLoaderFiles, ACopyInTheWritableFolderWins) {
  PutModule(packaged, "main.dat", "packaged");
  // Both folders hold the same name, so the text and the reported path show which one is searched
  // first.
  PutModule(writable, "main.dat", "updated");
  JS::JsLoader loader;
  std::string debugpath;
  EXPECT_EQ(loader.ReadFile("main", debugpath), "updated");
  EXPECT_EQ(debugpath, writable + "/release/main.dat");
}

// Without the cipher the loader looks for main.js and returns its content as it stands.
TEST_F(JsLoaderFiles, PlainTextWithoutTheCipher) {
  Put(packaged + "/release/main.js", "plain text");
  JS::JsLoader loader(false);
  std::string debugpath;
  EXPECT_EQ(loader.ReadFile("main", debugpath), "plain text");
}

TEST_F(JsLoaderFiles, MissingAndDamagedModulesFail) {
  Put(packaged + "/release/broken.dat", "not a ciphertext");
  JS::JsLoader loader;
  std::string debugpath;
  EXPECT_FALSE(loader.FileExists("missing"));
  EXPECT_THROW(loader.ReadFile("missing", debugpath), std::exception);
  // FileExists looks only for the file, not at its content, so a damaged module exists and fails
  // when it is read.
  EXPECT_TRUE(loader.FileExists("broken"));
  EXPECT_THROW(loader.ReadFile("broken", debugpath), std::exception);
}

TEST_F(JsLoaderFiles, BootstrapModulesComeFromTheBuiltInResources) {
  JS::JsLoader loader;
  std::string debugpath;
  EXPECT_TRUE(loader.FileExists("quarx/none.mjs"));  // exists without looking
  // A bootstrap module that is not there gives an empty result and no exception, unlike a missing
  // module in the content folders. The path is reported all the same.
  EXPECT_EQ(loader.ReadFile("quarx/none.mjs", debugpath), std::nullopt);
  EXPECT_EQ(debugpath, "quarx/none.mjs");
  EXPECT_FALSE(loader.FileExists("quarx/none.js"));  // not a bootstrap path
  EXPECT_EQ(loader.ReadFile("quarx/init.mjs", debugpath), std::string(*Engine::BuiltinResources::Find("quarx/init.mjs")));
}

// What `vorn-pack content` writes for a source under scripts/ is what the loader reads for that
// module's name, whichever way a script names it.
class PackedModules : public JsLoaderFiles {
 protected:
  // Runs the packing tool and returns its exit code, or -1 when it did not exit normally, for
  // example when a signal ended it. The paths are quoted for the shell so that spaces in them do
  // no harm. Both output streams go to pack.txt, which every run overwrites; a caller that needs
  // the text passes a string for it.
  int Pack(const std::string& src, const std::string& out, std::string* output = nullptr) {
    const std::string log = (root / "pack.txt").string();
    const std::string tool = std::string(VORN_BINARY_DIR) + "/bin/vorn-pack";
    int status = std::system((tool + " content '" + src + "' '" + out + "' > '" + log + "' 2>&1").c_str());
    if (output) *output = Read(log);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

TEST_F(PackedModules, EverySourceNameLoadsAsOneModuleUnderEitherName) {
  const std::string src = (root / "src").string();
  Put(src + "/game.json", "{}");
  // A stem that itself looks like a file name: the module is "config.json", and only the last
  // ".js" is the ending.
  Put(src + "/scripts/config.json.js", "module.exports = { name: 'config' };");
  // The folder is called lib.js, so ".js" occurs in the middle of the path, and the relative
  // require has to climb out of that folder.
  Put(src + "/scripts/lib.js/inner.js", "exports.up = require('../config.json').name;");
  Put(src + "/scripts/ui/login.js", "exports.where = [__filename, __dirname, module.filename];");
  Put(src + "/scripts/main.js", "exports.where = [__filename, __dirname];");
  std::string output;
  ASSERT_EQ(Pack(src, packaged, &output), 0) << output;

  JS::ScriptEnvironment env(std::make_shared<JS::JsLoader>());
  // Wraps the code in String() so that booleans and numbers can also be read back as text.
  auto text = [&](const std::string& code) { return env.Eval<std::string>("String(" + code + ")", "test"); };
  const std::pair<const char*, const char*> names[] = {
      {"config.json", "config.json.js"}, {"lib.js/inner", "lib.js/inner.js"}, {"ui/login", "ui/login.js"},
      {"main", "main.js"}};
  for (const auto& [stem, source] : names) {
    SCOPED_TRACE(source);
    // Strict equality shows that both names give the same module object, so the module body has
    // run only once.
    EXPECT_EQ(text("require('" + std::string(stem) + "') === require('" + source + "')"), "true");
    EXPECT_EQ(text("require.resolve('./" + std::string(source) + "')"), stem);
  }
  EXPECT_EQ(text("require('config.json.js').name"), "config");
  EXPECT_EQ(text("require('lib.js/inner.js').up"), "config");
  // Eight names were used for four modules; a cache keyed by the name as written would hold more
  // entries.
  EXPECT_EQ(text("require.cache.size"), "4");
  // __filename and __dirname name the module's source within the scripts, as require takes it.
  EXPECT_EQ(text("require('ui/login').where.join()"), "ui/login.js,ui,ui/login.js");
  // join() puts a comma between the two values, so the text ends in a comma because the folder of
  // a top-level module is empty.
  EXPECT_EQ(text("require('main').where.join()"), "main.js,");
  EXPECT_EQ(text("require(require('ui/login').where[0]) === require('ui/login')"), "true");
}

// Each case adds one file to a tree that already holds scripts/x.js. The first two are refused for
// their ending. The third, x.js.js, is refused because it would be packed to the same
// release/x.dat as x.js.
TEST_F(PackedModules, ModuleKindsTheLoaderCannotReadAreRefused) {
  const std::pair<const char*, const char*> cases[] = {
      {"scripts/ui/view.mjs", "scripts/ui/view.mjs: the module loader reads CommonJS modules ending in .js only; "
                              "rename it to scripts/ui/view.js"},
      {"scripts/tool.cjs", "scripts/tool.cjs: the module loader reads CommonJS modules ending in .js only"},
      {"scripts/x.js.js", "are the same module to the loader (release/x.dat): rename one"},
  };
  for (const auto& [file, says] : cases) {
    SCOPED_TRACE(file);
    // Every case gets its own tree, named after its file, so the refused file of one case cannot
    // make the next one fail.
    const std::string src = (root / "src" / file).string() + ".tree";
    Put(src + "/game.json", "{}");
    Put(src + "/scripts/x.js", "exports.x = 1;");
    Put(src + "/" + file, "export const y = 2;");
    std::string output;
    // Exit code 1 is the tool's own refusal; a crash would give -1 from Pack.
    EXPECT_EQ(Pack(src, (root / "out" / file).string(), &output), 1) << output;
    EXPECT_TRUE(output.starts_with("vorn-pack content: scripts/")) << output;
    EXPECT_NE(output.find(says), std::string::npos) << output;
  }
}

}  // namespace

namespace {

// An installed update whose module no longer decrypts (cut by a power failure during its
// install, or shipped broken) is given up instead of failing every start.
TEST_F(JsLoaderFiles, AnUpdateModuleThatDoesNotDecryptFallsBackToThePackagedOne) {
  const std::string update = writable + "/update/";
  PutModule(packaged, "main.dat", "exports.packaged = 1;");
  // Thirty-seven letters that Encrypt never produced, so decrypting them fails.
  Put(update + "1.0.1/release/main.dat", std::string(37, 'x'));
  // Records 1.0.1 as an installed update, matching the folder name above.
  Put(update + "project.bin", R"({"mainVersion": 1, "subVersion": 0, "updateVersion": 1, "his": ["1.0.1"]})");
  // Puts the update's folder ahead of the packaged one, so the broken copy is the first that the
  // loader finds.
  FileUtils::Ins().addSearchPath(update + "1.0.1/", true);

  Engine::LogCapture log;
  JS::JsLoader loader;
  std::string debugpath;
  // The same call that meets the broken copy returns the packaged one, so the script that asked
  // for it notices nothing.
  EXPECT_EQ(loader.ReadFile("main", debugpath), "exports.packaged = 1;");
  EXPECT_EQ(debugpath, std::filesystem::absolute(packaged + "/release/main.dat").generic_string());
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, update + "1.0.1/release/main.dat cannot be decrypted"));
  // The next version check sees no accepted update and fetches it again.
  EXPECT_FALSE(std::filesystem::exists(update + "project.bin"));
  EXPECT_FALSE(std::filesystem::exists(update + "1.0.1"));
  // The folder has to leave the search paths too, or later lookups would still go through a folder
  // that is gone.
  for (const auto& folder : FileUtils::Ins().getSearchPaths()) EXPECT_EQ(folder.find(update), std::string::npos) << folder;
}

// With no update to give up there is nothing to fall back to, so the error reaches the caller.
TEST_F(JsLoaderFiles, APackagedModuleThatDoesNotDecryptStillFails) {
  Put(packaged + "/release/main.dat", std::string(37, 'x'));
  JS::JsLoader loader;
  std::string debugpath;
  EXPECT_THROW(loader.ReadFile("main", debugpath), std::runtime_error);
}

}  // namespace
