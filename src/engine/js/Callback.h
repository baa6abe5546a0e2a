#pragma once
// Host callbacks of a declared shape: a script function turned into a host callable, or a host
// callable handed to scripts. Two callbacks made from the same script function (while either
// lives) are equal, so a handler can be removed by converting the function again.
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/js/CallContext.h"
#include "engine/js/ScriptException.h"
#include "engine/js/ScriptFunction.h"

namespace JS {

class CallbackTargetBase {
 public:
  virtual ~CallbackTargetBase() = default;
  // The script function this callback wraps, if any.
  virtual const ScriptFunction* Script() const { return nullptr; }
  // Runs the callback for a script that calls it, arguments and result converted by its shape.
  virtual void CallFromScript(CallContext& ctx) = 0;
};

template <class Sig>
class CallbackTarget;

template <class R, class... A>
class CallbackTarget<R(A...)> : public CallbackTargetBase {
 public:
  virtual R Invoke(A... args) = 0;

  void CallFromScript(CallContext& ctx) override {
    CallWith(ctx, std::index_sequence_for<A...>{});
  }

 private:
  template <std::size_t... I>
  void CallWith(CallContext& ctx, std::index_sequence<I...>) {
    if constexpr (std::is_void_v<R>) {
      Invoke(Convert<std::decay_t<A>>::Read(ctx.Arg(static_cast<int>(I)))...);
    } else {
      ValueOut out = ctx.Result();
      Convert<std::decay_t<R>>::Write(out, Invoke(Convert<std::decay_t<A>>::Read(ctx.Arg(static_cast<int>(I)))...));
    }
  }
};

namespace detail {

template <class Sig>
class HostFunctionTarget;

template <class R, class... A>
class HostFunctionTarget<R(A...)> final : public CallbackTarget<R(A...)> {
 public:
  explicit HostFunctionTarget(std::function<R(A...)> fn) : fn_(std::move(fn)) {}
  R Invoke(A... args) override { return fn_(std::forward<A>(args)...); }

 private:
  std::function<R(A...)> fn_;
};

template <class Sig>
class ScriptFunctionTarget;

template <class R, class... A>
class ScriptFunctionTarget<R(A...)> final : public CallbackTarget<R(A...)> {
 public:
  explicit ScriptFunctionTarget(std::shared_ptr<ScriptFunction> fn) : fn_(std::move(fn)) {}
  const ScriptFunction* Script() const override { return fn_.get(); }

  R Invoke(A... args) override {
    const Refs refs{args...};
    if constexpr (std::is_void_v<R>) {
      fn_->CallWith(sizeof...(A), &WriteArg, &refs, nullptr, nullptr);
    } else {
      std::decay_t<R> result{};
      fn_->CallWith(sizeof...(A), &WriteArg, &refs, &ReadResult, &result);
      return result;
    }
  }

 private:
  using Refs = std::tuple<std::add_lvalue_reference_t<std::add_const_t<std::remove_reference_t<A>>>...>;

  static void WriteArg(const void* refs, int index, ValueOut& out) {
    WriteAt(*static_cast<const Refs*>(refs), index, out, std::index_sequence_for<A...>{});
  }
  static void ReadResult(void* sink, const Value& v) {
    if constexpr (!std::is_void_v<R>) *static_cast<std::decay_t<R>*>(sink) = Convert<std::decay_t<R>>::Read(v);
  }
  template <std::size_t... I>
  static void WriteAt(const Refs& refs, int index, ValueOut& out, std::index_sequence<I...>) {
    ((static_cast<int>(I) == index ? Convert<std::decay_t<A>>::Write(out, std::get<I>(refs)) : void()), ...);
  }

  std::shared_ptr<ScriptFunction> fn_;
};

}  // namespace detail

template <class Sig>
class Callback;

template <class R, class... A>
class Callback<R(A...)> {
 public:
  using Signature = R(A...);
  using Target = CallbackTarget<R(A...)>;

  Callback() = default;
  Callback(std::nullptr_t) {}
  // A host callable; equal only to its own copies.
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Callback> &&
                                              std::is_invocable_r_v<R, F&, A...>>>
  Callback(F fn)
      : target_(std::make_shared<detail::HostFunctionTarget<R(A...)>>(std::function<R(A...)>(std::move(fn)))) {}
  explicit Callback(std::shared_ptr<Target> target) : target_(std::move(target)) {}

  // Throws NullReferenceException when empty; ScriptException when a script function throws.
  R operator()(A... args) const {
    if (!target_) throw NullReferenceException();
    return target_->Invoke(std::forward<A>(args)...);
  }
  explicit operator bool() const { return target_ != nullptr; }
  const std::shared_ptr<Target>& GetTarget() const { return target_; }
  // Stable for the callback's lifetime and shared by callbacks of the same script function.
  const void* Identity() const { return target_.get(); }
  // The script function behind the callback, or nullptr for host callables.
  const ScriptFunction* Script() const { return target_ ? target_->Script() : nullptr; }

  friend bool operator==(const Callback& a, const Callback& b) { return a.target_ == b.target_; }

 private:
  std::shared_ptr<Target> target_;
};

// The callback of the no-argument action.
using Action = Callback<void()>;

}  // namespace JS
