#pragma once
// The conversions of arguments and results between scripts and host types. Each Convert<T> has
//   TryRead(v, out): the kind test of overload matching, converting when the kind fits;
//   Read(v): the conversion without checks (members with one signature);
//   Write(out, value): the result.
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/js/Callback.h"
#include "engine/js/HostHandle.h"
#include "engine/js/HostTask.h"
#include "engine/js/Value.h"

namespace JS {

// An argument passed by reference or as an out parameter: the script passes host.ref(v), a box
// { value }, whose value is read before the call and written back after it.
template <class T>
struct ByRef {
  T value{};
};

// Bytes that cross as a script ArrayBuffer.
struct ArrayBuffer {
  std::vector<std::uint8_t> bytes;
};

// How a raw host pointer handed to scripts is watched. Objects owned by a shared_ptr (found
// through enable_shared_from_this) are shared with the scripts; others are taken to outlive
// the environment (singletons). Classes with their own liveness specialise this.
template <class T, class Enable = void>
struct HostTraits {
  static HostHandle Wrap(T* object) {
    if constexpr (requires { object->weak_from_this(); }) {
      if (object) {
        if (auto owner = object->weak_from_this().lock())
          return HostHandle::Shared(std::shared_ptr<T>(owner, object));
      }
    }
    return HostHandle::Unowned(object);
  }
};

namespace detail {
bool IsShapeDeclared(EnvState* env, std::type_index shape);
std::string ShapeName(std::type_index shape);
std::shared_ptr<CallbackTargetBase> FindCallback(EnvState* env, std::uint64_t functionId, std::type_index shape);
void KeepCallback(EnvState* env, std::uint64_t functionId, std::type_index shape,
                  const std::shared_ptr<CallbackTargetBase>& target);
}  // namespace detail

template <>
struct Convert<bool> {
  static bool TryRead(const Value& v, bool& out) {
    if (!v.IsBoolean()) return false;
    out = v.ToBoolean();
    return true;
  }
  static bool Read(const Value& v) { return v.ToBoolean(); }
  static void Write(ValueOut& out, bool v) { out.SetBoolean(v); }
};

// 8-, 16- and 32-bit integers: from a number, truncated toward zero to 32 bits.
template <class T>
struct Convert<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> && (sizeof(T) <= 4)>> {
  static bool TryRead(const Value& v, T& out) {
    if (!v.IsNumber()) return false;
    out = Read(v);
    return true;
  }
  static T Read(const Value& v) {
    if constexpr (std::is_signed_v<T>) return static_cast<T>(v.ToInt32());
    else return static_cast<T>(v.ToUint32());
  }
  static void Write(ValueOut& out, T v) {
    if constexpr (std::is_signed_v<T>) out.SetInt32(v);
    else out.SetUint32(v);
  }
};

// 64-bit integers: only from a big integer when matching; results are big integers.
template <class T>
struct Convert<T, std::enable_if_t<std::is_integral_v<T> && (sizeof(T) == 8)>> {
  static bool TryRead(const Value& v, T& out) {
    if (!v.IsBigInt()) return false;
    out = Read(v);
    return true;
  }
  static T Read(const Value& v) {
    if constexpr (std::is_signed_v<T>) return static_cast<T>(v.ToInt64());
    else return static_cast<T>(v.ToUint64());
  }
  static void Write(ValueOut& out, T v) {
    if constexpr (std::is_signed_v<T>) out.SetBigInt(v);
    else out.SetBigUint(v);
  }
};

template <class T>
struct Convert<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static bool TryRead(const Value& v, T& out) {
    if (!v.IsNumber()) return false;
    out = Read(v);
    return true;
  }
  static T Read(const Value& v) { return static_cast<T>(v.ToNumber()); }
  static void Write(ValueOut& out, T v) { out.SetNumber(static_cast<double>(v)); }
};

// Enumerations cross as their integer value.
template <class T>
struct Convert<T, std::enable_if_t<std::is_enum_v<T>>> {
  using Int = std::conditional_t<(sizeof(T) == 8), std::int64_t, std::int32_t>;
  static bool TryRead(const Value& v, T& out) {
    if (!v.IsNumber()) return false;
    out = Read(v);
    return true;
  }
  static T Read(const Value& v) { return static_cast<T>(v.ToInt32()); }
  static void Write(ValueOut& out, T v) { out.SetNumber(static_cast<double>(static_cast<Int>(v))); }
};

