#pragma once
// Host callback fields that scripts set and read back. A script function stored in a host
// std::function keeps its script callback inside, so reading the field gives the script the
// same function it set; a function the host set reads as a host callback.
#include <functional>
#include <utility>

#include "engine/js/Binding.h"

namespace JS {

template <class Sig>
struct ScriptCall;

template <class R, class... A>
struct ScriptCall<R(A...)> {
  Callback<R(A...)> callback;
  template <class... X>
  R operator()(X&&... args) const {
    return callback(A(std::forward<X>(args))...);
  }
};

// The std::function a host field takes, made from a script callback; none stays empty.
template <class HostSig, class R, class... A>
std::function<HostSig> ToHostFunction(Callback<R(A...)> callback) {
  if (!callback) return {};
  return ScriptCall<R(A...)>{std::move(callback)};
}

template <class ScriptSig, class HostSig>
Callback<ScriptSig> ToScriptCallback(const std::function<HostSig>& fn) {
  if (!fn) return {};
  if (const auto* call = fn.template target<ScriptCall<ScriptSig>>()) return call->callback;
  return Callback<ScriptSig>([fn](auto... args) { return fn(args...); });
}

}  // namespace JS
