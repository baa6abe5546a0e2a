#pragma once
// The environment's engine-side state. Internal to the script layer: only the sources of
// src/engine/js include this header (it brings in the engine's own headers).
#include <v8.h>

#include <cstdint>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/js/Callback.h"
#include "engine/js/ILoader.h"
#include "engine/js/MemberTable.h"
#include "engine/js/ScriptCallRunHold.h"

struct uv_loop_s;
namespace node {
class MultiIsolatePlatform;
}  // namespace node

namespace JS::detail {

struct TaskLoop;
class ScriptDebugger;

inline v8::Local<v8::Value> L(void* raw) {
  v8::Local<v8::Value> local;
  static_assert(sizeof(local) == sizeof(void*));
  std::memcpy(static_cast<void*>(&local), &raw, sizeof raw);
  return local;
}
template <class T>
inline void* P(v8::Local<T> local) {
  void* raw;
  std::memcpy(&raw, static_cast<void*>(&local), sizeof raw);
  return raw;
}

// Shared with every ScriptFunction: tells them whether the environment still lives and takes
// the releases that happen off the main thread.
struct EnvLife {
  std::mutex mutex;
  EnvState* state = nullptr;  // null once disposed
  std::unordered_set<v8::Global<v8::Value>*> live;
  std::vector<v8::Global<v8::Value>*> pending;  // dropped elsewhere, released at the next tick
};

struct ClassEntry;

// The script object of one host object (or host value).
struct ObjectWrap {
  EnvState* env;
  HostHandle handle;
  v8::Global<v8::Object> object;
  bool identity = false;
  std::pair<const void*, const TypeInfo*> key{};
};

// The script function of one host callback.
struct CallbackWrap {
  EnvState* env;
  std::shared_ptr<CallbackTargetBase> target;
  v8::Global<v8::Function> function;
};

// What a member's engine callback needs: set as its data.
struct MemberData {
  EnvState* env;
  ClassEntry* cls;
  std::string name;
  bool isStatic;
  MemberCallback callback;
  std::function<MemberCallback()> resolve;  // lazy members: resolved on first use
};

struct ClassEntry {
  const TypeInfo* type;
  TypeLoader loader;
  bool loaded = false;
  MemberTable table;
  v8::Global<v8::FunctionTemplate> tmpl;
  v8::Global<v8::Function> function;
};

struct EnvState {
  v8::Isolate* isolate = nullptr;
  TaskLoop* loop = nullptr;
  std::shared_ptr<ScriptDebugger> debugger;  // while a debugger port is open
  v8::ArrayBuffer::Allocator* allocator = nullptr;
  v8::Global<v8::Context> context;
  std::shared_ptr<ILoader> loader;
  int index = -1;
  std::shared_ptr<EnvLife> life;

  std::unordered_map<const TypeInfo*, std::unique_ptr<ClassEntry>> classes;
  std::set<std::type_index> shapes;
  std::map<std::pair<std::uint64_t, std::type_index>, std::weak_ptr<CallbackTargetBase>> callbacks;
  std::map<std::pair<const void*, const TypeInfo*>, ObjectWrap*> identity;
  std::unordered_set<ObjectWrap*> wraps;
  std::unordered_map<const CallbackTargetBase*, CallbackWrap*> callbackWraps;
  std::deque<MemberData> members;
  std::uint64_t nextFunctionId = 1;
  v8::Global<v8::Private> functionIdKey;
  v8::Global<v8::Private> callbackKey;
  v8::Global<v8::Object> moduleNatives;
  std::map<std::string, v8::Global<v8::Module>> modules;
  std::unordered_map<int, std::string> modulePaths;  // module identity hash -> path
  bool disposing = false;
  // Promises rejected without a handler, reported at the end of the next tick unless a
  // handler was added meanwhile.
  struct Rejection {
    v8::Global<v8::Promise> promise;
    v8::Global<v8::Value> value;
  };
  std::vector<Rejection> rejected;
  // Set once a script ran the heap to its limit: no script runs any more.
  bool heapExhausted = false;
  bool heapInterruptRequested = false;
  std::string heapStack;  // where the script stood when it was stopped
  bool heapReported = false;

  v8::Local<v8::Context> Context() const { return context.Get(isolate); }

  ClassEntry* EnsureClass(const TypeInfo* type);
  v8::Local<v8::FunctionTemplate> Template(ClassEntry* entry);
  v8::Local<v8::Function> ClassFunction(ClassEntry* entry);
  // The script object of a host object: the same one while it lives when identity is kept.
  v8::Local<v8::Value> WrapObject(HostHandle handle, bool keepIdentity);
  ObjectWrap* Attach(v8::Local<v8::Object> object, HostHandle handle, bool keepIdentity);
  v8::Local<v8::Value> WrapCallback(const std::shared_ptr<CallbackTargetBase>& target);
  std::shared_ptr<ScriptFunction> MakeFunctionRef(v8::Local<v8::Function> fn);
  void ReleasePending();
  void DisposeAll();
};

// Tags the first internal field of every host object's script object.
extern const int kWrapTag;
ObjectWrap* WrapOf(v8::Local<v8::Value> value);
CallbackWrap* CallbackWrapOf(EnvState* env, v8::Local<v8::Value> value);

// Raises "c# exception:" + message + ",stack:" + stack for the exception being handled;
// `where` names the member when the exception brings no stack of its own.
void RaiseHostException(CallContext& ctx, const std::string& where);

// Runs one member or callback body: host exceptions become script exceptions. `where` gives
// the member's name and is only asked for when something was thrown.
template <class Where, class Body>
void Guarded(CallContext& ctx, Where&& where, Body&& body) {
  HostCallFromScript fromScript;
  try {
    body();
  } catch (const ScriptExceptionPending&) {
  } catch (...) {
    RaiseHostException(ctx, where());
  }
}
// The error of an environment whose script ran the heap to its limit.
ScriptException HeapExhaustedError(EnvState* env);
// The message and stack of the exception a TryCatch caught.
ScriptException Caught(v8::Isolate* isolate, v8::Local<v8::Context> context, v8::TryCatch& tc);
v8::Local<v8::String> Str(v8::Isolate* isolate, std::string_view text);
std::string Utf8(v8::Isolate* isolate, v8::Local<v8::Value> value);

// The process's script engine, brought up on first use; throws when it cannot be.
void EnsureV8();
node::MultiIsolatePlatform* Platform();
// An isolate registered with the platform, whose tasks run from its own loop (made here).
v8::Isolate* NewIsolate(const v8::Isolate::CreateParams& params, TaskLoop*& loop);
uv_loop_s* LoopOf(TaskLoop* loop);
// The platform tasks due for the isolate, and whatever reached its loop (debugger messages).
void RunTasks(v8::Isolate* isolate, TaskLoop* loop);
// Unregisters and disposes of the isolate, then closes its loop.
void DisposeIsolate(v8::Isolate* isolate, TaskLoop* loop);

}  // namespace JS::detail
