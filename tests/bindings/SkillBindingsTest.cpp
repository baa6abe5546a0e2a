// The script surfaces of the skill side: skill assets, the bullet registry, the firing
// component, the effect manager and the particle tier.
#include <gtest/gtest.h>

#include "ScriptEval.h"
#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/js/Callback.h"
#include "engine/scene/GameObject.h"
#include "skill/Attachable.h"
#include "skill/BulletAsset.h"
#include "skill/ParticleLevel.h"
#include "skill/SkillFixture.h"

namespace {

// Puts a script environment on top of the skill fixture's world, so a test can set up units
// natively and then work on them from a script.
class SkillBindings : public SkillFixture, public ScriptEval {
 protected:
  void TearDown() override {
    // The environment is disposed of before the fixture takes down the objects its scripts have
    // touched; the check covers a test that ends without one.
    if (env) env->Dispose();
    env.reset();
    // The tier is a static that one of the tests writes to, so it is put back for whatever test
    // runs next.
    ParticleLevel::deviceLevel = DeviceLevel::High;
    SkillFixture::TearDown();
  }
  // Runs `body` with the unit bound to `u`; the body's value as text.
  std::string WithUnit(Attachable* unit, const std::string& body) {
    // The inner arrow function lets a body use return, and String makes text of any result: the
    // number 2 arrives as "2" and null as "null". A thrown error comes back with the prefix
    // "error: ", which keeps it apart from a normal result.
    Env().DeclareShape<std::string(Attachable*)>();
    auto run = Eval<JS::Callback<std::string(Attachable*)>>(
        "(u) => { try { return String((() => { " + body + " })()); } catch (e) { return 'error: ' + e.message; } }");
    return run(unit);
  }
};

TEST_F(SkillBindings, SkillAssetsAreMadeReadAndWrittenFromScripts) {
  // join writes null and undefined as empty text, so the two blanks are Bullet and the lower-case
  // layer, while the capitalised Layer reads 0.
  EXPECT_EQ(Eval<std::string>("var a = new host.Vorn.Skill.BulletAsset(1, 2);"
                              "[a.bulletType, a.speed, a.effectTime.toFixed(2), a.oneByOne, a.autoRemove, a.Layer,"
                              " a.Bullet, a.layer, a.offset.y].join()"),
            "0,100000,0.20,false,true,0,,,0");
  // The variable a is still there from the previous Eval. The fraction of count is cut off, 3.9
  // becoming 3, while speedMin keeps its 12.5. Writing 1 to hitLayer reads back as 8 through
  // HitLayer, so the two names do not give the same number.
  EXPECT_EQ(Eval<std::string>("a.bulletType = 5; a.count = 3.9; a.hitLayer = 1; a.speedMin = 12.5;"
                              "a.offset = new host.Engine.Vector3(0, 2, 0);"
                              "[a.bulletType, a.count, a.HitLayer, a.speedMin, a.offset.y].join()"),
            "5,3,8,12.5,2");
  // Preload hands back, in the script's box, what was pooled before it returned.
  EXPECT_EQ(Eval<std::string>("a.emptyEffect = new host.Engine.GameObject('Puff'); var box = {value: []};"
                              "a.Preload(box); box.value.Count + ':' + box.value.get_Item(0).name"),
            "1:Puff");
}

TEST_F(SkillBindings, TheFiringComponentsSurface) {
  auto* unit = Engine::GameObject::Create("unit")->AddComponent<Attachable>();
  unit->bullets.emplace_back(unit->transform());
  Engine::GameObject::Create("enemy")->transform()->set_position({1, 2, 3});
  // The id 3.7 is cut to 3, so the second AddTarget carries an id already in the list. It adds
  // nothing and replaces nothing: the count stays 1 and the target is still the enemy, whose z of
  // 3 shows up in srcPos.
  EXPECT_EQ(WithUnit(unit, "var e = host.Engine.GameObject.Find('enemy').transform;"
                           "u.ClearTargets(); u.AddTarget(3.7, e); u.AddTarget(3, u.transform);"
                           "var list = u.GetMultipleTarget();"
                           "var first = list.get_Item(0);"
                           "return [list.Count, first.id, first.srcPos.z, first.target === e].join();"),
            "1,3,3,true");
  // BulletIndex is read twice to show that reading it does not move it on. Speed is cut from 7.9
  // to 7, which the native getter confirms below.
  EXPECT_EQ(WithUnit(unit, "u.TargetPos = new host.Engine.Vector3(0, 0, 5); u.Speed = 7.9; u.Self = true;"
                           "return [u.TargetPos.z, u.Speed, u.Self, u.canRotate, u.BulletIndex, u.BulletIndex,"
                           " u.GetMuzzle().Count, u.GetLvUpMuzzle().Count, u.Root === u.gameObject,"
                           " u.CanPlaySound, u.TargetHasShield, u.HasParameter('x')].join();"),
            "5,7,true,false,0,0,1,1,true,false,false,false");
  EXPECT_EQ(unit->Speed(), 7);
  // DoAttack takes four to seven arguments of their kinds.
  EXPECT_EQ(WithUnit(unit, "return u.DoAttack('Steady', 0, 0.5, null);"), "2");
  // The closing true is what TargetHasShield reports afterwards; it read false before this call.
  EXPECT_EQ(WithUnit(unit, "return u.DoAttack('Attack', 0, 0.5, u.transform, 'fire', 9, true) + ',' + u.TargetHasShield;"),
            "2,true");
  // Three arguments are one too few, and in the next call text stands where a number belongs; both
  // are refused with the same message.
  EXPECT_EQ(WithUnit(unit, "return u.DoAttack('Steady', 0, 0.5);"), "error: invalid arguments to DoAttack");
  EXPECT_EQ(WithUnit(unit, "return u.DoAttack('Steady', 0, 'soon', null);"), "error: invalid arguments to DoAttack");
  const std::string missing = WithUnit(unit, "return u.DoAttack('Nope', 0, 1, null);");
  // rfind with position 0 tests for a prefix, so the stack text that follows is left open and
  // printed if the check fails.
  EXPECT_EQ(missing.rfind("error: c# exception:找不到Timeline Nope,stack:", 0), 0u) << missing;
  // An unknown bullet name gives null, unlike an unknown attack name, which throws.
  EXPECT_EQ(WithUnit(unit, "return u.AddBulletByName('Missing', null, 0);"), "null");
  EXPECT_EQ(WithUnit(unit, "u.SetSkillAction(5, 'fire', 1); return 'ok';"), "ok");
}

TEST_F(SkillBindings, ScriptsFindAUnitsFiringComponentAndReadItsAnimator) {
  auto* go = Engine::GameObject::Create("tower");
  // The controller declares the one parameter the script sets; it is also the 1 that
  // parameterCount returns.
  go->AddComponent<Engine::Animator>()->set_runtimeAnimatorController(Engine::AnimatorController::FromJson(
      nlohmann::json::parse(R"({"parameters": [{"name": "fired", "type": "Bool"}], "states": [{"name": "Idle"}]})")));
  auto* unit = go->AddComponent<Attachable>();
  // The two blanks are lookups that found nothing: a class this object has no component of, and a
  // name that is no class at all.
  EXPECT_EQ(WithUnit(unit, "var go = host.Engine.GameObject.Find('tower');"
                           "var a = u.animator; a.SetBool('fired', true); a.speed = 1.5;"
                           "return [go.GetComponent('Attachable') === u, go.GetComponent('Engine.Behaviour') !== null,"
                           " go.GetComponent('ParticleLevel'), go.GetComponent('Nothing'), a.GetBool('fired'), a.speed,"
                           " a.parameterCount].join();"),
            "true,true,,,true,1.5,1");
}

TEST_F(SkillBindings, TheManagersAndTheParticleTier) {
  // A script may construct its own BulletMgr, but that does not make it the shared instance.
  EXPECT_EQ(Eval<std::string>("[host.BulletMgr.Ins === host.BulletMgr.Ins, new host.BulletMgr() === host.BulletMgr.Ins,"
                              " host.EffectMgr.Ins === host.EffectMgr.Ins].join()"),
            "true,false,true");
  EXPECT_EQ(ErrorOf("host.EffectMgr.Ins.Play('Spark')"), "Error: invalid arguments to Play");
  // Four arguments are an accepted count, as the last Play call below shows, so this one fails on
  // their kinds: numbers stand where a vector and a quaternion belong.
  EXPECT_EQ(ErrorOf("host.EffectMgr.Ins.Play('Spark', 1, 2, 3)"), "Error: invalid arguments to Play");
  // The sixth argument becomes the effect's layer, 5. The first Remove succeeds and the second
  // returns false because the effect is already gone; an unknown effect name gives null instead of
  // an error.
  EXPECT_EQ(Eval<std::string>("var m = host.EffectMgr.Ins, v = new host.Engine.Vector3(0, 0, 0), q = host.Engine.Quaternion.identity;"
                              "var fx = m.Play('Spark', v, q, 4, 2, 5);"
                              "[fx.layer, m.Remove(fx), m.Remove(fx), m.Play('Nothing', v, q, 0) === null].join()"),
            "5,true,false,true");
  EXPECT_EQ(Eval<int>("host.ParticleLevel.deviceLevel"), 2);
  // Scripts see the tier as a plain number, and an assignment's value is the number assigned, so
  // Eval<int> can return it. Here 0 is Low on the native side.
  Eval<int>("host.ParticleLevel.deviceLevel = 0");
  EXPECT_EQ(ParticleLevel::deviceLevel, DeviceLevel::Low);
  EXPECT_EQ(Eval<std::string>("host.BulletMgr.Ins.Remove(null); host.BulletMgr.Ins.Destroy(); 'ok'"), "ok");
}

TEST_F(SkillBindings, BeamLinesAndTheirRegistryFromScripts) {
  Pooled("e1000000000000000000000000000009");  // a line template with impact and muzzle markers
  Engine::GameObject::Create("from");
  Engine::GameObject::Create("to")->transform()->set_position({0, 0, 8});
  // The ends lie 8 apart along z and FixY lifts the far one by 1, so the length is the root of 64
  // + 1, or 8.062. Adding the same pair with its ends swapped returns the existing line, and
  // ResetSrcToTarget finds that line and hands it back through the box. The id 12.9 is cut to 12.
  EXPECT_EQ(Eval<std::string>(
                "var T = host.Vorn.Skill.TargetWithID, G = host.Engine.GameObject, m = host.BeamMgr.Ins;"
                "var a = new T(), b = new T(); a.id = 12.9; a.target = G.Find('from').transform;"
                "b.id = 40; b.target = G.Find('to').transform; b.FixY = 1;"
                "var ray = host.LoadMgr.Ins.LoadGameObject('Ray');"
                "var line = m.Add(a, b, ray, 0, 2);"
                "var again = m.Add(b, a, ray, 0, 2);"
                "var box = {value: null}; var found = m.ResetSrcToTarget(a, b, 1, 0.5, box);"
                "[line.srcID, line.targetID, line.fixY, line.beamLength.toFixed(3), line.TargetPos.z.toFixed(3), again === line,"
                " found, box.value === line, line.Target === b.target, line.rayImpact !== null].join()"),
            "12,40,1,8.062,8.000,true,true,true,true,true");
  // With the lift gone and the far end at z 4, the length is exactly 4, measured from the source
  // at the origin.
  EXPECT_EQ(Eval<std::string>("line.fixY = 0; line.SetTarget(new host.Engine.Vector3(0, 0, 4)); line.UVTime = 2;"
                              "line.AnimateUV = false; line.srcID = 3.7;"
                              "[line.beamLength, line.UVTime, line.AnimateUV, line.srcID, line.MaxBeamLength].join()"),
            "4,2,false,3,100");
  // The id goes back to 12, the one a carries, so the failed lookup comes from OnRemove and not
  // from a differing id. The calls after it only have to pass without throwing when there is
  // nothing to remove or update.
  EXPECT_EQ(Eval<std::string>("line.srcID = 12; line.OnRemove(); var kept = m.ResetSrcToTarget(a, b, 1, 0.5, box);"
                              "m.Remove(1, 2); m.RemoveByGameObject(null); m.Update();"
                              "[kept, new host.BeamMgr() === m, new host.FxBeam() !== null].join()"),
            "false,false,true");
}

}  // namespace
