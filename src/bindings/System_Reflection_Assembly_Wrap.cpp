// The set of bound classes as scripts see it: the registry that hands them to an environment.
#include "engine/js/Binding.h"

namespace {

using JS::BindingRegistry;

struct System_Reflection_Assembly_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    return JS::ClassBuilder<BindingRegistry>()
        .Method("GetType",
                [](BindingRegistry& r, std::string fullName) -> const JS::TypeInfo* {
                  for (const auto& e : r.Entries())
                    if (e.type->fullName == fullName) return e.type;
                  return nullptr;
                })
        .Function("GetExecutingAssembly", [] { return &BindingRegistry::Global(); })
        .Build();
  }
};

const JS::Registrar<BindingRegistry> kAssembly("System.Reflection.Assembly", &System_Reflection_Assembly_Wrap::GetRegisterInfo);

}  // namespace
