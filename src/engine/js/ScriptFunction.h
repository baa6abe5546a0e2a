#pragma once
// A persistent reference to a script function, usable without the engine's headers. Calls run
// on the main thread; the reference may be dropped on any thread (the release itself waits for
// the environment's next tick on the main thread).
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/js/Value.h"

namespace JS {

namespace detail {
struct EnvLife;
}

class ScriptFunction {
 public:
  // Writes argument `index` of a call; `args` is what the caller handed to CallWith.
  using ArgWriter = void (*)(const void* args, int index, ValueOut& out);
  // Reads the value the function returned into `sink`.
  using ResultReader = void (*)(void* sink, const Value& result);

  ScriptFunction(std::shared_ptr<detail::EnvLife> life, void* global, std::uint64_t id);
  ~ScriptFunction();
  ScriptFunction(const ScriptFunction&) = delete;
  ScriptFunction& operator=(const ScriptFunction&) = delete;

  // False once the environment that made it is disposed.
  bool Alive() const;
  // A number that names the function within its environment: the same function, the same id.
  std::uint64_t Id() const { return id_; }
  // Calls the function with `argc` arguments written by `writeArg`; `readResult` sees the
  // value it returned. Throws ScriptException when the script throws or the environment is gone.
  void Call(int argc, const std::function<void(int, ValueOut&)>& writeArg,
            const std::function<void(const Value&)>& readResult) const;
  // The same call for the typed callbacks: plain function pointers and the arguments kept by
  // the caller, so that a call allocates nothing on the way (no reader: the result is dropped).
  void CallWith(int argc, ArgWriter writeArg, const void* args, ResultReader readResult, void* sink) const;
  // Writes the function itself (same environment only; else null).
  void Write(ValueOut& out) const;

 private:
  std::shared_ptr<detail::EnvLife> life_;
  void* global_;  // the engine's persistent handle, owned
  std::uint64_t id_;
};

namespace detail {
struct RunAccess;
}

// A run of host-to-script calls made back to back, such as one pass of the update hub. The
// first call into an environment inside the run enters it (isolate, context, an outer handle
// scope and an exception guard), and it stays entered until the run ends, so the calls after it
// skip entering and leaving; a number handed to several calls in a row is made once. Runs
// nest; the outermost one holds the environment. Main thread only; a run that calls no script
// costs next to nothing. Declare it on the stack, where the engine's guard must live.
class ScriptCallRun {
 public:
  ScriptCallRun();
  ~ScriptCallRun();
  ScriptCallRun(const ScriptCallRun&) = delete;
  ScriptCallRun& operator=(const ScriptCallRun&) = delete;

 private:
  friend struct detail::RunAccess;
  alignas(16) unsigned char guard_[64];  // the engine's exception guard while an environment is held
};

}  // namespace JS
