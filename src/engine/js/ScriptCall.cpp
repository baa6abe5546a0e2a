// Host-to-script calls: the path every callback, per-frame handler and task continuation takes.
#include <bit>
#include <cstdint>
#include <new>
#include <optional>
#include <vector>

#include "engine/core/MainThread.h"
#include "engine/js/ScriptCallRunHold.h"
#include "engine/js/ScriptFunction.h"
#include "engine/js/V8State.h"

namespace JS {

namespace detail {

// The run of calls open on this thread (main thread only) and what it holds: one environment
// at a time (the first one called into while nothing of it was entered), entered with an outer
// handle scope, its context and an exception guard that live as long as the hold. The outer
// scope lets each call's own scope open and close inside a block the engine has handed out
// already; the guard stands in for a guard per call for the calls made straight from the host
// (not from inside another script call, where the engine must see the call's own guard).
struct RunAccess {
  static void* Guard(ScriptCallRun* run) { return run->guard_; }
};

namespace {

struct Run {
  int depth = 0;
  ScriptCallRun* outer = nullptr;
  EnvState* held = nullptr;
  int calls = 0;  // script calls under way inside the run
  v8::Local<v8::Context> context;
  alignas(v8::HandleScope) unsigned char scope[sizeof(v8::HandleScope)];
  // The last number written as an argument, kept for the calls that follow.
  v8::Global<v8::Number> number;
  std::uint64_t numberBits = 0;
};
thread_local Run tRun;

static_assert(sizeof(v8::TryCatch) <= sizeof(ScriptCallRun) && alignof(v8::TryCatch) <= 16,
              "the run's guard storage is too small for the engine's guard");

v8::HandleScope* OuterScope() { return std::launder(reinterpret_cast<v8::HandleScope*>(tRun.scope)); }
v8::TryCatch* Guard() { return std::launder(static_cast<v8::TryCatch*>(RunAccess::Guard(tRun.outer))); }

void Hold(EnvState* env) {
  v8::Isolate* isolate = env->isolate;
  isolate->Enter();
  // Scopes and guards live on the stack as a rule. These are opened and closed in the nesting
  // order stack ones would have (outermost of the run: nothing of the isolate is entered when
  // they open, and the run ends or lets go before anything opened inside it is left open); the
  // guard sits in the run object, on the stack of whoever opened the run.
  ::new (static_cast<void*>(tRun.scope)) v8::HandleScope(isolate);
  tRun.context = env->Context();
  tRun.context->Enter();
  ::new (RunAccess::Guard(tRun.outer)) v8::TryCatch(isolate);
  tRun.held = env;
}

void Leave() {
  EnvState* env = tRun.held;
  if (!env) return;
  tRun.held = nullptr;
  tRun.number.Reset();
  Guard()->~TryCatch();
  tRun.context->Exit();
  tRun.context.Clear();
  OuterScope()->~HandleScope();
  env->isolate->Exit();
}

// Whether the call may use (or take) the run's hold on the environment. An environment that is
// entered already (the call comes from inside another call into it) is left to the scopes on
// the stack, whose order the run must not disturb.
bool UsesRun(EnvState* env) {
  if (tRun.depth == 0) return false;
  if (tRun.held == env) return true;
  if (tRun.held != nullptr || env->isolate->IsInUse()) return false;
  Hold(env);
  return true;
}

// The arguments of one call on the stack; longer lists than the common ones spill to the heap.
class Arguments {
 public:
  explicit Arguments(int argc) : argc_(argc) {
    if (argc > kInline) spill_.resize(static_cast<std::size_t>(argc));
  }
  v8::Local<v8::Value>* data() { return argc_ > kInline ? spill_.data() : inline_; }

