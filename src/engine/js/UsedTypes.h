#pragma once
// The host classes a parameter or result type brings to scripts: the class of a host object
// pointer, the record of a value type, the element of a list, the arguments and result of a
// callback, the result of a task (lists: HostList.h). Member tables keep them so that a check can find every class
// a script may meet and make sure it is bound too.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/js/Convert.h"

namespace JS {

template <class T, class Enable = void>
struct UsedTypes {
  static void Add(std::vector<std::type_index>& out) {
    if constexpr (std::is_class_v<T> && std::is_base_of_v<ValueTypeConvert<T>, Convert<T>>) out.emplace_back(typeid(T));
  }
};

template <class T>
void AddUsedTypes(std::vector<std::type_index>& out) {
  if constexpr (!std::is_void_v<T>) UsedTypes<std::remove_cv_t<std::remove_reference_t<T>>>::Add(out);
}

template <class T>
struct UsedTypes<T*> {
  static void Add(std::vector<std::type_index>& out) { out.emplace_back(typeid(std::remove_cv_t<T>)); }
};

template <class T>
struct UsedTypes<std::shared_ptr<T>> {
  static void Add(std::vector<std::type_index>& out) {
    if constexpr (!std::is_base_of_v<HostTask, T>) out.emplace_back(typeid(std::remove_cv_t<T>));
    else if constexpr (requires { typename T::ResultType; }) AddUsedTypes<typename T::ResultType>(out);
  }
};

template <class T>
struct UsedTypes<Engine::Ref<T>> : UsedTypes<T*> {};

template <class T>
struct UsedTypes<Engine::Task<T>> {
  static void Add(std::vector<std::type_index>& out) { AddUsedTypes<T>(out); }
};

template <class T>
struct UsedTypes<std::optional<T>> {
  static void Add(std::vector<std::type_index>& out) { AddUsedTypes<T>(out); }
};

template <class T>
struct UsedTypes<ByRef<T>> {
  static void Add(std::vector<std::type_index>& out) { AddUsedTypes<T>(out); }
};

template <class T>
struct UsedTypes<std::map<std::string, T>> {
  static void Add(std::vector<std::type_index>& out) { AddUsedTypes<T>(out); }
};

template <class R, class... A>
struct UsedTypes<Callback<R(A...)>> {
  static void Add(std::vector<std::type_index>& out) {
    AddUsedTypes<R>(out);
    (AddUsedTypes<A>(out), ...);
  }
};

}  // namespace JS
