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
  // Writes the function itself (same environment only; else null).
  void Write(ValueOut& out) const;

 private:
  std::shared_ptr<detail::EnvLife> life_;
  void* global_;  // the engine's persistent handle, owned
  std::uint64_t id_;
};

}  // namespace JS