 private:
  static constexpr int kInline = 6;
  int argc_;
  v8::Local<v8::Value> inline_[kInline];
  std::vector<v8::Local<v8::Value>> spill_;
};

struct CallCount {
  CallCount() { ++tRun.calls; }
  ~CallCount() { --tRun.calls; }
};

}  // namespace

void LeaveHeldEnvironment(EnvState* env) {
  if (tRun.held == env) Leave();
}

v8::Local<v8::Value> NumberValue(EnvState* env, double v) {
  v8::Isolate* isolate = env->isolate;
  if (tRun.held != env) return v8::Number::New(isolate, v);
  const auto bits = std::bit_cast<std::uint64_t>(v);
  if (!tRun.number.IsEmpty() && tRun.numberBits == bits) return tRun.number.Get(isolate);
  auto number = v8::Number::New(isolate, v);
  if (number->IsNumber() && !number->IsInt32()) {  // small integers cost nothing to make
    tRun.number.Reset(isolate, number.As<v8::Number>());
    tRun.numberBits = bits;
  }
  return number;
}

}  // namespace detail

using detail::tRun;

ScriptCallRun::ScriptCallRun() {
  if (!Engine::IsMainThread()) return;
  if (tRun.depth++ == 0) tRun.outer = this;
}

ScriptCallRun::~ScriptCallRun() {
  if (tRun.outer == nullptr || !Engine::IsMainThread()) return;
  if (--tRun.depth == 0) {
    detail::Leave();
    tRun.outer = nullptr;
  }
}

void ScriptFunction::CallWith(int argc, ArgWriter writeArg, const void* args, ResultReader readResult,
                              void* sink) const {
  // A run is only ever open on the main thread, so inside one the thread needs no check.
  if (tRun.depth == 0 && !Engine::IsMainThread())
    throw ScriptException("script functions run on the main thread only", "");
  // Disposal happens on the main thread, so here the state needs no lock.
  detail::EnvState* env = life_->state;
  if (!env || env->disposing) throw ScriptException("the script environment is disposed", "");
  if (env->heapExhausted) throw detail::HeapExhaustedError(env);
  v8::Isolate* isolate = env->isolate;
  // The host may call a script function outside any other call into the environment (a
  // per-frame handler): the isolate must be entered, or the engine's own bookkeeping (its
  // optimising tier, once the function is hot) reaches for an isolate that is not current.
  // Inside a run that holds the environment it is entered already.
  const bool held = detail::UsesRun(env);
  std::optional<v8::Isolate::Scope> isolateScope;
  if (!held) isolateScope.emplace(isolate);
  v8::HandleScope scope(isolate);
  const v8::Local<v8::Context> context = held ? tRun.context : env->Context();
  std::optional<v8::Context::Scope> contextScope;
  if (!held) contextScope.emplace(context);
  detail::Arguments argv(argc);
  for (int i = 0; i < argc; ++i) {
    void* slot = nullptr;
    ValueOut out(env, &slot, false);
    writeArg(args, i, out);
    argv.data()[i] = slot ? detail::L(slot) : v8::Local<v8::Value>(v8::Undefined(isolate));
  }
  auto fn = static_cast<v8::Global<v8::Value>*>(global_)->Get(isolate).As<v8::Function>();
  // The run's guard serves a call made straight from the host; a call from inside another
  // script call needs a guard of its own, or a script handler further out would take the
  // exception first.
  std::optional<v8::TryCatch> ownGuard;
  if (!held || tRun.calls > 0 || detail::tHostCallsFromScript > 0) ownGuard.emplace(isolate);
  v8::TryCatch& guard = ownGuard ? *ownGuard : *detail::Guard();
  v8::Local<v8::Value> result;
  bool ok;
  {
    detail::CallCount counting;
    ok = fn->Call(context, v8::Undefined(isolate), argc, argv.data()).ToLocal(&result);
  }
  if (!ok) {
    ScriptException error = detail::Caught(isolate, context, guard);
    guard.Reset();
    throw error;
  }
  if (readResult) readResult(sink, Value(env, detail::P(result)));
}

void ScriptFunction::Call(int argc, const std::function<void(int, ValueOut&)>& writeArg,
                          const std::function<void(const Value&)>& readResult) const {
  struct Pair {
    const std::function<void(int, ValueOut&)>& write;
    const std::function<void(const Value&)>& read;
  } pair{writeArg, readResult};
  CallWith(
      argc, [](const void* p, int i, ValueOut& out) { static_cast<const Pair*>(p)->write(i, out); }, &pair,
      [](void* p, const Value& v) {
        if (static_cast<Pair*>(p)->read) static_cast<Pair*>(p)->read(v);
      },
      &pair);
}

}  // namespace JS
