#include <gtest/gtest.h>

#include <memory>

#include "engine/android/AndroidJavaObject.h"
#include "engine/android/JavaStandIn.h"
#include "platform/AndroidJavaCallbackProxy.h"

using Engine::JavaValue;

TEST(AndroidJavaCallbackProxy, EachMethodReachesItsOwnField) {
  auto proxy = std::make_shared<AndroidJavaCallbackProxy>();
  EXPECT_EQ(proxy->javaInterface(), "com.vorn.callback.NativeCallBack");
  Engine::AndroidJavaObject fromJava(proxy);
  // Nothing set: every call is dropped.
  fromJava.Call("StringCallBack", 1, "x");
  fromJava.Call("ByteCallBack", 1, nullptr);

  std::vector<std::string> seen;
  auto note = [&](const std::string& what) { seen.push_back(what); };
  proxy->javaObjectCallBack = [&](int id, JavaValue::Object o) { note("object " + std::to_string(id) + (o ? "" : " null")); };
  proxy->boolCallBack = [&](int id, bool b) { note("bool " + std::to_string(id) + (b ? " true" : " false")); };
  proxy->stringCallBack = [&](int id, const std::string& s) { note("string " + std::to_string(id) + " " + s); };
  proxy->intCallBack = [&](int id, int v) { note("int " + std::to_string(id) + " " + std::to_string(v)); };
  proxy->floatCallBack = [&](int id, float v) { note("float " + std::to_string(id) + " " + std::to_string(v)); };
  proxy->byteCallBack = [&](int id, const std::vector<std::int8_t>* b) {
    note("bytes " + std::to_string(id) + " " + (b ? std::to_string(b->size()) : "null"));
  };
  proxy->debugCallBack = [&](int id, const std::string& s) { note("debug " + std::to_string(id) + " " + s); };

  fromJava.Call("JavaObjectCallBack", 1, JavaValue::Object(std::make_shared<Engine::JavaStandIn>("o")));
  fromJava.Call("JavaObjectCallBack", 2, nullptr);
  fromJava.Call("BoolCallBack", 3, true);
  fromJava.Call("StringCallBack", 4, "s");
  fromJava.Call("IntCallBack", 5, 50);
  fromJava.Call("FloatCallBack", 6, 0.5f);
  fromJava.Call("ByteCallBack", 7, JavaValue::Bytes{1, 2, 3});
  fromJava.Call("ByteCallBack", 8, nullptr);
  fromJava.Call("DebugCallBack", 9, "d");
  EXPECT_EQ(seen, (std::vector<std::string>{"object 1", "object 2 null", "bool 3 true", "string 4 s", "int 5 50",
                                            "float 6 0.500000", "bytes 7 3", "bytes 8 null", "debug 9 d"}));
  EXPECT_THROW(fromJava.Call("NoSuchCallBack", 1, 2), Engine::AndroidJavaException);
  EXPECT_THROW(fromJava.Call("IntCallBack", 1, "not an int"), Engine::AndroidJavaException);
  EXPECT_THROW(fromJava.Call("IntCallBack", 1), Engine::AndroidJavaException);
}
