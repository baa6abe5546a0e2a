#pragma once
// Builds a member table from one declaration per member. Each member lists its forms in
// declaration order: a member with one form converts its arguments without checks; a member
// with several tries, for the given argument count, each form in order and calls the first
// whose arguments all fit, else raises "invalid arguments to " + name.
//
//   static JS::MemberTable GetRegisterInfo() {
//     return JS::ClassBuilder<Counter>()
//         .Constructor(JS::New<Counter>(), JS::New<Counter, int>())
//         .Method("Add", &Counter::Add)
//         .Method("Get", [](Counter& c, int i) { return c.Get(i); },
//                        [](Counter& c, std::string key) { return c.Get(key); })
//         .Function("Version", &Counter::Version)
//         .Property("value", &Counter::value)
//         .Build();
//   }
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/js/Convert.h"
#include "engine/js/MemberTable.h"
#include "engine/js/ScriptException.h"
#include "engine/js/UsedTypes.h"

namespace JS {

namespace detail {

template <class... T>
struct TypeList {};

template <class L>
struct Split {
  using Head = void;
  using Tail = TypeList<>;
};
template <class H, class... T>
struct Split<TypeList<H, T...>> {
  using Head = H;
  using Tail = TypeList<T...>;
};

// Result and parameters of a callable: function pointers, member function pointers (without
// the object) and lambdas (their call operator).
template <class F, class = void>
struct Sig;
template <class R, class... A>
struct Sig<R (*)(A...)> {
  using Result = R;
  using Args = TypeList<A...>;
};
template <class R, class... A>
struct Sig<R (*)(A...) noexcept> : Sig<R (*)(A...)> {};
template <class O, class R, class... A>
struct Sig<R (O::*)(A...)> : Sig<R (*)(A...)> {};
template <class O, class R, class... A>
struct Sig<R (O::*)(A...) const> : Sig<R (*)(A...)> {};
template <class O, class R, class... A>
struct Sig<R (O::*)(A...) noexcept> : Sig<R (*)(A...)> {};
template <class O, class R, class... A>
struct Sig<R (O::*)(A...) const noexcept> : Sig<R (*)(A...)> {};
template <class F>
struct Sig<F, std::void_t<decltype(&F::operator())>> : Sig<decltype(&F::operator())> {};

// A form of an instance member: a member function pointer of C (or of a base), or a callable
// whose first parameter is the receiver (C&, const C& or C*).
template <class C, class F>
struct InstanceForm {
  F fn;
  static constexpr bool kMemberPointer = std::is_member_function_pointer_v<F>;
  using Params = std::conditional_t<kMemberPointer, typename Sig<F>::Args,
                                    typename Split<typename Sig<F>::Args>::Tail>;
  using Result = typename Sig<F>::Result;

  template <class... X>
  Result Call(C* self, X&... args) const {
    if constexpr (kMemberPointer) {
      return (self->*fn)(args...);
    } else {
      using Receiver = typename Split<typename Sig<F>::Args>::Head;
      if constexpr (std::is_pointer_v<std::remove_reference_t<Receiver>>) return fn(self, args...);
      else return fn(*self, args...);
    }
  }
};

// A form of a static member or a constructor: any callable.
template <class F>
struct StaticForm {
  F fn;
  using Params = typename Sig<F>::Args;
  using Result = typename Sig<F>::Result;

  template <class Self, class... X>
  Result Call(Self*, X&... args) const {
    return fn(args...);
  }
};

template <class T>
struct IsByRef : std::false_type {};
template <class T>
struct IsByRef<ByRef<T>> : std::true_type {};

// Reads the arguments of one form, calls it and hands its result to `sink`.
template <class Form, class Params = typename Form::Params>
struct Exec;

template <class Form, class... P>
struct Exec<Form, TypeList<P...>> {
  static constexpr int kArity = static_cast<int>(sizeof...(P));
  using Args = std::tuple<std::decay_t<P>...>;

  static void Uses(std::vector<std::type_index>& out) {
    (AddUsedTypes<P>(out), ...);
    AddUsedTypes<typename Form::Result>(out);
  }

  template <class Self, class Sink>
  static void Unchecked(const Form& form, CallContext& ctx, Self* self, Sink&& sink) {
    Args args = ReadAll(ctx, std::index_sequence_for<P...>{});
    Run(form, ctx, self, args, sink, std::index_sequence_for<P...>{});
  }

  // False (nothing called) when some argument does not fit.
  template <class Self, class Sink>
  static bool Checked(const Form& form, CallContext& ctx, Self* self, Sink&& sink) {
    Args args;
    if (!TryAll(ctx, args, std::index_sequence_for<P...>{})) return false;
    Run(form, ctx, self, args, sink, std::index_sequence_for<P...>{});
    return true;
  }

