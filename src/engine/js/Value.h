#pragma once
// Views of script values for binding code, without the engine's headers: `Value` reads one
// value of the current call, `ValueOut` writes one (a result, or an argument of a script call).
// Both are valid only inside the call or conversion that handed them out.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/js/HostHandle.h"

namespace JS {

namespace detail {
struct EnvState;
}
class CallbackTargetBase;
class ScriptFunction;
class HostTask;

// How a C++ type crosses to and from scripts (specialised in Convert.h).
template <class T, class Enable = void>
struct Convert;

enum class ValueKind {
  Undefined,
  Null,
  Boolean,
  Number,
  String,
  BigInt,
  Function,
  ArrayBuffer,
  HostObject,  // a script object that holds a host object, a host value or a host callback
  Object,      // any other script object (arrays, plain objects, boxes of host.ref)
};

class Value {
 public:
  Value() = default;
  Value(detail::EnvState* env, void* local) : env_(env), local_(local) {}

  ValueKind Kind() const;
  bool IsUndefined() const;
  bool IsNull() const;
  bool IsNullOrUndefined() const;
  bool IsBoolean() const;
  bool IsNumber() const;
  bool IsString() const;
  bool IsBigInt() const;
  bool IsFunction() const;
  bool IsArrayBuffer() const;
  bool IsObject() const;  // any object, host objects and functions included

  // Reads without checks: each gives the engine's own conversion of whatever stands there.
  bool ToBoolean() const;
  double ToNumber() const;
  // Truncated toward zero, modulo 2^32 (NaN and infinities give 0).
  std::int32_t ToInt32() const;
  std::uint32_t ToUint32() const;
  // From a big integer; a number is truncated; anything else gives 0.
  std::int64_t ToInt64() const;
  std::uint64_t ToUint64() const;
  // Text of a string; null and undefined give "".
  std::string ToString() const;
  // The bytes of an array buffer (or of a typed array view); empty for anything else.
  std::vector<std::uint8_t> ToBytes() const;

  // The host handle held by a host object, or nullptr for any other value.
  const HostHandle* Handle() const;
  // A host object of `type` or a subclass: its pointer; nullptr otherwise (or when dead).
  void* HostAs(const TypeInfo* type) const;
  // The host callback held by a script value that wraps one, else nullptr.
  const std::shared_ptr<CallbackTargetBase>* HostCallback() const;
  // A persistent reference to a script function (main thread only); empty when not a function.
  std::shared_ptr<ScriptFunction> Function() const;

  // Object members (for boxes and plain objects). Missing members read as undefined.
  Value Get(std::string_view key) const;
  // Writes member `key` with what `write` puts in its writer.
  void SetWith(std::string_view key, const std::function<void(class ValueOut&)>& write) const;
  // Own enumerable string keys of a plain object.
  std::vector<std::string> Keys() const;
  // Elements of a script array; empty for anything else.
  std::uint32_t Length() const;
  Value At(std::uint32_t index) const;

  detail::EnvState* Env() const { return env_; }
  void* Raw() const { return local_; }

 private:
  detail::EnvState* env_ = nullptr;
  void* local_ = nullptr;  // the engine's local handle; null reads as undefined
};

// Writes one script value into the slot it was made for. The last write wins.
class ValueOut {
 public:
  ValueOut(detail::EnvState* env, void* slot, bool isReturn) : env_(env), slot_(slot), return_(isReturn) {}

  void SetUndefined();
  void SetNull();
  void SetBoolean(bool v);
  void SetNumber(double v);
  void SetInt32(std::int32_t v);
  void SetUint32(std::uint32_t v);
  void SetBigInt(std::int64_t v);
  void SetBigUint(std::uint64_t v);
  void SetString(std::string_view v);
  void SetArrayBuffer(const std::uint8_t* data, std::size_t size);
  // A new script Error with this message.
  void SetError(std::string_view message);
  // A host object. With `keepIdentity` the same live object gives the same script object;
  // copied values pass false. An empty or dead handle writes null.
  void SetHostObject(HostHandle handle, bool keepIdentity = true);
  // A host callback: the script function it wraps, or a callable script object holding it.
  void SetCallback(const std::shared_ptr<CallbackTargetBase>& target);
  // A host task as a thenable host object.
  void SetTask(std::shared_ptr<HostTask> task);
  // Copies a value read in the same scope.
  void SetValue(const Value& v);
  // A new script array / plain object; `fill` writes its elements through the writers it gets.
  void SetArray(std::size_t count, const std::function<void(std::size_t, ValueOut&)>& fill);
  void SetObject(const std::vector<std::string>& keys,
                 const std::function<void(std::size_t, ValueOut&)>& fill);

  detail::EnvState* Env() const { return env_; }

 private:
  void Put(void* local);
  detail::EnvState* env_;
  void* slot_;  // FunctionCallbackInfo for a return value, else a local handle slot
  bool return_;
};

}  // namespace JS
