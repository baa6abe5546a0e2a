// The script surfaces of the battle field: towers, monsters, hex cells, the drag input, death
// effects and bone rigs, with the callback shapes their events and callbacks need.
#include <gtest/gtest.h>

#include "ScriptEval.h"

#include "battle/BattleFixture.h"
#include "battle/BoneFlyAnimation.h"
#include "battle/DragMgr.h"
#include "battle/MapHexColorChang.h"
#include "battle/MonsterDie.h"
#include "battle/MonsterProxy.h"
#include "battle/TowerProxy.h"
#include "engine/animation/Animator.h"
#include "engine/js/Binding.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

using Engine::GameObject;

namespace {

// Joins a battle scene with a script environment, so that a test can build an object in C++, drive
// it from a script and then look at it from both sides.
class BattleBindings : public BattleFixture, public ScriptEval {
 protected:
  // The script environment goes first, while the scene its callbacks refer to still stands. A test
  // that never evaluated a script has no environment, hence the check.
  void TearDown() override {
    if (env) env->Dispose();
    env.reset();
    BattleFixture::TearDown();
  }
  // Runs `body` with `u` bound to the object; the body's value as text, or "error: " + message.
  template <class T>
  std::string With(T* object, const std::string& body) {
    // A script function can become a typed host callback once its shape is declared. The first
    // shape is the one With itself calls; the others serve the tower's events and the drag input's
    // callbacks. Every call of With declares them again, so repeating a declaration has to be
    // harmless.
    Env().DeclareShape<std::string(T*)>();
    Env().DeclareShape<void(std::string, float)>();
    Env().DeclareShape<void(int)>();
    Env().DeclareShape<bool(int)>();
    Env().DeclareShape<TowerProxy*(int)>();
    Env().DeclareShape<void(Engine::Ray)>();
    // The body becomes a function of its own, so it needs a return to give a value, and its var
    // names are gone afterwards. Anything a later call needs has to go on globalThis.
    auto run = Eval<JS::Callback<std::string(T*)>>(
        "(u) => { try { return String((() => { " + body + " })()); } catch (e) { return 'error: ' + e.message; } }");
    return run(object);
  }
};

}  // namespace

TEST_F(BattleBindings, TheTowersSurfaceWithItsEventsAndItsCheckedBornCall) {
  GameObject* go = Spawn("Tower");
  Step();
  auto* tower = go->GetComponent<TowerProxy>();
  // The handlers go on globalThis because the next call uses them again. The second skill event
  // comes after the handler was removed, so fire8 is missing, and the second CallOnRemove finds no
  // handler left, so "gone" appears once.
  EXPECT_EQ(With(tower, "var seen = []; globalThis.seen = seen; globalThis.onEvent = (n, id) => seen.push(n + id);"
                        "globalThis.gone = () => seen.push('gone');"
                        "u.add_ScriptEvent(onEvent); u.add_OnRemove(gone);"
                        "u.SetSkillAction(5, 'fire', 7); u.remove_ScriptEvent(onEvent); u.SetSkillAction(5, 'fire', 8);"
                        "u.CallOnRemove(); u.CallOnRemove(); return seen.join();"),
            "fire7,gone");
  // The handler is added and taken off again before Remove, so the list keeps its two entries.
  EXPECT_EQ(With(tower, "u.add_OnRemove(gone); u.remove_OnRemove(gone); u.Remove(); return seen.length;"), "2");
  // The star offset is a whole number on the host side, so 30.8 is cut to 30 and not rounded to
  // 31.
  EXPECT_EQ(With(tower, "u.fixStarOffset = 30.8; u.Star = 2; u.autoRotate = true; u.rotSpeed = 4;"
                        "return [u.fixStarOffset, u.Star, u.autoRotate, u.rotSpeed, u.canRotate, u.Selected,"
                        " u.syncTowerAngle, u.Head.name, u.color.w.toFixed(3)].join();"),
            "30,2,true,4,true,false,false,head,0.815");
  EXPECT_EQ(With(tower, "u.TiggerBorn(true); u.TiggerBorn(false, false); return 'ok';"), "ok");
  // TiggerBorn takes one or two booleans. No argument, a number in place of a boolean and a third
  // argument must each be refused, not converted.
  EXPECT_EQ(With(tower, "u.TiggerBorn();"), "error: invalid arguments to TiggerBorn");
  EXPECT_EQ(With(tower, "u.TiggerBorn(1);"), "error: invalid arguments to TiggerBorn");
  EXPECT_EQ(With(tower, "u.TiggerBorn(true, true, true);"), "error: invalid arguments to TiggerBorn");
  EXPECT_EQ(With(tower, "var aim = new host.Engine.GameObject('aim').transform; u.Target = aim;"
                        "return [u.Target === aim, u.DoAttack('Aim', 0, 0.5, aim, 'fire', 3, false)].join();"),
            "true,2") << "an event-mode attack fills the interval: 1 s over 0.5 s";
  EXPECT_EQ(With(tower, "var c = u.Clone(); return [c !== u, c.gameObject.name.startsWith('Tower')].join();"),
            "true,true");
  EXPECT_EQ(With(tower, "u.TurnTo(90); u.PlayTimeLine('Aim'); u.StopTimeLine(); return u.Head.eulerAngles.y > 0;"),
            "true");
}