 private:
  template <std::size_t... I>
  static Args ReadAll(CallContext& ctx, std::index_sequence<I...>) {
    return Args(Convert<std::decay_t<P>>::Read(ctx.Arg(static_cast<int>(I)))...);
  }
  template <std::size_t... I>
  static bool TryAll(CallContext& ctx, Args& args, std::index_sequence<I...>) {
    return (Convert<std::decay_t<P>>::TryRead(ctx.Arg(static_cast<int>(I)), std::get<I>(args)) && ...);
  }
  template <std::size_t... I>
  static void WriteBack(CallContext& ctx, Args& args, std::index_sequence<I...>) {
    (
        [&] {
          if constexpr (IsByRef<std::decay_t<P>>::value)
            Convert<std::decay_t<P>>::WriteBack(ctx.Arg(static_cast<int>(I)), std::get<I>(args));
        }(),
        ...);
  }
  template <class Self, class Sink, std::size_t... I>
  static void Run(const Form& form, CallContext& ctx, Self* self, Args& args, Sink& sink,
                  std::index_sequence<I...> seq) {
    using R = typename Form::Result;
    if constexpr (std::is_void_v<R>) {
      form.Call(self, std::get<I>(args)...);
      WriteBack(ctx, args, seq);
      sink();
    } else {
      decltype(auto) result = form.Call(self, std::get<I>(args)...);
      WriteBack(ctx, args, seq);
      sink(result);
    }
  }
};

// Writes a member's result on the call context.
struct ResultSink {
  CallContext& ctx;
  void operator()() const {}
  template <class R>
  void operator()(const R& r) const {
    ValueOut out = ctx.Result();
    Convert<std::decay_t<R>>::Write(out, r);
  }
};

template <class C, class... Forms>
MemberCallback Dispatcher(std::string name, bool isStatic, std::tuple<Forms...> forms) {
  return [name = std::move(name), isStatic, forms = std::move(forms), type = TypeOf<C>()](
             CallContext& ctx, const HostHandle* handle, int argc, int) {
    C* self = nullptr;
    if (!isStatic) {
      self = handle ? static_cast<C*>(handle->As(type)) : nullptr;
      if (!self) throw NullReferenceException();
    }
    ResultSink sink{ctx};
    if constexpr (sizeof...(Forms) == 1) {
      Exec<std::tuple_element_t<0, std::tuple<Forms...>>>::Unchecked(std::get<0>(forms), ctx, self, sink);
    } else {
      const bool called = std::apply(
          [&](const auto&... form) {
            return ((Exec<std::decay_t<decltype(form)>>::kArity == argc &&
                     Exec<std::decay_t<decltype(form)>>::Checked(form, ctx, self, sink)) ||
                    ...);
          },
          forms);
      if (!called) ctx.Throw("invalid arguments to " + name);
    }
  };
}

// Turns what a constructor form returns into the handle of the new object.
template <class C, class R>
HostHandle ToHandle(R&& made) {
  using D = std::decay_t<R>;
  if constexpr (std::is_same_v<D, std::shared_ptr<C>>) {
    return HostHandle::Shared(std::forward<R>(made));
  } else if constexpr (std::is_pointer_v<D>) {
    return HostTraits<C>::Wrap(made);
  } else {
    return HostHandle::Shared(std::make_shared<C>(std::forward<R>(made)));
  }
}

}  // namespace detail

// A constructor form: `New<C, int, std::string>()` makes a C shared with the scripts.
template <class C, class... A>
auto New() {
  return [](A... args) { return std::make_shared<C>(std::move(args)...); };
}

template <class C>
class ClassBuilder {
 public:
  // Value types (vectors, colours, records) are copied when they cross.
  ClassBuilder& CopyByValue(bool copy = true) {
    table_.copyByValue = copy;
    return *this;
  }

  // Constructor forms: callables returning a C, a shared_ptr<C> or a C*. Without a call to
  // Constructor the class has no public constructor.
  template <class... Forms>
  ClassBuilder& Constructor(Forms... forms) {
    std::tuple<detail::StaticForm<Forms>...> all{detail::StaticForm<Forms>{std::move(forms)}...};
    (Note<detail::StaticForm<Forms>>("ctor"), ...);
    table_.constructor = [all = std::move(all)](CallContext& ctx, int argc, int) -> HostHandle {
      HostHandle made;
      auto sink = [&](auto&&... r) {
        if constexpr (sizeof...(r) == 1) made = detail::ToHandle<C>(std::forward<decltype(r)>(r)...);
      };
      if constexpr (sizeof...(Forms) == 1) {
        detail::Exec<std::tuple_element_t<0, decltype(all)>>::Unchecked(std::get<0>(all), ctx, static_cast<C*>(nullptr), sink);
        return made;
      } else {
        const bool called = std::apply(
            [&](const auto&... form) {
              return ((detail::Exec<std::decay_t<decltype(form)>>::kArity == argc &&
                       detail::Exec<std::decay_t<decltype(form)>>::Checked(form, ctx, static_cast<C*>(nullptr), sink)) ||
                      ...);
            },
            all);
        if (!called) ctx.Throw("invalid arguments to " + TypeOf<C>()->DisplayName() + " constructor");
        return made;
      }
    };
    return *this;
  }

