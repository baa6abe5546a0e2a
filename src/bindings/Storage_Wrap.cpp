#include "bindings/ListConvert.h"
#include "engine/js/Binding.h"
#include "assets/Storage.h"

namespace {

struct Storage_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    using S = Storage;
    JS::ClassBuilder<S> builder;
    builder.Constructor(JS::New<S>())
        .Method("InitSearchPath", &S::InitSearchPath)
        .Function("Save", &S::Save)
        .Function("Load", &S::Load)
        .StaticProperty("Ins", [] { return S::Ins(); });
    ForEachField(S::Fields(), [&](const auto& field) { builder.Property(field.key, field.member); });
    return builder.Build();
  }
};

const JS::Registrar<Storage> kStorage("Storage", &Storage_Wrap::GetRegisterInfo);

}  // namespace
