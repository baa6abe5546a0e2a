#pragma once
// Script conversions of the containers that the file, settings and timer bindings hand over:
// lists cross as script arrays (copies), byte buffers as array buffers, an absent buffer as
// null.
#include <cstdint>
#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/js/Callback.h"
#include "engine/js/Convert.h"

namespace JS {

template <class T>
struct Convert<std::vector<T>, std::enable_if_t<!std::is_same_v<T, std::uint8_t>>> {
  static bool TryRead(const Value& v, std::vector<T>& out) {
    out.clear();
    if (v.IsNullOrUndefined()) return true;
    if (!v.IsObject() || v.IsFunction() || v.Handle()) return false;
    const std::uint32_t n = v.Length();
    out.reserve(n);
    for (std::uint32_t i = 0; i < n; ++i) {
      T item{};
      if (!Convert<T>::TryRead(v.At(i), item)) return false;
      out.push_back(std::move(item));
    }
    return true;
  }
  static std::vector<T> Read(const Value& v) {
    std::vector<T> out;
    const std::uint32_t n = v.Length();
    out.reserve(n);
    for (std::uint32_t i = 0; i < n; ++i) out.push_back(Convert<T>::Read(v.At(i)));
    return out;
  }
  static void Write(ValueOut& out, const std::vector<T>& v) {
    out.SetArray(v.size(), [&](std::size_t i, ValueOut& item) { Convert<T>::Write(item, v[i]); });
  }
};

template <>
struct Convert<std::vector<std::uint8_t>> {
  static bool TryRead(const Value& v, std::vector<std::uint8_t>& out) {
    if (!v.IsArrayBuffer()) return false;
    out = v.ToBytes();
    return true;
  }
  static std::vector<std::uint8_t> Read(const Value& v) { return v.ToBytes(); }
  static void Write(ValueOut& out, const std::vector<std::uint8_t>& v) { out.SetArrayBuffer(v.data(), v.size()); }
};

template <>
struct Convert<std::optional<std::vector<std::uint8_t>>> {
  static bool TryRead(const Value& v, std::optional<std::vector<std::uint8_t>>& out) {
    if (v.IsNullOrUndefined()) {
      out.reset();
      return true;
    }
    if (!v.IsArrayBuffer()) return false;
    out = v.ToBytes();
    return true;
  }
  static std::optional<std::vector<std::uint8_t>> Read(const Value& v) {
    if (v.IsNullOrUndefined()) return std::nullopt;
    return v.ToBytes();
  }
  static void Write(ValueOut& out, const std::optional<std::vector<std::uint8_t>>& v) {
    if (v)
      out.SetArrayBuffer(v->data(), v->size());
    else
      out.SetNull();
  }
};

// A host callback as the std::function the host members take; none stays empty.
template <class R, class... A>
std::function<R(A...)> ToFunction(Callback<R(A...)> callback) {
  if (!callback) return {};
  return [callback = std::move(callback)](A... args) -> R { return callback(std::forward<A>(args)...); };
}

}  // namespace JS
