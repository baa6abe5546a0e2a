#include "bindings/ListConvert.h"
#include "core/VornSettings.h"
#include "engine/js/Binding.h"

namespace {

struct VornSettings_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    using S = VornSettings;
    JS::ClassBuilder<S> builder;
    builder.Constructor(JS::New<S>())
        .StaticProperty("Ins", [] { return S::Ins(); }, [](std::shared_ptr<S> settings) { S::Ins(std::move(settings)); })
        .Property("DisplayVersion", &S::DisplayVersion)
        .Property("StoragePath", &S::StoragePath);
    ForEachField(S::Fields(), [&](const auto& field) { builder.Property(field.key, field.member); });
    return builder.Build();
  }
};

const JS::Registrar<VornSettings> kVornSettings("VornSettings", &VornSettings_Wrap::GetRegisterInfo);

}  // namespace
