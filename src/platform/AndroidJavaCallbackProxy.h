#pragma once
// A ready C++ side of the Java callback interface "com.vorn.callback.NativeCallBack": each of
// its seven methods hands the id and the value to the field of the same kind, when set. The
// Java side calls them on its own threads; a callback that touches scene objects or scripts
// must move to the main thread itself.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/android/AndroidJavaProxy.h"

class AndroidJavaCallbackProxy : public Engine::AndroidJavaProxy {
 public:
  static constexpr const char* kInterface = "com.vorn.callback.NativeCallBack";

  AndroidJavaCallbackProxy() : AndroidJavaProxy(kInterface) {}

  void JavaObjectCallBack(int id, Engine::JavaValue::Object data);
  void BoolCallBack(int id, bool data);
  void StringCallBack(int id, const std::string& data);
  void IntCallBack(int id, int data);
  void FloatCallBack(int id, float data);
  void ByteCallBack(int id, const std::vector<std::int8_t>* data);
  void DebugCallBack(int id, const std::string& data);

  // The Java side's calls by method name; an unknown name fails as a missing Java method.
  Engine::JavaValue Invoke(const std::string& method, const std::vector<Engine::JavaValue>& args) override;

  std::function<void(int, Engine::JavaValue::Object)> javaObjectCallBack;
  std::function<void(int, const std::string&)> stringCallBack;
  std::function<void(int, int)> intCallBack;
  std::function<void(int, float)> floatCallBack;
  std::function<void(int, const std::vector<std::int8_t>*)> byteCallBack;
  std::function<void(int, const std::string&)> debugCallBack;
  std::function<void(int, bool)> boolCallBack;
};
