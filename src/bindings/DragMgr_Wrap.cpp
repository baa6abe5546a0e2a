#include "battle/DragMgr.h"
#include "battle/TowerProxy.h"
#include "bindings/EngineTypes.h"
#include "bindings/ListConvert.h"
#include "engine/scene/GameObject.h"

namespace {

struct DragMgr_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    return JS::ClassBuilder<DragMgr>()
        .Constructor(JS::New<DragMgr>())
        .Method("Init", &DragMgr::Init)
        .Method("CancelDrag", &DragMgr::CancelDrag)
        .Property("onDragStart", &DragMgr::onDragStart)
        .Property("onDragEnd", &DragMgr::onDragEnd)
        .Property("onTouchEnemy", &DragMgr::onTouchEnemy)
        .Property("onCheckMonster", &DragMgr::onCheckMonster)
        .Property("getTowerByIndex", &DragMgr::getTowerByIndex)
        .Property("isSelectTechTarget", &DragMgr::isSelectTechTarget)
        .Build();
  }
};

const JS::Registrar<DragMgr, Engine::Behaviour> kDragMgr("DragMgr", &DragMgr_Wrap::GetRegisterInfo);
}  // namespace