TEST_F(BattleBindings, TheMonstersSurfaceChecksOnlyPlay) {
  GameObject* go = GameObject::Create("monster");
  go->AddComponent<Engine::BoxCollider>()->set_size({1, 2, 1});
  auto* monster = go->AddComponent<MonsterProxy>();
  EXPECT_EQ(With(monster, "return [u.Size.y, u.boxCollider !== null].join();"), "2,true");
  // The ray comes in as a host value, which With cannot pass, so this call declares a shape of its
  // own.
  Env().DeclareShape<bool(MonsterProxy*, Engine::Ray)>();
  auto hits = Eval<JS::Callback<bool(MonsterProxy*, Engine::Ray)>>("(u, ray) => u.CheckHit(ray)");
  EXPECT_TRUE(hits(monster, Engine::Ray({0, 0, -5}, Engine::Vector3::forward)));
  // The box is in line with both rays, about 4.5 units from the first origin and 149.5 from the
  // second, so the hit test has a limited reach somewhere between the two.
  EXPECT_FALSE(hits(monster, Engine::Ray({0, 0, -150}, Engine::Vector3::forward)));
  // These are the accepted forms: the animation number, then optionally a loop flag, a point and a
  // distance, in that order.
  EXPECT_EQ(With(monster, "u.Play(1); u.Play(2, true); u.Play(4, false, new host.Engine.Vector3(1, 0, 0));"
                          "u.Play(4, false, new host.Engine.Vector3(1, 0, 0), 2); return 'ok';"),
            "ok");
  // One refusal for each way to miss: no argument, a string for the number, a number for the flag,
  // a number for the point, and one argument too many.
  for (const char* call : {"u.Play()", "u.Play('Die')", "u.Play(1, 2)", "u.Play(1, true, 3)",
                           "u.Play(1, true, new host.Engine.Vector3(), 1, 5)"})
    EXPECT_EQ(With(monster, std::string(call) + ";"), "error: invalid arguments to Play") << call;
  // Reading Pause gives undefined, which join turns into empty text, so the result ends after the
  // comma.
  EXPECT_EQ(With(monster, "var done = 0; u.onFinish = () => done++; u.Pause = true;"
                          "u.ChangeColor(new host.Engine.Color32(255, 0, 0, 255)); u.SyncPlane(new host.Engine.Vector3(0, 1, 0));"
                          "u.Virtualization(1); u.Stop(); return [typeof u.onFinish, u.Pause].join();"),
            "function,") << "Pause can only be set";
  EXPECT_TRUE(monster->onFinish);
}

TEST_F(BattleBindings, CellsAndTheDragInputTakeScriptCallbacks) {
  GameObject* cellObject = GameObject::Create("cell");
  auto* cell = cellObject->AddComponent<MapHexColorChang>();
  // The index 7.6 is cut to 7. The merge marker and the renderer were never set, and join writes
  // missing values as empty text, hence the two commas at the end.
  EXPECT_EQ(With(cell, "u.Index = 7.6; u.hexSelf = 'SelfMark'; u.TowerNode = u.transform; u.State = 2;"
                       "u.Selected = true; u.TweenColor(new host.Engine.Color(1, 0, 0, 1), 0.5);"
                       "return [u.Index, u.State, u.Selected, u.hexSelf, u.hexMerge, u.Renderer].join();"),
            "7,2,true,SelfMark,,");
  EXPECT_NE(cell->SelfMarker(), nullptr);

  auto* drag = GameObject::Create("input")->AddComponent<DragMgr>();
  auto* eye = GameObject::Create("eye")->AddComponent<Engine::Camera>();
  EXPECT_EQ(With(drag, "u.onDragStart = (i) => i > 3; u.onDragEnd = (i) => {}; u.onTouchEnemy = (i) => {};"
                       "u.onCheckMonster = (ray) => {}; u.getTowerByIndex = (i) => null; u.isSelectTechTarget = true;"
                       "u.CancelDrag(); return [typeof u.onDragStart, u.isSelectTechTarget].join();"),
            "function,true");
  // Init takes an array that mixes component types, here a cell and the drag input itself, so it
  // gets a call with all three objects as arguments.
  Env().DeclareShape<void(DragMgr*, Engine::Camera*, MapHexColorChang*)>();
  Eval<JS::Callback<void(DragMgr*, Engine::Camera*, MapHexColorChang*)>>("(u, eye, cell) => u.Init(eye, [cell, u])")(
      drag, eye, cell);
  // The host now calls the script functions directly: 4 > 3 gives true, 3 > 3 gives false, and a
  // script null comes back as a null pointer.
  EXPECT_TRUE(drag->onDragStart(4));
  EXPECT_FALSE(drag->onDragStart(3));
  EXPECT_EQ(drag->getTowerByIndex(1), nullptr);
}

TEST_F(BattleBindings, DeathEffectsAndBoneRigs) {
  auto* die = Spawn("Corpse")->GetComponent<MonsterDie>();
  EXPECT_EQ(With(die, "u.Speed = 2; u.RemoveTime = 5; u.Play(new host.Engine.GameObject('m').transform,"
                      " new host.Engine.Vector3(0, 0, 1), 0); u.AddSpeed(); return [u.Speed, u.RemoveTime].join();"),
            "2,5");
  // AddSpeed raises a play speed of its own to 1.3 and leaves the Speed property at the 2 that the
  // script set.
  EXPECT_FLOAT_EQ(die->playSpeed(), 1.3f);

  GameObject* rig = GameObject::Create("rig");
  auto* fly = rig->AddComponent<BoneFlyAnimation>();
  EXPECT_EQ(With(fly, "var n = 0; u.FlyToTarget(new host.Engine.Vector3(0, 1, 0), 0.5, () => n++); return n;"), "0")
      << "no bone root: nothing, and no report";
}
