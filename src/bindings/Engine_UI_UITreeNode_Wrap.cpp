#include "bindings/EngineTypes.h"
#include "engine/ui/UITreeNode.h"

struct Engine_UI_UITreeNode_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    using Engine::UI::UITreeNode;
    return JS::ClassBuilder<UITreeNode>()
        .Constructor(JS::New<UITreeNode>(), JS::New<UITreeNode, bool>())
        .Property("data", &UITreeNode::data)
        .Property("expanded", &UITreeNode::expanded)
        .Property("isFolder", &UITreeNode::isFolder)
        .Property("parent", &UITreeNode::parent)
        .Property("numChildren", &UITreeNode::numChildren)
        .Method("GetChildAt", &UITreeNode::GetChildAt)
        .Method("AddChild", &UITreeNode::AddChild)
        .Method("RemoveChild", &UITreeNode::RemoveChild)
        .Build();
  }
};

static const JS::Registrar<Engine::UI::UITreeNode> registrar("Engine.UI.UITreeNode", &Engine_UI_UITreeNode_Wrap::GetRegisterInfo);
