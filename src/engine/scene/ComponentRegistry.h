#pragma once
// Component types that scene descriptions and object templates can name. A host component
// registers once, usually from a static initialiser in its own .cpp:
//
//   static const bool registered = [] {
//     Engine::ComponentRegistry::Register<Spinner>("Spinner")
//         .Field("speed", &Spinner::speed)                      // read with nlohmann::json::get
//         .Field("axis", [](Spinner& s, const nlohmann::json& v) { s.SetAxis(v.get<Engine::Vector3>()); });
//     return true;
//   }();
//
// Maths types read from JSON as described in engine/math/MathJson.h. Registering a name again
// replaces the earlier entry.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/MathJson.h"
#include "engine/scene/Component.h"

namespace Engine {

class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;
  using FieldSetter = std::function<void(Component&, const nlohmann::json&)>;

  struct TypeInfo {
    std::string name;
    Factory create;
    std::map<std::string, FieldSetter, std::less<>> fields;
  };

  template <class T>
  class Builder {
   public:
    explicit Builder(TypeInfo& info) : info_(&info) {}
    template <class V>
    Builder& Field(const std::string& name, V T::*member) {
      info_->fields[name] = [member](Component& c, const nlohmann::json& value) {
        static_cast<T&>(c).*member = value.get<V>();
      };
      return *this;
    }
    Builder& Field(const std::string& name, std::function<void(T&, const nlohmann::json&)> setter) {
      info_->fields[name] = [setter = std::move(setter)](Component& c, const nlohmann::json& value) {
        setter(static_cast<T&>(c), value);
      };
      return *this;
    }

   private:
    TypeInfo* info_;
  };

  template <class T>
  static Builder<T> Register(const std::string& typeName) {
    static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
    return Builder<T>(Add(typeName, [] { return std::unique_ptr<Component>(std::make_unique<T>()); }));
  }

  static const TypeInfo* Find(std::string_view typeName);
  // A new, unattached component of the named type; nullptr for an unknown name.
  static std::unique_ptr<Component> Create(std::string_view typeName);
  static std::vector<std::string> TypeNames();

 private:
  static TypeInfo& Add(const std::string& typeName, Factory factory);
};

}  // namespace Engine
