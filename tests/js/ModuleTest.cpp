/*
 * Exercises require from the script side and the host side: how paths resolve, what is cached, how
 * cycles and failures behave, and how an exported function becomes a host callback. The fixture
 * fills the in-memory loader with a small tree of sources that the Modules tests load by name. The
 * Bootstrap tests instead watch or refuse the reads an environment makes while it is being
 * constructed.
 */
#include "JsTestSupport.h"

namespace {

class Modules : public JsTest {
 protected:
  void SetUp() override {
    JsTest::SetUp();
    loader->Add("main.js",
                "const a = require('./lib/a');\n"
                "exports.init = function (counter, flag) { counter.value = a.twice(21); globalThis.flag = flag; };\n");
    loader->Add("lib/a.js", "const u = require('../util/u');\nexports.twice = (x) => u.mul(x, 2);\n");
    loader->Add("util/u.js", "exports.mul = (a, b) => a * b;\nexports.where = [__filename, __dirname];\n");
    // The two modules require each other. a sets early, then loads b, and sets late only once b
    // has finished, so b sees early as 'a-early' and late as undefined.
    loader->Add("cyc/a.js",
                "exports.early = 'a-early';\nconst b = require('./b');\n"
                "exports.seenByA = b.sawEarly;\nexports.late = 'a-late';\n");
    loader->Add("cyc/b.js", "const a = require('./a');\nexports.sawEarly = a.early + '/' + String(a.late);\n");
    loader->Add("fn.js", "module.exports = function () { return 'fn'; };\n");
    loader->Add("bad/req.js", "require('./missing');\n");
    loader->Add("thrower.js", "\nthrow new Error('kaboom');\n");
    loader->Add("broken.js", "function (\n");
  }
};

TEST_F(Modules, RelativePathsCacheAndExports) {
  EXPECT_EQ(Text("require('lib/a').twice(4)"), "8");
  EXPECT_EQ(Text("require('util/u') === require('./util/u')"), "true");
  EXPECT_EQ(Text("require('lib/../util/./u') === require('util/u')"), "true");
  // Three spellings have been required by now; a single read shows they share one cache entry.
  EXPECT_EQ(loader->ReadCount("util/u"), 1);
  EXPECT_EQ(Text("require('util/u').where.join()"), "util/u.js,util");
  EXPECT_EQ(Text("require('fn')()"), "fn");
  EXPECT_EQ(Text("require.cache.has('lib/a')"), "true");
}

TEST_F(Modules, AModuleIsOneUnderItsNameAndItsSourceName) {
  EXPECT_EQ(Text("require('util/u.js') === require('util/u')"), "true");
  EXPECT_EQ(Text("require('./lib/../util/u.js') === require('util/u')"), "true");
  EXPECT_EQ(loader->ReadCount("util/u"), 1);
  EXPECT_EQ(Text("require.resolve('util/u.js')"), "util/u");
  // The cache is keyed by the resolved name without .js, so the spellings above leave one key, not
  // several.
  EXPECT_EQ(Text("[...require.cache.keys()].join()"), "util/u");
  EXPECT_EQ(Text("require(require('util/u').where[0]) === require('util/u')"), "true");
  EXPECT_EQ(Error("require('nope.js')"), "Cannot find module 'nope'");
}

TEST_F(Modules, CyclesGiveThePartialExports) {
  EXPECT_EQ(Text("require('cyc/a').seenByA"), "a-early/undefined");
  // b ran only once, while a was half done, so its string keeps 'undefined' even though a.late is
  // set by now.
  EXPECT_EQ(Text("require('cyc/b').sawEarly"), "a-early/undefined");
  EXPECT_EQ(Text("require('cyc/a').late"), "a-late");
}

TEST_F(Modules, FailuresNameTheModule) {
  EXPECT_EQ(Error("require('nope')"), "Cannot find module 'nope'");
  // './missing' is resolved against the folder of the requiring module, which makes it
  // 'bad/missing'.
  EXPECT_EQ(Error("require('bad/req')"), "Cannot find module 'bad/missing' (required from 'bad/req')");
  EXPECT_EQ(Error("require('thrower')"), "Error in module 'thrower': kaboom");
  EXPECT_TRUE(Error("require('broken')").starts_with("Error in module 'broken': ")) << Error("require('broken')");
  EXPECT_EQ(Error("require('')"), "TypeError: require expects a module path, got ");
  // the stack of a throwing module names its file and line
  try {
    env->Eval("require('thrower')", "test");
    FAIL();
  } catch (const JS::ScriptException& e) {
    EXPECT_NE(e.Stack().find("thrower.js:2"), std::string::npos) << e.Stack();
  }
  // a failed module is not cached: mended, it loads
  loader->Add("thrower.js", "exports.ok = true;");
  EXPECT_EQ(Text("require('thrower').ok"), "true");
}

TEST_F(Modules, RootModuleInitAsACallback) {
  env->DeclareShape<void(Tests::Counter*, bool)>();
  auto counter = std::make_shared<Tests::Counter>();
  // The value of the chunk's last expression, m.init, is what Eval converts to the callback.
  auto init = env->Eval<JS::Callback<void(Tests::Counter*, bool)>>(
      "\r\n                    var m = require('main'); m.init;", "main");
  ASSERT_TRUE(init);
  init(counter.get(), true);
  // init runs a.twice(21), which calls u.mul(21, 2), so 42 lands in the host's own counter.
  EXPECT_EQ(counter->value, 42);
  EXPECT_EQ(Text("flag"), "true");
  auto missing = env->Eval<JS::Callback<void(Tests::Counter*, bool)>>("var m = require('util/u'); m.init;", "u");
  // util/u exports no init, so the value is undefined; it converts to an empty callback instead of
  // throwing.
  EXPECT_FALSE(missing);
}

// The environment reads its own bootstrap modules through the loader it is given.
class RecordingLoader : public JS::MemoryLoader {
 public:
  std::vector<std::string> reads;
  bool serveBootstrap = true;
  // The path is recorded before the refusal, so reads also lists requests that were turned down.
  std::optional<std::string> ReadFile(const std::string& path, std::string& debugpath) override {
    reads.push_back(path);
    if (!serveBootstrap) return std::nullopt;
    return MemoryLoader::ReadFile(path, debugpath);
  }
};

TEST(Bootstrap, ReadThroughTheLoader) {
  auto recording = std::make_shared<RecordingLoader>();
  { JS::ScriptEnvironment env(recording); }
  // Guards the front() call below and keeps the loop over the paths from passing on an empty list.
  ASSERT_FALSE(recording->reads.empty());
  EXPECT_EQ(recording->reads.front(), "quarx/init.mjs");
  for (const auto& path : recording->reads) EXPECT_TRUE(JS::IsBootstrapModule(path)) << path;

  auto refusing = std::make_shared<RecordingLoader>();
  refusing->serveBootstrap = false;
  try {
    // The constructor itself must throw, so FAIL is reached only if an environment came up without
    // its modules.
    JS::ScriptEnvironment env(refusing);
    FAIL() << "created without its bootstrap modules";
  } catch (const JS::ScriptException& e) {
    EXPECT_NE(e.Message().find("cannot read module 'quarx/init.mjs'"), std::string::npos) << e.Message();
  }
}

TEST(Bootstrap, ModulePaths) {
  EXPECT_TRUE(JS::IsBootstrapModule("quarx/init.mjs"));
  // The name need only begin with quarx and end in .mjs; no folder is required. The next two paths
  // each miss one of these conditions.
  EXPECT_TRUE(JS::IsBootstrapModule("quarx_extra.mjs"));
  EXPECT_FALSE(JS::IsBootstrapModule("quarx/init.js"));
  EXPECT_FALSE(JS::IsBootstrapModule("lib/quarx.mjs"));
  EXPECT_TRUE(JS::ReadBootstrapModule("quarx/init.mjs").has_value());
  // Reading accepts the name without its extension. The line above has shown that the full name
  // yields a source, so this is not two empty results comparing equal.
  EXPECT_EQ(JS::ReadBootstrapModule("quarx/init"), JS::ReadBootstrapModule("quarx/init.mjs"));
  EXPECT_FALSE(JS::ReadBootstrapModule("quarx/none.mjs").has_value());
}

}  // namespace
