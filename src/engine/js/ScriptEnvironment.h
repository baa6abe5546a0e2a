#pragma once
// One script environment: an isolate and a context with the bootstrap modules loaded (require,
// host, console), the bound types of a registry and the declared callback shapes. Created,
// evaluated, ticked, called and disposed on the main thread.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/js/BindingRegistry.h"
#include "engine/js/Convert.h"
#include "engine/js/ILoader.h"

namespace JS {

class ScriptEnvironment {
 public:
  // `debugPort` -1 for none. `registry` defaults to the global one. Throws ScriptException
  // when the bootstrap modules cannot be read or fail.
  explicit ScriptEnvironment(std::shared_ptr<ILoader> loader, int debugPort = -1,
                             const BindingRegistry* registry = nullptr);
  ~ScriptEnvironment();
  ScriptEnvironment(const ScriptEnvironment&) = delete;
  ScriptEnvironment& operator=(const ScriptEnvironment&) = delete;

  // The script heap an environment made from now on may use, in bytes. A script that needs
  // more is stopped: "script heap exhausted" is logged with its stack, the call that ran it
  // fails with that text and the environment runs no script any more.
  static void SetHeapLimit(std::size_t bytes);
  static std::size_t HeapLimit();
  bool HeapExhausted() const;

  // Releases every script object, host handle and function reference, then the isolate.
  void Dispose();
  bool IsDisposed() const;

  // The environment's index, as handed to member callbacks.
  int Index() const;
  static ScriptEnvironment* FromIndex(int index);

  // Declares a callback shape, so that script functions can be converted to Callback<Sig>.
  // The no-argument action is declared from the start.
  template <class Sig>
  void DeclareShape() {
    DeclareShape(std::type_index(typeid(Sig)));
  }
  void DeclareShape(std::type_index shape);
  bool IsShapeDeclared(std::type_index shape) const;

  // Evaluates a text under a chunk name. Throws ScriptException when it throws.
  void Eval(std::string_view code, std::string_view chunkName);
  // ... with its value converted (for a callback, to a declared shape; none when the value is
  // null or undefined).
  template <class T>
  T Eval(std::string_view code, std::string_view chunkName) {
    T result{};
    EvalWith(code, chunkName, [&](const Value& v) { result = Convert<T>::Read(v); });
    return result;
  }

  // Runs pending promise jobs, platform tasks, host task completions and deferred releases,
  // then reports the promises rejected meanwhile that still have no handler.
  void Tick();

  // Called by a registry while the environment is created.
  void RegisterType(const TypeInfo* type, TypeLoader loader);
  // Whether a type's member table has been built (scripts used it).
  bool IsTypeLoaded(const TypeInfo* type) const;

  // Live host objects held by script objects (for leak checks); forces no collection.
  std::size_t HostObjectCount() const;
  // Script functions referenced from the host (callbacks, task continuations).
  std::size_t FunctionRefCount() const;
  // Asks the engine to collect garbage now (tests of weak handles).
  void CollectGarbage();

  detail::EnvState* State() const { return state_.get(); }

 private:
  std::optional<ScriptException> Bootstrap();
  void EvalWith(std::string_view code, std::string_view chunkName,
                const std::function<void(const Value&)>& read);

  std::unique_ptr<detail::EnvState> state_;
};

}  // namespace JS
