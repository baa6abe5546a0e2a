// The interface toolkit's objects that host members take and give: interface objects,
// components, images and graphs, their display objects and texture objects, and the root.
#include "bindings/EngineTypes.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/DisplayObject.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIPackage.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITexture.h"

namespace {
using namespace Engine::UI;
using Text = std::string;

struct Engine_UI_UIObject_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    return JS::ClassBuilder<UIObject>()
        .Property("name", [](UIObject& o) { return o.name; }, [](UIObject& o, Text v) { o.name = std::move(v); })
        .Property("visible", &UIObject::visible)
        .Property("x", &UIObject::x)
        .Property("y", &UIObject::y)
        .Property("width", &UIObject::width)
        .Property("height", &UIObject::height)
        .Property("scaleX", &UIObject::scaleX)
        .Property("scaleY", &UIObject::scaleY)
        .Property("touchable", &UIObject::touchable)
        .Property("displayObject", [](UIObject& o) { return o.displayObjectShared(); })
        .Property("onStage", &UIObject::onStage)
        .Property("isDisposed", &UIObject::isDisposed)
        .Method("SetXY", &UIObject::SetXY)
        .Method("SetSize", &UIObject::SetSize)
        .Method("SetScale", &UIObject::SetScale)
        .Method("RemoveFromParent", &UIObject::RemoveFromParent)
        .Method("Dispose", &UIObject::Dispose)
        .Build();
  }
};

struct Engine_UI_UIComponent_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    return JS::ClassBuilder<UIComponent>()
        .Method("AddChild", [](UIComponent& c, std::shared_ptr<UIObject> child) { c.AddChild(child); })
        .Method("GetChild", &UIComponent::GetChild)
        .Property("numChildren", &UIComponent::numChildren)
        .Build();
  }
};

struct Engine_UI_UIRoot_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    return JS::ClassBuilder<UIRoot>().StaticProperty("inst", [] { return &UIRoot::Ins(); }).Build();
  }
};

struct Engine_UI_UIImage_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    return JS::ClassBuilder<UIImage>().Property("image", [](UIImage& i) { return i.imageShared(); }).Build();
  }
};

struct Engine_UI_UIGraph_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    return JS::ClassBuilder<UIGraph>()
        .Method("SetNativeObject", [](UIGraph& g, std::shared_ptr<DisplayObject> d) { g.SetNativeObject(std::move(d)); })
        .Build();
  }
};

struct Engine_UI_DisplayObject_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    return JS::ClassBuilder<DisplayObject>()
        .Property("name", [](DisplayObject& d) { return d.name; }, [](DisplayObject& d, Text v) { d.name = std::move(v); })
        .Property("onStage", &DisplayObject::onStage)
        .Property("isDisposed", &DisplayObject::isDisposed)
        .Property("width", &DisplayObject::width)
        .Property("height", &DisplayObject::height)
        .Property("gameObject", &DisplayObject::gameObject)
        .Method("Dispose", &DisplayObject::Dispose)
        .Build();
  }
};

struct Engine_UI_Image_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    return JS::ClassBuilder<Image>()
        .Constructor(JS::New<Image>())
        .Property("material", &Image::material)
        .Property("shader", &Image::shader)
        .Property("texture", &Image::texture, &Image::set_texture)
        .Build();
  }
};

struct Engine_UI_Container_Wrap {
  static JS::MemberTable GetRegisterInfo() { return JS::ClassBuilder<Container>().Build(); }
};

struct Engine_UI_UITexture_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    return JS::ClassBuilder<UITexture>()
        .Property("width", &UITexture::width)
        .Property("height", &UITexture::height)
        .Property("uvRect", &UITexture::uvRect)
        .Property("isDisposed", &UITexture::isDisposed)
        .Build();
  }
};

const JS::Registrar<UIObject> kUIObject("Engine.UI.UIObject", &Engine_UI_UIObject_Wrap::GetRegisterInfo);
const JS::Registrar<UIComponent, UIObject> kUIComponent("Engine.UI.UIComponent", &Engine_UI_UIComponent_Wrap::GetRegisterInfo);
const JS::Registrar<UIRoot, UIComponent> kUIRoot("Engine.UI.UIRoot", &Engine_UI_UIRoot_Wrap::GetRegisterInfo);
const JS::Registrar<UIImage, UIObject> kUIImage("Engine.UI.UIImage", &Engine_UI_UIImage_Wrap::GetRegisterInfo);
const JS::Registrar<UIGraph, UIObject> kUIGraph("Engine.UI.UIGraph", &Engine_UI_UIGraph_Wrap::GetRegisterInfo);
const JS::Registrar<DisplayObject> kDisplayObject("Engine.UI.DisplayObject", &Engine_UI_DisplayObject_Wrap::GetRegisterInfo);
const JS::Registrar<Image, DisplayObject> kImage("Engine.UI.Image", &Engine_UI_Image_Wrap::GetRegisterInfo);
const JS::Registrar<Container, DisplayObject> kContainer("Engine.UI.Container", &Engine_UI_Container_Wrap::GetRegisterInfo);
const JS::Registrar<UITexture> kUITexture("Engine.UI.UITexture", &Engine_UI_UITexture_Wrap::GetRegisterInfo);
}  // namespace
