#include "platform/AndroidJavaCallbackProxy.h"

using Engine::JavaValue;

void AndroidJavaCallbackProxy::JavaObjectCallBack(int id, JavaValue::Object data) {
  if (javaObjectCallBack) javaObjectCallBack(id, std::move(data));
}

void AndroidJavaCallbackProxy::BoolCallBack(int id, bool data) {
  if (boolCallBack) boolCallBack(id, data);
}

void AndroidJavaCallbackProxy::StringCallBack(int id, const std::string& data) {
  if (stringCallBack) stringCallBack(id, data);
}

void AndroidJavaCallbackProxy::IntCallBack(int id, int data) {
  if (intCallBack) intCallBack(id, data);
}

void AndroidJavaCallbackProxy::FloatCallBack(int id, float data) {
  if (floatCallBack) floatCallBack(id, data);
}

void AndroidJavaCallbackProxy::ByteCallBack(int id, const std::vector<std::int8_t>* data) {
  if (byteCallBack) byteCallBack(id, data);
}

void AndroidJavaCallbackProxy::DebugCallBack(int id, const std::string& data) {
  if (debugCallBack) debugCallBack(id, data);
}

JavaValue AndroidJavaCallbackProxy::Invoke(const std::string& method, const std::vector<JavaValue>& args) {
  if (args.size() != 2) {
    throw Engine::AndroidJavaException("java.lang.NoSuchMethodError: " + method + " with " +
                                       std::to_string(args.size()) + " arguments");
  }
  const int id = args[0].AsInt();
  const JavaValue& data = args[1];
  if (method == "JavaObjectCallBack") JavaObjectCallBack(id, data.AsObject());
  else if (method == "BoolCallBack") BoolCallBack(id, data.AsBool());
  else if (method == "StringCallBack") StringCallBack(id, data.AsString());
  else if (method == "IntCallBack") IntCallBack(id, data.AsInt());
  else if (method == "FloatCallBack") FloatCallBack(id, data.AsFloat());
  else if (method == "ByteCallBack") ByteCallBack(id, data.AsBytes());
  else if (method == "DebugCallBack") DebugCallBack(id, data.AsString());
  else throw Engine::AndroidJavaException("java.lang.NoSuchMethodError: " + method);
  return {};
}
