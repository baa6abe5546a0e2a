#pragma once
// What the binding layer knows about a host class: its full script name, its base class and
// how a pointer of the class becomes a pointer of the base.
#include <string>
#include <typeindex>
#include <typeinfo>
#include <type_traits>

namespace JS {

class TypeInfo {
 public:
  explicit TypeInfo(const std::type_info& cpp) : cppType(cpp) {}
  TypeInfo(const TypeInfo&) = delete;
  TypeInfo& operator=(const TypeInfo&) = delete;

  // "Vorn.Skill.BulletAsset", "Engine.Vector3", "GameManager": the name under `host`.
  std::string fullName;
  const TypeInfo* base = nullptr;
  // Converts a pointer to an object of this class into a pointer to its `base` subobject.
  void* (*toBase)(void*) = nullptr;
  std::type_index cppType;
  // Hidden types (the host task, host callbacks) are not reachable by name from scripts.
  bool hidden = false;

  // The readable name used in the constructor error text.
  const std::string& DisplayName() const { return fullName.empty() ? fallbackName_ : fullName; }

  bool IsA(const TypeInfo* other) const {
    for (const TypeInfo* t = this; t; t = t->base)
      if (t == other) return true;
    return false;
  }

  // `p` points to an object of this class; returns it as a pointer of `target`, or nullptr
  // when `target` is neither this class nor one of its bases.
  void* CastTo(void* p, const TypeInfo* target) const {
    const TypeInfo* t = this;
    while (t && t != target) {
      p = t->toBase ? t->toBase(p) : p;
      t = t->base;
    }
    return t ? p : nullptr;
  }

  // The root of the class chain, part of the identity key of host objects.
  const TypeInfo* Root() const {
    const TypeInfo* t = this;
    while (t->base) t = t->base;
    return t;
  }

 private:
  std::string fallbackName_ = cppType.name();
};

// The one TypeInfo of a C++ class (filled in when its binding registers).
template <class T>
TypeInfo* TypeOf() {
  static TypeInfo info(typeid(T));
  return &info;
}

// Looks a registered class up by its C++ type (used to find the dynamic class of a
// polymorphic object); nullptr when it is not registered.
const TypeInfo* FindType(std::type_index cpp);
const TypeInfo* FindType(const std::string& fullName);
void AddKnownType(TypeInfo* info);

// Declares the script name and base of T; called by a binding's registrar.
template <class T, class Base = void>
TypeInfo* DescribeType(std::string fullName) {
  TypeInfo* info = TypeOf<T>();
  info->fullName = std::move(fullName);
  if constexpr (!std::is_void_v<Base>) {
    static_assert(std::is_base_of_v<Base, T>, "Base must be a base class of T");
    info->base = TypeOf<Base>();
    info->toBase = [](void* p) -> void* { return static_cast<Base*>(static_cast<T*>(p)); };
  }
  AddKnownType(info);
  return info;
}

}  // namespace JS
