/*
 * Gives scripts the GameManager: its per-frame handlers, delayed calls, quit listeners and
 * settings. Script callbacks are wrapped before they reach the host, by ScriptHandler where the
 * handler must be found again for removal and by ScriptAction where it need not be. Ins can be
 * both read and replaced from scripts.
 */
#include "bindings/EngineTypes.h"
#include "core/GameManager.h"
#include "engine/scene/GameObject.h"

namespace {

// The same script function gives the same callback target while either lives, so a handler
// made from it again is equal to the subscribed one and RemoveUpdate finds it.
OnUpdateHandler ScriptHandler(const JS::Callback<void(float)>& action) {
  if (!action) return {};
  // The tag must be static: its address is half of the handler's key, and a plain local could have
  // another address on the next call, so RemoveUpdate would miss the handler.
  static const char scriptTag = 0;
  return OnUpdateHandler([action](float dt) { action(dt); }, {action.Identity(), &scriptTag});
}

std::function<void()> ScriptAction(const JS::Action& action) {
  // Wrapping an empty action in the lambda would give a std::function that tests as set, so none
  // is passed on as empty.
  if (!action) return {};
  return [action] { action(); };
}

}  // namespace

// This struct is outside the unnamed namespace, so its name must stay unique in the program.
struct GameManager_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    return JS::ClassBuilder<GameManager>()
        .Constructor(JS::New<GameManager>())
        .Method("Version", &GameManager::Version)
        .Function("InitRes", &GameManager::InitRes)
        .Method("SetListenerPosition", &GameManager::SetListenerPosition)
        .Method("AddUpdate", [](GameManager& g, JS::Callback<void(float)> action) { g.AddUpdate(ScriptHandler(action)); })
        .Method("RemoveUpdate", [](GameManager& g, JS::Callback<void(float)> action) { g.RemoveUpdate(ScriptHandler(action)); })
        .Method("Wait", [](GameManager& g, float dt, JS::Action cb) { g.Wait(dt, ScriptAction(cb)); })
        .Method("StartRecord", &GameManager::StartRecord)
        .Method("AddAppQuitListener", [](GameManager& g, JS::Action cb) { g.AddAppQuitListener(ScriptAction(cb)); })
        .StaticProperty("Ins", [] { return GameManager::Ins.get(); }, [](GameManager* g) { GameManager::Ins = g; })
        .Property("studioListener", &GameManager::studioListener)
        .Property("jsLogic", &GameManager::jsLogic)
        .Property("Reload", &GameManager::Reload)
        .Property("GCCollect", &GameManager::GCCollect)
        .Property("fps", &GameManager::fps)
        .Build();
  }
};

static const JS::Registrar<GameManager, Engine::Behaviour> registrar("GameManager", &GameManager_Wrap::GetRegisterInfo);
