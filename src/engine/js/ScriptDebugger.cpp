#include "engine/js/ScriptDebugger.h"

#include <node.h>

#include <filesystem>
#include <sstream>
#include <vector>

#include "engine/js/V8State.h"

namespace JS::detail {
namespace {

// Debian's libnode reads a few of its own modules from files of other packages when a node
// context is made, and ends the process when one is missing: they are looked for first.
std::string MissingBuiltin() {
  std::istringstream paths(VORN_NODE_EXTERNAL_BUILTINS);
  for (std::string path; std::getline(paths, path, ':');) {
    std::error_code ec;
    if (!path.empty() && !std::filesystem::is_regular_file(path, ec)) return path;
  }
  return "";
}

// Calls inspector[name](args...).
v8::MaybeLocal<v8::Value> CallMember(v8::Local<v8::Context> context, v8::Local<v8::Object> inspector, const char* name,
                                     std::vector<v8::Local<v8::Value>> args = {}) {
  v8::Local<v8::Value> fn;
  if (!inspector->Get(context, Str(context->GetIsolate(), name)).ToLocal(&fn) || !fn->IsFunction()) return {};
  return fn.As<v8::Function>()->Call(context, inspector, static_cast<int>(args.size()), args.data());
}

}  // namespace

std::unique_ptr<ScriptDebugger> ScriptDebugger::Open(v8::Isolate* isolate, uv_loop_s* loop, int port,
                                                     std::string& why) {
  if (std::string missing = MissingBuiltin(); !missing.empty()) {
    why = "libnode needs " + missing + " (Debian packages node-acorn, node-cjs-module-lexer, node-undici)";
    return nullptr;
  }
  v8::HandleScope handleScope(isolate);
  std::unique_ptr<ScriptDebugger> debugger(new ScriptDebugger());
  debugger->isolate_ = isolate;
  debugger->data_ = node::CreateIsolateData(isolate, loop, Platform());
  v8::Local<v8::Context> context = node::NewContext(isolate);
  if (context.IsEmpty()) {
    why = "no node context could be made";
    return nullptr;
  }
  debugger->context_.Reset(isolate, context);
  v8::Context::Scope contextScope(context);
  // The environment is there for its inspector: it takes no process state (title, working
  // folder, signals), no module loader, search folders or add-ons of its own.
  const auto flags = static_cast<node::EnvironmentFlags::Flags>(
      node::EnvironmentFlags::kNoRegisterESMLoader | node::EnvironmentFlags::kNoGlobalSearchPaths |
      node::EnvironmentFlags::kNoNativeAddons);
  debugger->env_ = node::CreateEnvironment(debugger->data_, context, {"vorn"}, {}, flags);
  if (!debugger->env_) {
    why = "no node environment could be made";
    return nullptr;
  }
  // node's own inspector module, from the environment's start-up callback, opened on loopback;
  // its address is undefined when the port could not be listened on.
  v8::TryCatch tc(isolate);
  v8::Local<v8::Value> module, url;
  const bool loaded = node::LoadEnvironment(debugger->env_, [](const node::StartExecutionCallbackInfo& info) {
                        v8::Isolate* current = v8::Isolate::GetCurrent();
                        v8::Local<v8::Value> name = Str(current, "inspector");
                        return info.native_require->Call(current->GetCurrentContext(), v8::Undefined(current), 1, &name);
                      }).ToLocal(&module);
  if (loaded && module->IsObject()) {
    debugger->inspector_.Reset(isolate, module.As<v8::Object>());
    const bool opened = !CallMember(context, module.As<v8::Object>(), "open",
                                    {v8::Integer::New(isolate, port), Str(isolate, "127.0.0.1"), v8::False(isolate)})
                             .IsEmpty();
    if (opened) CallMember(context, module.As<v8::Object>(), "url").ToLocal(&url);
  }
  if (url.IsEmpty() || !url->IsString()) {
    why = tc.HasCaught() ? Utf8(isolate, tc.Exception()) : "127.0.0.1:" + std::to_string(port) + " cannot be listened on";
    return nullptr;
  }
  debugger->url_ = Utf8(isolate, url);
  return debugger;
}

ScriptDebugger::~ScriptDebugger() {
  v8::HandleScope handleScope(isolate_);
  if (!inspector_.IsEmpty()) {
    // A DevTools client still attached would hold the environment's end until it leaves: the
    // inspector is closed first, which ends its sessions.
    v8::Context::Scope contextScope(Context());
    v8::TryCatch tc(isolate_);
    CallMember(Context(), inspector_.Get(isolate_), "close");
    inspector_.Reset();
  }
  if (env_) node::FreeEnvironment(env_);
  context_.Reset();
  if (data_) node::FreeIsolateData(data_);
}

}  // namespace JS::detail