// Text: a string, null or undefined (the last two as "").
template <>
struct Convert<std::string> {
  static bool TryRead(const Value& v, std::string& out) {
    if (!v.IsString() && !v.IsNullOrUndefined()) return false;
    out = v.ToString();
    return true;
  }
  static std::string Read(const Value& v) { return v.ToString(); }
  static void Write(ValueOut& out, const std::string& v) { out.SetString(v); }
};

// Text that may be null: null and undefined give none, and none is written as null.
template <>
struct Convert<std::optional<std::string>> {
  static bool TryRead(const Value& v, std::optional<std::string>& out) {
    if (!v.IsString() && !v.IsNullOrUndefined()) return false;
    out = Read(v);
    return true;
  }
  static std::optional<std::string> Read(const Value& v) {
    if (v.IsNullOrUndefined()) return std::nullopt;
    return v.ToString();
  }
  static void Write(ValueOut& out, const std::optional<std::string>& v) {
    if (v) out.SetString(*v);
    else out.SetNull();
  }
};

template <>
struct Convert<ArrayBuffer> {
  static bool TryRead(const Value& v, ArrayBuffer& out) {
    if (!v.IsArrayBuffer()) return false;
    out.bytes = v.ToBytes();
    return true;
  }
  static ArrayBuffer Read(const Value& v) { return {v.ToBytes()}; }
  static void Write(ValueOut& out, const ArrayBuffer& v) { out.SetArrayBuffer(v.bytes.data(), v.bytes.size()); }
};

// Host objects by pointer: a host object of T or a subclass, null or undefined (nullptr).
template <class T>
struct Convert<T*> {
  static bool TryRead(const Value& v, T*& out) {
    if (v.IsNullOrUndefined()) {
      out = nullptr;
      return true;
    }
    const HostHandle* h = v.Handle();
    if (!h || !h->Type() || !h->Type()->IsA(TypeOf<std::remove_cv_t<T>>())) return false;
    out = static_cast<T*>(h->As(TypeOf<std::remove_cv_t<T>>()));
    return true;
  }
  static T* Read(const Value& v) { return static_cast<T*>(v.HostAs(TypeOf<std::remove_cv_t<T>>())); }
  static void Write(ValueOut& out, T* v) {
    out.SetHostObject(HostTraits<std::remove_cv_t<T>>::Wrap(const_cast<std::remove_cv_t<T>*>(v)));
  }
};

// Host objects shared with the scripts.
template <class T>
struct Convert<std::shared_ptr<T>, std::enable_if_t<!std::is_base_of_v<HostTask, T>>> {
  static bool TryRead(const Value& v, std::shared_ptr<T>& out) {
    T* raw = nullptr;
    if (!Convert<T*>::TryRead(v, raw)) return false;
    out = Adopt(v, raw);
    return true;
  }
  static std::shared_ptr<T> Read(const Value& v) { return Adopt(v, Convert<T*>::Read(v)); }
  static void Write(ValueOut& out, const std::shared_ptr<T>& v) { out.SetHostObject(HostHandle::Shared(v)); }

 private:
  static std::shared_ptr<T> Adopt(const Value& v, T* raw) {
    if (!raw) return nullptr;
    const HostHandle* h = v.Handle();
    return std::shared_ptr<T>(h ? h->Owner() : std::shared_ptr<void>(), raw);
  }
};

namespace detail {
// A script thenable (a promise an async function returned) as a host task without result.
std::shared_ptr<HostTask> TaskOfThenable(const Value& thenable);
}  // namespace detail

// Host tasks are written as thenable host objects. Read as the plain HostTask, a host task
// object gives its task and a script promise (or other thenable) a task that ends with it.
template <class T>
struct Convert<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<HostTask, T>>> {
  static bool TryRead(const Value& v, std::shared_ptr<T>& out) {
    if (v.IsNullOrUndefined()) {
      out = nullptr;
      return true;
    }
    out = Read(v);
    return out != nullptr;
  }
  static std::shared_ptr<T> Read(const Value& v) {
    const HostHandle* h = v.Handle();
    if (HostTask* held = h ? h->As<HostTask>() : nullptr) {
      if (auto* typed = dynamic_cast<T*>(held)) return std::shared_ptr<T>(h->Owner(), typed);
      return nullptr;
    }
    if constexpr (std::is_same_v<T, HostTask>) return detail::TaskOfThenable(v);
    else return nullptr;
  }
  static void Write(ValueOut& out, const std::shared_ptr<T>& v) {
    if (v) out.SetTask(v);
    else out.SetNull();
  }
};

