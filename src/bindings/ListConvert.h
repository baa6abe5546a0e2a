#pragma once
// Script conversions of the containers that the file, settings and timer bindings hand over:
// lists cross as host lists (engine/js/HostList.h), byte buffers as array buffers, an absent
// buffer as null.
#include <cstdint>
#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/js/Callback.h"
#include "engine/js/Convert.h"
#include "engine/js/HostList.h"

namespace JS {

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
