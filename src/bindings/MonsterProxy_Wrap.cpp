/*
 * Gives scripts control of a MonsterProxy: hit checks, animation, colour, materials and removal.
 * Most members are bound directly, while lambdas handle the overloads of Play and the removal
 * listeners.
 */
#include "battle/MonsterProxy.h"
#include "bindings/SkillTypes.h"
#include "engine/scene/GameObject.h"

namespace {
using Engine::Vector3;

struct MonsterProxy_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    // Each shorter form of Play passes only what the script gave, leaving the rest to the host. A
    // removal listener is stored together with the callback's Identity, and remove_OnRemove sends
    // only that Identity, so a script must pass the same function to both. Size can only be read
    // and Pause only set.
    return JS::ClassBuilder<MonsterProxy>()
        .Constructor(JS::New<MonsterProxy>())
        .Method("CheckHit", &MonsterProxy::CheckHit)
        .Method("SyncPlane", &MonsterProxy::SyncPlane)
        .Method("Remove", &MonsterProxy::Remove)
        .Method("Play", [](MonsterProxy& m, MonsterAni type) { m.Play(type); },
                [](MonsterProxy& m, MonsterAni type, bool loop) { m.Play(type, loop); },
                [](MonsterProxy& m, MonsterAni type, bool loop, Vector3 point) { m.Play(type, loop, point); },
                [](MonsterProxy& m, MonsterAni type, bool loop, Vector3 point, float r) { m.Play(type, loop, point, r); })
        .Method("ChangeColor", &MonsterProxy::ChangeColor)
        .Method("Virtualization", &MonsterProxy::Virtualization)
        .Method("Stop", &MonsterProxy::Stop)
        .Method("add_OnRemove",
                [](MonsterProxy& m, JS::Action cb) { m.add_OnRemove([cb] { cb(); }, cb.Identity()); })
        .Method("remove_OnRemove", [](MonsterProxy& m, JS::Action cb) { m.remove_OnRemove(cb.Identity()); })
        .Property("Size", [](MonsterProxy& m) { return m.Size(); })
        .SetOnlyProperty("Pause", &MonsterProxy::set_Pause)
        .Property("onFinish", &MonsterProxy::onFinish)
        .Property("boxCollider", &MonsterProxy::boxCollider)
        .Property("srcMat", &MonsterProxy::srcMat)
        .Property("flashMat", &MonsterProxy::flashMat)
        .Build();
  }
};

const JS::Registrar<MonsterProxy, Attachable> kMonsterProxy("MonsterProxy", &MonsterProxy_Wrap::GetRegisterInfo);
}  // namespace
