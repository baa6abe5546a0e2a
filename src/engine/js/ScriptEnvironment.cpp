/*
 * Runs one V8 isolate and its context for the host, from construction through evaluation and ticks
 * to disposal. The constructor builds the isolate, registers host types, opens a debugger if
 * asked, and then bootstraps: native helpers go onto the global object and the init module is
 * linked and evaluated. The helpers find the EnvState in their callback data, while engine
 * callbacks take it from isolate slot 0 or a data argument. Promise jobs wait for Tick, so the
 * host has to keep calling it. Once the heap is exhausted, evaluation throws and ticks do nothing.
 */
#include "engine/js/ScriptEnvironment.h"

#include <algorithm>
#include <mutex>

#include "engine/js/ScriptCallRunHold.h"
#include "engine/js/ScriptDebugger.h"
#include "engine/js/V8State.h"
#include "engine/log/Log.h"

namespace JS {

using detail::EnvState;
using detail::P;
using detail::Str;
using detail::Utf8;

namespace {

constexpr const char* kInitModule = "quarx/init.mjs";

// Maps an index to its live environment without owning it. The mutex guards both the map and the
// counter; the counter only grows, so the index of a disposed environment is not handed out again.
struct Environments {
  std::mutex mutex;
  std::map<int, ScriptEnvironment*> byIndex;
  int next = 0;
};
Environments& AllEnvironments() {
  static Environments all;
  return all;
}

// The pointer is the External that Bootstrap attaches to its native functions, so this works for
// those callbacks alone.
EnvState* StateOf(const v8::FunctionCallbackInfo<v8::Value>& info) {
  return static_cast<EnvState*>(info.Data().As<v8::External>()->Value());
}

// A native helper of the bootstrap modules; host failures become plain script errors.
template <class Body>
void Native(const v8::FunctionCallbackInfo<v8::Value>& info, Body body) {
  v8::Isolate* isolate = info.GetIsolate();
  try {
    body(StateOf(info), isolate);
  } catch (const std::exception& e) {
    // A C++ exception must not unwind through the engine's frames. It is left pending in the
    // isolate instead, and the script sees it thrown when the helper returns.
    isolate->ThrowException(v8::Exception::Error(Str(isolate, e.what())));
  }
}

void NativeExists(const v8::FunctionCallbackInfo<v8::Value>& info) {
  Native(info, [&](EnvState* env, v8::Isolate* isolate) {
    info.GetReturnValue().Set(env->loader->FileExists(Utf8(isolate, info[0])));
  });
}

// Gives the script a pair of text and debug path, or null when the loader has no such file, so a
// missing file can be told from an empty one.
void NativeRead(const v8::FunctionCallbackInfo<v8::Value>& info) {
  Native(info, [&](EnvState* env, v8::Isolate* isolate) {
    std::string path = Utf8(isolate, info[0]);
    // Preset to the requested path, which stands if the loader does not set another.
    std::string debugpath = path;
    auto text = env->loader->ReadFile(path, debugpath);
    if (!text) {
      info.GetReturnValue().SetNull();
      return;
    }
    v8::Local<v8::Value> pair[] = {Str(isolate, *text), Str(isolate, debugpath)};
    info.GetReturnValue().Set(v8::Array::New(isolate, pair, 2));
  });
}

// Compiles a module body as a function with the five CommonJS parameters and returns it without
// running it. On a syntax error no return value is set and the engine's exception stays pending
// for the calling script.
void NativeCompile(const v8::FunctionCallbackInfo<v8::Value>& info) {
  Native(info, [&](EnvState* env, v8::Isolate* isolate) {
    auto context = env->Context();
    v8::ScriptOrigin origin(isolate, info[1]);
    v8::ScriptCompiler::Source source(info[0]->IsString() ? info[0].As<v8::String>() : Str(isolate, ""), origin);
    v8::Local<v8::String> params[] = {Str(isolate, "exports"), Str(isolate, "require"), Str(isolate, "module"),
                                      Str(isolate, "__filename"), Str(isolate, "__dirname")};
    v8::Local<v8::Function> fn;
    if (v8::ScriptCompiler::CompileFunction(context, &source, 5, params).ToLocal(&fn)) info.GetReturnValue().Set(fn);
  });
}

// Lists named, visible types. Hidden ones such as JS.HostTask are left out here, though
// NativeLoadType still finds them by full name.
void NativeTypeNames(const v8::FunctionCallbackInfo<v8::Value>& info) {
  Native(info, [&](EnvState* env, v8::Isolate* isolate) {
    std::vector<v8::Local<v8::Value>> names;
    for (auto& [type, entry] : env->classes)
      if (!type->fullName.empty() && !type->hidden) names.push_back(Str(isolate, type->fullName));
    info.GetReturnValue().Set(v8::Array::New(isolate, names.data(), names.size()));
  });
}

// An unknown name falls out of the loop with no return value set, which the script sees as
// undefined.
void NativeLoadType(const v8::FunctionCallbackInfo<v8::Value>& info) {
  Native(info, [&](EnvState* env, v8::Isolate* isolate) {
    std::string name = Utf8(isolate, info[0]);
    for (auto& [type, entry] : env->classes) {
      if (type->fullName == name) {
        info.GetReturnValue().Set(env->ClassFunction(entry.get()));
        return;
      }
    }
  });
}

void NativeLog(const v8::FunctionCallbackInfo<v8::Value>& info) {
  Native(info, [&](EnvState*, v8::Isolate* isolate) {
    int level = info[0]->Int32Value(isolate->GetCurrentContext()).FromMaybe(3);
    Engine::Log::Write(static_cast<Engine::LogType>(level), Utf8(isolate, info[1]));
  });
}

void NativeTaskClass(const v8::FunctionCallbackInfo<v8::Value>& info) {
  Native(info, [&](EnvState* env, v8::Isolate*) {
    info.GetReturnValue().Set(env->ClassFunction(env->EnsureClass(TypeOf<HostTask>())));
  });
}

// "quarx/lib/a.mjs" gives "quarx/lib"; a path without a slash gives an empty folder, which
// JoinModulePath takes as the root.
std::string Dirname(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Only specifiers starting with "./" or "../" are joined to the base, but bare ones are normalised
// too. With base "quarx", "./a/../b.mjs" becomes "quarx/./a/../b.mjs"; "." is dropped, ".."
// removes "a", and the result is "quarx/b.mjs". A ".." at the root is ignored.
std::string JoinModulePath(const std::string& base, const std::string& specifier) {
  std::string joined = specifier.starts_with("./") || specifier.starts_with("../")
                           ? (base.empty() ? specifier : base + "/" + specifier)
                           : specifier;
  std::vector<std::string> parts;
  std::size_t start = 0;
  // The bound includes joined.size() so that the last part is handled like the others. For "a/b"
  // start goes 0, 2, 4 and the loop ends; a trailing slash yields an empty part, which is dropped.
  while (start <= joined.size()) {
    std::size_t end = joined.find('/', start);
    if (end == std::string::npos) end = joined.size();
    std::string part = joined.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string out;
  for (auto& p : parts) out += (out.empty() ? "" : "/") + p;
  return out;
}

v8::MaybeLocal<v8::Module> LoadBootstrapModule(EnvState* env, const std::string& path);

// Called by the engine for the imports met while the init module is instantiated. The referrer's
// identity hash leads to the path LoadBootstrapModule recorded for it, and relative specifiers are
// resolved against that path's folder.
v8::MaybeLocal<v8::Module> ResolveBootstrapModule(v8::Local<v8::Context> context, v8::Local<v8::String> specifier,
                                                  v8::Local<v8::FixedArray>, v8::Local<v8::Module> referrer) {
  auto* env = static_cast<EnvState*>(context->GetIsolate()->GetData(0));
  auto it = env->modulePaths.find(referrer->GetIdentityHash());
  std::string base = it == env->modulePaths.end() ? std::string() : Dirname(it->second);
  return LoadBootstrapModule(env, JoinModulePath(base, Utf8(env->isolate, specifier)));
}

// Compiles a module once per normalised path; later requests get the cached one, so importers
// share a single instance. An empty result comes with an exception pending in the isolate, which
// Bootstrap's guard picks up.
v8::MaybeLocal<v8::Module> LoadBootstrapModule(EnvState* env, const std::string& path) {
  v8::Isolate* isolate = env->isolate;
  auto known = env->modules.find(path);
  if (known != env->modules.end()) return known->second.Get(isolate);
  std::string debugpath = path;
  std::optional<std::string> text;
  try {
    // A path that is not a bootstrap module is refused even if the loader has it, and ends in the
    // same error as a missing file.
    if (IsBootstrapModule(path) && env->loader->FileExists(path)) text = env->loader->ReadFile(path, debugpath);
  } catch (const std::exception& e) {
    isolate->ThrowException(v8::Exception::Error(Str(isolate, "cannot read module '" + path + "': " + e.what())));
    return {};
  }
  if (!text) {
    isolate->ThrowException(v8::Exception::Error(Str(isolate, "cannot read module '" + path + "'")));
    return {};
  }
  // The final true marks the source as an ES module, which CompileModule requires.
  v8::ScriptOrigin origin(isolate, Str(isolate, debugpath), 0, 0, false, -1, v8::Local<v8::Value>(), false, false, true);
  v8::ScriptCompiler::Source source(Str(isolate, *text), origin);
  v8::Local<v8::Module> module;
  if (!v8::ScriptCompiler::CompileModule(isolate, &source).ToLocal(&module)) return {};
  // Recorded right after compiling, before the imports are resolved. That lets a circular import
  // find this module instead of compiling it again, and lets the resolver know the folder of its
  // imports.
  env->modules[path].Reset(isolate, module);
  env->modulePaths[module->GetIdentityHash()] = path;
  return module;
}

// A rejection is only known to be unhandled once the jobs that could still attach a handler
// have run: the engine tells of a rejection without a handler, then of a handler added later
// (a host task that failed already rejects before the script's `await` or `catch` attaches).
// The ones still without a handler after the tick's checkpoint are reported.
void OnPromiseReject(v8::PromiseRejectMessage message) {
  v8::Local<v8::Promise> promise = message.GetPromise();
  v8::Isolate* isolate = promise->GetIsolate();
  auto* env = static_cast<EnvState*>(isolate->GetData(0));
  if (message.GetEvent() == v8::kPromiseRejectWithNoHandler) {
    // The globals keep the promise and its reason alive until ReportRejections has run, even if
    // the script has dropped both.
    env->rejected.push_back({v8::Global<v8::Promise>(isolate, promise), v8::Global<v8::Value>(isolate, message.GetValue())});
  } else if (message.GetEvent() == v8::kPromiseHandlerAddedAfterReject) {
    std::erase_if(env->rejected, [&](const EnvState::Rejection& r) { return r.promise == promise; });
  }
}

void ReportRejections(EnvState* env) {
  if (env->rejected.empty()) return;
  v8::Isolate* isolate = env->isolate;
  // The list is moved out first because reading "stack" below can run a script getter. A rejection
  // caused there goes into the fresh list for the next tick and does not disturb this loop.
  auto rejected = std::move(env->rejected);
  env->rejected.clear();
  for (auto& rejection : rejected) {
    v8::Local<v8::Value> value = rejection.value.Get(isolate);
    std::string text = Utf8(isolate, value);
    std::string stack;
    if (value->IsObject()) {
      v8::Local<v8::Value> s;
      // A getter that throws is swallowed here, and the rejection is then reported without a
      // stack.
      v8::TryCatch tc(isolate);
      if (value.As<v8::Object>()->Get(env->Context(), Str(isolate, "stack")).ToLocal(&s) && s->IsString())
        stack = Utf8(isolate, s);
    }
    Engine::Log::Error("Unhandled promise rejection: " + text + (stack.empty() ? "" : "\n" + stack));
  }
}

// 1 GiB by default. It is read when an isolate is created, so SetHeapLimit affects environments
// made afterwards and not existing ones.
std::size_t gHeapLimit = std::size_t{1} << 30;

// Formats frames the way script stacks look: "at name (script:line:column)", or "at
// script:line:column" for a function without a name.
std::string StackText(v8::Isolate* isolate, v8::Local<v8::StackTrace> trace) {
  std::string text;
  for (int i = 0; i < trace->GetFrameCount(); ++i) {
    v8::Local<v8::StackFrame> frame = trace->GetFrame(isolate, i);
    std::string name = Utf8(isolate, frame->GetFunctionName());
    text += "\n    at " + (name.empty() ? std::string() : name + " (") + Utf8(isolate, frame->GetScriptName()) + ":" +
            std::to_string(frame->GetLineNumber()) + ":" + std::to_string(frame->GetColumn()) + (name.empty() ? "" : ")");
  }
  return text;
}

// The flag is set before execution is terminated, so that host calls made while the script unwinds
// are already refused. Script code cannot catch the termination. The error is logged once per
// environment.
void StopExhaustedScript(EnvState* env, std::string stack) {
  env->heapExhausted = true;
  env->heapStack = std::move(stack);
  if (!env->heapReported) {
    env->heapReported = true;
    Engine::Log::Error("script heap exhausted" + env->heapStack);
  }
  env->isolate->TerminateExecution();
}

// Runs at the script's next safe point after the heap neared its limit: there the script's
// stack can be read before it is stopped.
void OnHeapInterrupt(v8::Isolate* isolate, void* data) {
  auto* env = static_cast<EnvState*>(data);
  // The second near-limit call may have stopped the script while this interrupt was still queued;
  // then nothing is left to do.
  if (env->heapExhausted) return;
  v8::HandleScope scope(isolate);
  StopExhaustedScript(env, StackText(isolate, v8::StackTrace::CurrentStackTrace(isolate, 10)));
}

// The heap is near its limit: the running script is stopped at its next safe point, and the
// heap gets the room to unwind it. Nearing the limit again before that stops it at once.
std::size_t OnNearHeapLimit(void* data, std::size_t current, std::size_t) {
  // Works in two steps: the first call requests the interrupt, a later one stops the script
  // without a stack if the interrupt has not run yet.
  auto* env = static_cast<EnvState*>(data);
  if (!env->heapInterruptRequested) {
    env->heapInterruptRequested = true;
    env->isolate->RequestInterrupt(OnHeapInterrupt, env);
  } else if (!env->heapExhausted) {
    StopExhaustedScript(env, "");
  }
  // The limit has to rise, or the engine ends the process for lack of memory. It grows by half,
  // but by at least 16 MiB: 1 GiB becomes 1.5 GiB, while 20 MiB becomes 36 MiB.
  return current + std::max<std::size_t>(current / 2, std::size_t{16} << 20);
}

// Describes the one method script needs on a host task: OnCompleted takes a resolve and a reject
// function, which is enough to build a promise on top of it.
MemberTable HostTaskTable() {
  MemberTable table;
  table.methods[{"OnCompleted", false, false}] = [](CallContext& ctx, const HostHandle* self, int, int) {
    HostTask* task = self ? self->As<HostTask>() : nullptr;
    if (!task) throw NullReferenceException();
    // Shares ownership with the handle's owner while pointing at the task, so the task survives
    // until its completion has run even if the script lets go of the wrapper.
    std::shared_ptr<HostTask> keep(self->Owner(), task);
    auto resolve = ctx.Arg(0).Function();
    auto reject = ctx.Arg(1).Function();
    // Held weakly, since a task may complete after the environment is gone; the completion checks
    // the record before it touches the isolate.
    std::weak_ptr<detail::EnvLife> life = ctx.Env()->life;
    task->OnCompleted([keep, resolve, reject, life] {
      // A task canceled while the environment is disposed has nobody left to tell.
      auto alive = life.lock();
      if (!alive || !alive->state || alive->state->disposing || alive->state->heapExhausted) return;
      const auto& fn = keep->IsFaulted() ? reject : resolve;
      if (!fn || !fn->Alive()) return;
      try {
        fn->Call(
            1,
            [&](int, ValueOut& out) {
              if (keep->IsFaulted()) out.SetError(keep->ErrorText());
              else keep->WriteResult(out);
            },
            [](const Value&) {});
      } catch (const std::exception& e) {
        // Logged here so that a failing script function does not throw into the code that
        // completed the task.
        Engine::Log::Error(std::string("host task completion failed: ") + e.what());
      }
    });
  };
  return table;
}

}  // namespace

namespace detail {

bool IsShapeDeclared(EnvState* env, std::type_index shape) { return env && env->shapes.count(shape) > 0; }

std::string ShapeName(std::type_index shape) { return shape.name(); }

// Returns the target made earlier for the same function and shape, so that repeated conversions of
// one script function yield the same callback object. The map holds weak references; an expired
// entry is erased when it is looked up.
std::shared_ptr<CallbackTargetBase> FindCallback(EnvState* env, std::uint64_t functionId, std::type_index shape) {
  auto it = env->callbacks.find({functionId, shape});
  if (it == env->callbacks.end()) return nullptr;
  auto target = it->second.lock();
  if (!target) env->callbacks.erase(it);
  return target;
}

// The shape is part of the key because one script function can be converted to several signatures,
// each with a target of its own.
void KeepCallback(EnvState* env, std::uint64_t functionId, std::type_index shape,
                  const std::shared_ptr<CallbackTargetBase>& target) {
  env->callbacks[{functionId, shape}] = target;
}

// Turns a script promise, or any object with a "then" function, into a host task; other values
// give null. It opens no isolate, handle or context scope, so the caller must already be inside
// the environment.
std::shared_ptr<HostTask> TaskOfThenable(const Value& thenable) {
  if (!thenable.IsObject()) return nullptr;
  if (!thenable.Get("then").IsFunction()) return nullptr;
  auto task = std::make_shared<TaskSource<>>();
  auto settle = [task](bool ok) -> std::shared_ptr<CallbackTargetBase> {
    // The callback shares ownership of the task, so the task stays alive for as long as the script
    // side can still settle it.
    return Callback<void(Value)>([task, ok](Value v) {
      if (ok) {
        task->SetResult();
        return;
      }
      // An Error-like reason gives its message text; a reason without a string message is
      // converted to text as a whole.
      Value message = v.Get("message");
      task->SetException(message.IsString() ? message.ToString() : v.ToString());
    }).GetTarget();
  };
  auto onFulfilled = settle(true);
  auto onRejected = settle(false);
  // then() is called with the thenable as its receiver.
  EnvState* env = thenable.Env();
  v8::Isolate* isolate = env->isolate;
  auto context = env->Context();
  v8::TryCatch tc(isolate);
  v8::Local<v8::Value> argv[] = {env->WrapCallback(onFulfilled), env->WrapCallback(onRejected)};
  auto fn = detail::L(thenable.Get("then").Raw()).As<v8::Function>();
  // An empty result means "then" itself threw. That surfaces at once as a host exception rather
  // than as a failed task.
  if (fn->Call(context, detail::L(thenable.Raw()), 2, argv).IsEmpty()) throw Caught(isolate, context, tc);
  return task;
}

}  // namespace detail

namespace {

// Failure is not fatal: the reason is logged, env->debugger stays null, and Bootstrap goes on with
// a plain V8 context.
void OpenDebugger(EnvState* env, int port) {
  v8::Isolate::Scope isolateScope(env->isolate);
  std::string why;
  env->debugger = detail::ScriptDebugger::Open(env->isolate, detail::LoopOf(env->loop), port, why);
  if (env->debugger)
    Engine::Log::Info("script debugger listening on " + env->debugger->Url());
  else
    Engine::Log::Warning("script debugger is not available: " + why + "; port " + std::to_string(port) +
                         " is not opened");
}

}  // namespace

// The order matters: isolate, then types, then debugger, then Bootstrap, which uses the three
// before it. If bootstrapping fails the constructor cleans up and throws.
ScriptEnvironment::ScriptEnvironment(std::shared_ptr<ILoader> loader, int debugPort, const BindingRegistry* registry)
    : state_(std::make_unique<EnvState>()) {
  detail::EnsureV8();
  EnvState* env = state_.get();
  env->loader = std::move(loader);
  // A small record, separate from EnvState, that others can hold beyond the environment's life and
  // ask whether its state is still there.
  env->life = std::make_shared<detail::EnvLife>();
  env->life->state = env;
  {
    auto& all = AllEnvironments();
    std::lock_guard lock(all.mutex);
    env->index = all.next++;
    all.byIndex[env->index] = this;
  }

  v8::Isolate::CreateParams params;
  env->allocator = v8::ArrayBuffer::Allocator::NewDefaultAllocator();
  params.array_buffer_allocator = env->allocator;
  params.constraints.set_max_old_generation_size_in_bytes(gHeapLimit);
  env->isolate = detail::NewIsolate(params, env->loop);
  // Slot 0 is where OnPromiseReject and ResolveBootstrapModule find the state, as the engine
  // passes them no data pointer.
  env->isolate->SetData(0, env);
  env->isolate->AddNearHeapLimitCallback(OnNearHeapLimit, env);
  // Promise jobs do not run by themselves when a call returns; they wait for the checkpoints in
  // Bootstrap and Tick.
  env->isolate->SetMicrotasksPolicy(v8::MicrotasksPolicy::kExplicit);
  env->isolate->SetPromiseRejectCallback(OnPromiseReject);

  DeclareShape<void()>();
  TypeInfo* taskType = TypeOf<HostTask>();
  if (taskType->fullName.empty()) {
    taskType->fullName = "JS.HostTask";
    taskType->hidden = true;
  }
  RegisterType(taskType, HostTaskTable);
  (registry ? *registry : BindingRegistry::Global()).Register(*this);

  // Must come before Bootstrap, which picks the debugger's context if there is one. A negative
  // port means no debugger.
  if (debugPort >= 0) OpenDebugger(env, debugPort);
  std::optional<ScriptException> failure = Bootstrap();
  if (failure) {
    Engine::Log::Error("script environment bootstrap failed: " + failure->Message());
    // A constructor that throws gets no destructor call, so the isolate and the registry entry
    // have to be released here.
    Dispose();
    throw *failure;
  }
}

// Returns the failure instead of throwing, so that the scopes opened here are closed before the
// constructor disposes the isolate.
std::optional<ScriptException> ScriptEnvironment::Bootstrap() {
  EnvState* env = state_.get();
  v8::Isolate* isolate = env->isolate;
  v8::Isolate::Scope isolateScope(isolate);
  v8::HandleScope handleScope(isolate);
  // A debugged environment's scripts run in its debugger's context, where the inspector sees them.
  auto context = env->debugger ? env->debugger->Context() : v8::Context::New(isolate);
  env->context.Reset(isolate, context);
  v8::Context::Scope contextScope(context);
  // Private keys let the host tag functions with its own data without script code seeing or
  // enumerating the tags.
  env->functionIdKey.Reset(isolate, v8::Private::New(isolate, Str(isolate, "quarx.functionId")));
  env->callbackKey.Reset(isolate, v8::Private::New(isolate, Str(isolate, "quarx.callback")));

  auto natives = v8::Object::New(isolate);
  auto data = v8::External::New(isolate, env);
  auto add = [&](const char* name, v8::FunctionCallback fn) {
    natives->Set(context, Str(isolate, name), v8::Function::New(context, fn, data).ToLocalChecked()).FromMaybe(false);
  };
  add("exists", NativeExists);
  add("read", NativeRead);
  add("compile", NativeCompile);
  add("typeNames", NativeTypeNames);
  add("loadType", NativeLoadType);
  add("log", NativeLog);
  add("taskClass", NativeTaskClass);
  // Has to be in place before the init module is evaluated, as the bootstrap modules reach the
  // host through it.
  context->Global()->Set(context, Str(isolate, "__quarxNative"), natives).FromMaybe(false);

  v8::TryCatch tc(isolate);
  v8::Local<v8::Module> init;
  v8::Local<v8::Value> evaluated;
  // Load, link and evaluate stop at the first step that fails, leaving its exception in tc.
  bool ok = LoadBootstrapModule(env, kInitModule).ToLocal(&init) &&
            init->InstantiateModule(context, ResolveBootstrapModule).FromMaybe(false) &&
            init->Evaluate(context).ToLocal(&evaluated);
  if (ok) isolate->PerformMicrotaskCheckpoint();
  // A module that throws while evaluating may still return a value, namely a rejected promise. So
  // the status is checked after the jobs have run, and the error is then taken from the module,
  // not from tc.
  if (!ok || init->GetStatus() == v8::Module::kErrored) {
    ScriptException error = ok ? ScriptException(Utf8(isolate, init->GetException()), "")
                               : detail::Caught(isolate, context, tc);
    return error;
  }
  return std::nullopt;

}

ScriptEnvironment::~ScriptEnvironment() { Dispose(); }

void ScriptEnvironment::Dispose() {
  EnvState* env = state_.get();
  // A second call returns here, which lets the destructor follow an explicit Dispose.
  if (!env || !env->isolate) return;
  detail::LeaveHeldEnvironment(env);
  {
    // The inner block releases the handles while the isolate is entered and alive, and leaves the
    // isolate before it is disposed. The debugger goes last because its destructor needs the
    // isolate entered as well.
    v8::Isolate::Scope isolateScope(env->isolate);
    v8::HandleScope handleScope(env->isolate);
    env->DisposeAll();
    env->rejected.clear();
    env->context.Reset();
    env->debugger.reset();
  }
  detail::DisposeIsolate(env->isolate, env->loop);
  // A null isolate is what IsDisposed tests for.
  env->isolate = nullptr;
  env->loop = nullptr;
  // Freed after the isolate, which uses it to release the memory of array buffers.
  delete env->allocator;
  env->allocator = nullptr;
  auto& all = AllEnvironments();
  std::lock_guard lock(all.mutex);
  all.byIndex.erase(env->index);
}

bool ScriptEnvironment::IsDisposed() const { return !state_ || !state_->isolate; }

void ScriptEnvironment::SetHeapLimit(std::size_t bytes) { gHeapLimit = bytes; }

std::size_t ScriptEnvironment::HeapLimit() { return gHeapLimit; }

bool ScriptEnvironment::HeapExhausted() const { return state_ && state_->heapExhausted; }

int ScriptEnvironment::Index() const { return state_->index; }

// Gives null for an unknown or disposed index. The lock covers the lookup alone, so the caller has
// to see to it that the environment outlives its use of the pointer.
ScriptEnvironment* ScriptEnvironment::FromIndex(int index) {
  auto& all = AllEnvironments();
  std::lock_guard lock(all.mutex);
  auto it = all.byIndex.find(index);
  return it == all.byIndex.end() ? nullptr : it->second;
}

void ScriptEnvironment::DeclareShape(std::type_index shape) { state_->shapes.insert(shape); }

bool ScriptEnvironment::IsShapeDeclared(std::type_index shape) const { return state_->shapes.count(shape) > 0; }

// Stores the loader without running it, so registering a type builds no member table yet.
// Registering the same type again replaces its entry.
void ScriptEnvironment::RegisterType(const TypeInfo* type, TypeLoader loader) {
  auto entry = std::make_unique<detail::ClassEntry>();
  entry->type = type;
  entry->loader = std::move(loader);
  state_->classes[type] = std::move(entry);
}

bool ScriptEnvironment::IsTypeLoaded(const TypeInfo* type) const {
  auto it = state_->classes.find(type);
  return it != state_->classes.end() && it->second->loaded;
}

std::size_t ScriptEnvironment::HostObjectCount() const { return state_->wraps.size(); }

std::size_t ScriptEnvironment::FunctionRefCount() const {
  std::lock_guard lock(state_->life->mutex);
  return state_->life->live.size();
}

void ScriptEnvironment::CollectGarbage() {
  if (IsDisposed()) return;
  v8::Isolate::Scope isolateScope(state_->isolate);
  state_->isolate->LowMemoryNotification();
}

void ScriptEnvironment::Eval(std::string_view code, std::string_view chunkName) {
  EvalWith(code, chunkName, [](const Value&) {});
}

// Compiles and runs the code as a classic script, then hands its result to read while the handle
// scope is still open; the Value must not be used after read returns. Promise jobs the code queued
// wait for the next Tick.
void ScriptEnvironment::EvalWith(std::string_view code, std::string_view chunkName,
                                 const std::function<void(const Value&)>& read) {
  if (IsDisposed()) throw ScriptException("the script environment is disposed", "");
  EnvState* env = state_.get();
  if (env->heapExhausted) throw detail::HeapExhaustedError(env);
  v8::Isolate* isolate = env->isolate;
  v8::Isolate::Scope isolateScope(isolate);
  v8::HandleScope handleScope(isolate);
  auto context = env->Context();
  v8::Context::Scope contextScope(context);
  v8::TryCatch tc(isolate);
  v8::ScriptOrigin origin(isolate, Str(isolate, chunkName));
  v8::Local<v8::Script> script;
  v8::Local<v8::Value> result;
  if (!v8::Script::Compile(context, Str(isolate, code), &origin).ToLocal(&script) ||
      !script->Run(context).ToLocal(&result)) {
    throw detail::Caught(isolate, context, tc);
  }
  read(Value(env, P(result)));
}

// Runs one turn of script work: pending releases, then the loop's tasks, then the promise jobs
// those tasks queued.
void ScriptEnvironment::Tick() {
  if (IsDisposed() || state_->heapExhausted) return;
  EnvState* env = state_.get();
  v8::Isolate* isolate = env->isolate;
  v8::Isolate::Scope isolateScope(isolate);
  v8::HandleScope handleScope(isolate);
  v8::Context::Scope contextScope(env->Context());
  env->ReleasePending();
  detail::RunTasks(isolate, env->loop);
  isolate->PerformMicrotaskCheckpoint();
  // Comes after the checkpoint so that a handler attached by one of this turn's jobs still counts;
  // reporting earlier would flag promises that are handled in time.
  ReportRejections(env);
}

}  // namespace JS
