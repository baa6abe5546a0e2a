#include "engine/js/Binding.h"
#include "engine/ui/UIPackage.h"

namespace {

using Engine::UI::UIPackage;

// What scripts get back from registering an interface package.
struct Engine_UI_UIPackage_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    return JS::ClassBuilder<UIPackage>()
        .Property("name", [](UIPackage& p) { return p.name(); })
        .Function("CreateObject", [](std::string package, std::string item) { return UIPackage::CreateObject(package, item); })
        .Function("GetByName", &UIPackage::GetByName)
        .Build();
  }
};

const JS::Registrar<UIPackage> kUIPackage("Engine.UI.UIPackage", &Engine_UI_UIPackage_Wrap::GetRegisterInfo);

}  // namespace