  // An instance method; its forms are member function pointers or callables taking the
  // receiver first.
  template <class... Forms>
  ClassBuilder& Method(const std::string& name, Forms... forms) {
    (Note<detail::InstanceForm<C, Forms>>(name), ...);
    table_.methods[{name, false, false}] = detail::Dispatcher<C>(
        name, false, std::tuple<detail::InstanceForm<C, Forms>...>{detail::InstanceForm<C, Forms>{forms}...});
    return *this;
  }

  // A static function; its forms are function pointers or callables.
  template <class... Forms>
  ClassBuilder& Function(const std::string& name, Forms... forms) {
    (Note<detail::StaticForm<Forms>>(name), ...);
    table_.methods[{name, true, false}] = detail::Dispatcher<C>(
        name, true, std::tuple<detail::StaticForm<Forms>...>{detail::StaticForm<Forms>{forms}...});
    return *this;
  }

  // An instance property: a data member pointer (read and write), or a getter (member function
  // pointer or callable taking the receiver) with an optional setter.
  template <class G>
  ClassBuilder& Property(const std::string& name, G getter) {
    if constexpr (std::is_member_object_pointer_v<G>) {
      using T = std::decay_t<decltype(std::declval<C&>().*getter)>;
      return Property(name, [getter](C& self) -> const T& { return self.*getter; },
                      [getter](C& self, T value) { self.*getter = std::move(value); });
    } else {
      Note<detail::InstanceForm<C, G>>(name);
      table_.properties[name] = {false, Accessor<detail::InstanceForm<C, G>>(getter), {}};
      return *this;
    }
  }
  template <class G, class S>
  ClassBuilder& Property(const std::string& name, G getter, S setter) {
    Note<detail::InstanceForm<C, G>>(name);
    Note<detail::InstanceForm<C, S>>(name);
    table_.properties[name] = {false, Accessor<detail::InstanceForm<C, G>>(getter),
                               Accessor<detail::InstanceForm<C, S>>(setter)};
    return *this;
  }

  // An instance property that scripts can only set (reading it gives undefined).
  template <class S>
  ClassBuilder& SetOnlyProperty(const std::string& name, S setter) {
    table_.properties[name] = {false, {}, Accessor<detail::InstanceForm<C, S>>(setter)};
    return *this;
  }

  // A static property: a pointer to a variable (read and write), or a getter with an optional
  // setter (callables without receiver).
  template <class G>
  ClassBuilder& StaticProperty(const std::string& name, G getter) {
    if constexpr (std::is_pointer_v<G> && !std::is_function_v<std::remove_pointer_t<G>>) {
      using T = std::remove_cv_t<std::remove_pointer_t<G>>;
      if constexpr (std::is_const_v<std::remove_pointer_t<G>>) {
        return StaticProperty(name, [getter]() -> const T& { return *getter; });
      } else {
        return StaticProperty(name, [getter]() -> const T& { return *getter; },
                              [getter](T value) { *getter = std::move(value); });
      }
    } else {
      Note<detail::StaticForm<G>>(name);
      table_.properties[name] = {true, Accessor<detail::StaticForm<G>>(getter), {}};
      return *this;
    }
  }
  template <class G, class S>
  ClassBuilder& StaticProperty(const std::string& name, G getter, S setter) {
    Note<detail::StaticForm<G>>(name);
    Note<detail::StaticForm<S>>(name);
    table_.properties[name] = {true, Accessor<detail::StaticForm<G>>(getter),
                               Accessor<detail::StaticForm<S>>(setter)};
    return *this;
  }

  // Escape hatches: a member written by hand against the call context, and lazy members.
  ClassBuilder& RawMethod(const std::string& name, bool isStatic, MemberCallback callback) {
    table_.methods[{name, isStatic, false}] = std::move(callback);
    return *this;
  }
  ClassBuilder& Lazy(LazyMember member) {
    table_.lazyMembers.push_back(std::move(member));
    return *this;
  }

  MemberTable Build() { return std::move(table_); }

 private:
  // Property callbacks convert without checks, like members with one signature.
  template <class Form, class F>
  static MemberCallback Accessor(F fn) {
    constexpr bool isStatic = !std::is_same_v<Form, detail::InstanceForm<C, F>>;
    return detail::Dispatcher<C>(std::string(), isStatic, std::tuple<Form>{Form{std::move(fn)}});
  }

  template <class Form>
  void Note(const std::string& member) {
    std::vector<std::type_index> types;
    detail::Exec<Form>::Uses(types);
    for (const auto& t : types) table_.typeUses.push_back({member, t});
  }

  MemberTable table_;
};

}  // namespace JS
