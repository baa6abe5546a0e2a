#pragma once
// Lists as scripts see them: a list result is a host object with the list's members (`Count`,
// `get_Item`, `set_Item`, `Add`, `Insert`, `Remove`, `RemoveAt`, `Clear`, `Contains`,
// `IndexOf`). A member that gives a copy gives a list of its own; a member that gives the
// host's live list (HostList::Live) gives a view of it, so changes made through the view are
// the host's changes. A list parameter takes such a host object (its items) or a script array.
#include <algorithm>
#include <concepts>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/js/ClassBuilder.h"
#include "engine/js/Convert.h"
#include "engine/js/UsedTypes.h"

namespace JS {

template <class T>
class HostList {
 public:
  HostList() : items_(std::make_shared<std::vector<T>>()) {}
  explicit HostList(std::vector<T> copy) : items_(std::make_shared<std::vector<T>>(std::move(copy))) {}
  // A view of a list the host keeps: both sides see the same items.
  static std::shared_ptr<HostList> Live(std::shared_ptr<std::vector<T>> items) {
    auto list = std::make_shared<HostList>();
    list->items_ = std::move(items);
    return list;
  }

  std::vector<T>& Items() { return *items_; }
  const std::shared_ptr<std::vector<T>>& Shared() const { return items_; }

  int Count() const { return static_cast<int>(items_->size()); }
  const T& get_Item(int index) const { return items_->at(Checked(index)); }
  void set_Item(int index, T value) { items_->at(Checked(index)) = std::move(value); }
  void Add(T value) { items_->push_back(std::move(value)); }
  void Insert(int index, T value) {
    if (index < 0 || index > Count()) throw std::out_of_range(kOutOfRange);
    items_->insert(items_->begin() + index, std::move(value));
  }
  void RemoveAt(int index) { items_->erase(items_->begin() + Checked(index)); }
  void Clear() { items_->clear(); }
  int IndexOf(const T& value) const
    requires std::equality_comparable<T>
  {
    auto it = std::find(items_->begin(), items_->end(), value);
    return it == items_->end() ? -1 : static_cast<int>(it - items_->begin());
  }
  bool Contains(const T& value) const
    requires std::equality_comparable<T>
  {
    return IndexOf(value) >= 0;
  }
  bool Remove(const T& value)
    requires std::equality_comparable<T>
  {
    const int at = IndexOf(value);
    if (at < 0) return false;
    RemoveAt(at);
    return true;
  }

  static MemberTable GetRegisterInfo() {
    using L = HostList;
    ClassBuilder<L> b;
    b.Constructor(New<L>())
        .Property("Count", &L::Count)
        .Method("get_Item", [](L& l, int i) { return l.get_Item(i); })
        .Method("set_Item", [](L& l, int i, T v) { l.set_Item(i, std::move(v)); })
        .Method("Add", [](L& l, T v) { l.Add(std::move(v)); })
        .Method("Insert", [](L& l, int i, T v) { l.Insert(i, std::move(v)); })
        .Method("RemoveAt", &L::RemoveAt)
        .Method("Clear", &L::Clear);
    if constexpr (std::equality_comparable<T>) {
      b.Method("IndexOf", [](L& l, T v) { return l.IndexOf(v); })
          .Method("Contains", [](L& l, T v) { return l.Contains(v); })
          .Method("Remove", [](L& l, T v) { return l.Remove(v); });
    }
    return b.Build();
  }

 private:
  static constexpr const char* kOutOfRange =
      "Index was out of range. Must be non-negative and less than the size of the collection.";
  std::size_t Checked(int index) const {
    if (index < 0 || index >= Count()) throw std::out_of_range(kOutOfRange);
    return static_cast<std::size_t>(index);
  }

  std::shared_ptr<std::vector<T>> items_;
};

template <class T>
struct IsEngineRef : std::false_type {};
template <class T>
struct IsEngineRef<Engine::Ref<T>> : std::true_type {};

// Lists of anything but bytes (bytes cross as array buffers, see bindings/ListConvert.h) and
// engine references (below).
template <class T>
struct Convert<std::vector<T>, std::enable_if_t<!std::is_same_v<T, std::uint8_t> && !IsEngineRef<T>::value>> {
  static bool TryRead(const Value& v, std::vector<T>& out) {
    out.clear();
    if (v.IsNullOrUndefined()) return true;
    if (const HostHandle* h = v.Handle()) {
      auto* list = h->As<HostList<T>>();
      if (!list) return false;
      out = list->Items();
      return true;
    }
    if (!v.IsObject() || v.IsFunction()) return false;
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
    if (const HostHandle* h = v.Handle()) {
      auto* list = h->As<HostList<T>>();
      return list ? list->Items() : std::vector<T>();
    }
    std::vector<T> out;
    const std::uint32_t n = v.Length();
    out.reserve(n);
    for (std::uint32_t i = 0; i < n; ++i) out.push_back(Convert<T>::Read(v.At(i)));
    return out;
  }
  static void Write(ValueOut& out, const std::vector<T>& v) {
    out.SetHostObject(HostHandle::Shared(std::make_shared<HostList<T>>(v)), false);
  }
};

template <class T>
struct UsedTypes<std::vector<T>> {
  static void Add(std::vector<std::type_index>& out) {
    if constexpr (!std::is_same_v<T, std::uint8_t>) {
      out.emplace_back(typeid(HostList<T>));
      AddUsedTypes<T>(out);
    }
  }
};

// Lists of engine references cross as lists of the objects: one list class per item class,
// whether the host keeps its items as references or as pointers.
template <class T>
struct Convert<std::vector<Engine::Ref<T>>> {
  using Items = std::vector<T*>;
  static bool TryRead(const Value& v, std::vector<Engine::Ref<T>>& out) {
    Items raw;
    if (!Convert<Items>::TryRead(v, raw)) return false;
    out = FromItems(raw);
    return true;
  }
  static std::vector<Engine::Ref<T>> Read(const Value& v) { return FromItems(Convert<Items>::Read(v)); }
  static void Write(ValueOut& out, const std::vector<Engine::Ref<T>>& refs) {
    Items raw;
    raw.reserve(refs.size());
    for (const auto& r : refs) raw.push_back(r.get());
    Convert<Items>::Write(out, raw);
  }

 private:
  static std::vector<Engine::Ref<T>> FromItems(const Items& raw) {
    std::vector<Engine::Ref<T>> refs;
    refs.reserve(raw.size());
    for (T* p : raw) refs.emplace_back(p);
    return refs;
  }
};

template <class T>
struct UsedTypes<std::vector<Engine::Ref<T>>> : UsedTypes<std::vector<T*>> {};

}  // namespace JS
