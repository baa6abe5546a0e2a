#include "bindings/EngineTypes.h"
#include "engine/ui/UILoader.h"

struct Engine_UI_UILoader_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    using Engine::UI::UILoader;
    return JS::ClassBuilder<UILoader>()
        .Property("url", [](UILoader& l) { return l.url(); }, [](UILoader& l, std::string url) { l.SetURL(std::move(url)); })
        .Property("image", [](UILoader& l) { return l.image(); })
        .Property("texture", &UILoader::texture)
        .Build();
  }
};

static const JS::Registrar<Engine::UI::UILoader, Engine::UI::UIObject> registrar(
    "Engine.UI.UILoader", &Engine_UI_UILoader_Wrap::GetRegisterInfo);
