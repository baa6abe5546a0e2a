#pragma once
// The script debugger: a libnode environment over the script environment's isolate, whose
// inspector serves the DevTools protocol on 127.0.0.1 at the given port. The scripts run in that
// environment's context, so the debugger sees them; its messages arrive through the isolate's
// loop (RunTasks). Internal to the script layer.
#include <v8.h>

#include <memory>
#include <string>

struct uv_loop_s;

namespace node {
class Environment;
class IsolateData;
}  // namespace node

namespace JS::detail {

class ScriptDebugger {
 public:
  // Opens the inspector on 127.0.0.1:port over a fresh node context of the isolate; null, with
  // the reason in `why`, when it cannot be opened. Call with the isolate entered.
  static std::unique_ptr<ScriptDebugger> Open(v8::Isolate* isolate, uv_loop_s* loop, int port, std::string& why);
  // Frees the node environment; call with the isolate entered.
  ~ScriptDebugger();
  ScriptDebugger(const ScriptDebugger&) = delete;
  ScriptDebugger& operator=(const ScriptDebugger&) = delete;

  v8::Local<v8::Context> Context() const { return context_.Get(isolate_); }
  // The DevTools address of the environment ("ws://127.0.0.1:9229/<id>").
  const std::string& Url() const { return url_; }

 private:
  ScriptDebugger() = default;
  v8::Isolate* isolate_ = nullptr;
  node::IsolateData* data_ = nullptr;
  node::Environment* env_ = nullptr;
  v8::Global<v8::Context> context_;
  v8::Global<v8::Object> inspector_;  // node's inspector module
  std::string url_;
};

}  // namespace JS::detail