// Callbacks: a script function, a host object holding a callback, null or undefined.
template <class R, class... A>
struct Convert<Callback<R(A...)>> {
  using Cb = Callback<R(A...)>;
  static bool TryRead(const Value& v, Cb& out) {
    if (v.IsNullOrUndefined()) {
      out = Cb();
      return true;
    }
    if (!v.IsFunction() && !v.HostCallback()) return false;
    out = Read(v);
    return true;
  }
  static Cb Read(const Value& v) {
    if (const auto* held = v.HostCallback()) {
      if (auto same = std::dynamic_pointer_cast<CallbackTarget<R(A...)>>(*held)) return Cb(same);
    }
    auto fn = v.Function();
    if (!fn) return Cb();
    const std::type_index shape(typeid(R(A...)));
    if (!detail::IsShapeDeclared(v.Env(), shape))
      throw HostException("no callback shape declared for " + detail::ShapeName(shape));
    if (auto cached = detail::FindCallback(v.Env(), fn->Id(), shape))
      return Cb(std::static_pointer_cast<CallbackTarget<R(A...)>>(cached));
    const std::uint64_t id = fn->Id();
    auto target = std::make_shared<detail::ScriptFunctionTarget<R(A...)>>(std::move(fn));
    detail::KeepCallback(v.Env(), id, shape, target);
    return Cb(std::move(target));
  }
  static void Write(ValueOut& out, const Cb& v) {
    if (v) out.SetCallback(v.GetTarget());
    else out.SetNull();
  }
};

// Host value types (vectors, colours, records): a host object holding a copy. A value type
// opts in with JS_VALUE_TYPE(T) at namespace scope, next to the type's binding declaration
// header, so every user of the conversion sees it.
template <class T>
struct ValueTypeConvert {
  static bool TryRead(const Value& v, T& out) {
    const HostHandle* h = v.Handle();
    const T* held = h ? h->As<T>() : nullptr;
    if (!held) return false;
    out = *held;
    return true;
  }
  static T Read(const Value& v) {
    const HostHandle* h = v.Handle();
    const T* held = h ? h->As<T>() : nullptr;
    return held ? *held : T{};
  }
  static void Write(ValueOut& out, const T& v) {
    out.SetHostObject(HostHandle::Shared(std::make_shared<T>(v)), false);
  }
};

// By-reference and out arguments: a box object whose `value` converts as T.
template <class T>
struct Convert<ByRef<T>> {
  static bool TryRead(const Value& v, ByRef<T>& out) {
    if (!v.IsObject() || v.IsFunction() || v.Handle()) return false;
    return Convert<T>::TryRead(v.Get("value"), out.value);
  }
  static ByRef<T> Read(const Value& v) {
    if (!v.IsObject()) return {};
    return {Convert<T>::Read(v.Get("value"))};
  }
  // After the call: the box gets the value the member left there.
  static void WriteBack(const Value& box, const ByRef<T>& ref) {
    if (!box.IsObject()) return;
    box.SetWith("value", [&](ValueOut& out) { Convert<T>::Write(out, ref.value); });
  }
};

// Plain script objects with text keys, to and from host maps.
template <class T>
struct Convert<std::map<std::string, T>> {
  using Map = std::map<std::string, T>;
  static bool TryRead(const Value& v, Map& out) {
    if (v.IsNullOrUndefined()) {
      out.clear();
      return true;
    }
    if (!v.IsObject() || v.IsFunction() || v.Handle()) return false;
    out = Read(v);
    return true;
  }
  static Map Read(const Value& v) {
    Map m;
    if (!v.IsObject()) return m;
    for (auto& key : v.Keys()) m.emplace(key, Convert<T>::Read(v.Get(key)));
    return m;
  }
  static void Write(ValueOut& out, const Map& m) {
    std::vector<std::string> keys;
    std::vector<const T*> values;
    for (auto& [k, val] : m) {
      keys.push_back(k);
      values.push_back(&val);
    }
    out.SetObject(keys, [&](std::size_t i, ValueOut& slot) { Convert<T>::Write(slot, *values[i]); });
  }
};

// Any script value, read in place (valid only during the call).
template <>
struct Convert<Value> {
  static bool TryRead(const Value& v, Value& out) {
    out = v;
    return true;
  }
  static Value Read(const Value& v) { return v; }
  static void Write(ValueOut& out, const Value& v) { out.SetValue(v); }
};

}  // namespace JS

#define JS_VALUE_TYPE(T)                                  \
  template <>                                             \
  struct JS::Convert<T> : JS::ValueTypeConvert<T> {}

#include "engine/js/EngineTypes.h"
