#include "bindings/ListConvert.h"
#include "engine/js/Binding.h"
#include "assets/Storage.h"

namespace {

struct Storage_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    using S = Storage;
    return JS::ClassBuilder<S>()
        .Constructor(JS::New<S>())
        .Method("InitSearchPath", &S::InitSearchPath)
        .Function("Save", &S::Save)
        .Function("Load", &S::Load)
        .StaticProperty("Ins", [] { return S::Ins(); })
        .Property("mode", &S::mode)
        .Property("versionData", &S::versionData)
        .Property("date", &S::date)
        .Property("language", &S::language)
        .Property("musicOn", &S::musicOn)
        .Property("soundOn", &S::soundOn)
        .Property("SearchPaths", &S::SearchPaths)
        .Build();
  }
};

const JS::Registrar<Storage> kStorage("Storage", &Storage_Wrap::GetRegisterInfo);

}  // namespace
