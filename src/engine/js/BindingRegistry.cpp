#include "engine/js/BindingRegistry.h"

#include "engine/js/ScriptEnvironment.h"

namespace JS {

void BindingRegistry::Add(const TypeInfo* type, TypeLoader loader) {
  entries_.push_back({type, std::move(loader)});
}

void BindingRegistry::Register(ScriptEnvironment& env) const {
  for (const auto& e : entries_) env.RegisterType(e.type, e.loader);
}

BindingRegistry& BindingRegistry::Global() {
  static BindingRegistry registry;
  return registry;
}

}  // namespace JS
