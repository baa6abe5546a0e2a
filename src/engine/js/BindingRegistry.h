#pragma once
// The list of bound types an environment is given when it is created. Registration records a
// loader only; a type's member table is built the first time a script uses the type.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/js/MemberTable.h"
#include "engine/js/TypeInfo.h"

namespace JS {

class ScriptEnvironment;

class BindingRegistry {
 public:
  struct Entry {
    const TypeInfo* type;
    TypeLoader loader;
  };

  void Add(const TypeInfo* type, TypeLoader loader);
  // Hands every type with its loader to the environment; builds no member table.
  void Register(ScriptEnvironment& env) const;
  const std::vector<Entry>& Entries() const { return entries_; }

  // The registry that bindings add themselves to from their own source files.
  static BindingRegistry& Global();

 private:
  std::vector<Entry> entries_;
};

// A static object in a binding's source file: names the class for scripts, records its base
// class and adds its loader to a registry (the global one unless told otherwise).
template <class T, class Base = void>
struct Registrar {
  Registrar(std::string fullName, TypeLoader loader, BindingRegistry& registry = BindingRegistry::Global()) {
    registry.Add(DescribeType<T, Base>(std::move(fullName)), std::move(loader));
  }
};

}  // namespace JS
