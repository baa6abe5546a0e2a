/*
 * Builds the interface effects from script text and checks which argument forms they accept and
 * what they answer. Simple cases go through Run, which turns a result or a thrown error into text
 * to compare. Cases that need native objects evaluate a script function into a JS::Callback and
 * call it with C++ pointers, which requires its shape to be declared first. Engine objects and
 * packages are shared by the whole process, so the fixture resets them around each test.
 */
#include "ScriptEval.h"
// The script surfaces of the interface effects, the coin flight, the model view, the video
// component and the card draw.
#include <gtest/gtest.h>

#include "core/JsBehaviour.h"
#include "engine/js/Callback.h"
#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIPackage.h"
#include "engine/ui/UIRoot.h"
#include "render/CoinAnimation.h"
#include "render/DrawCard.h"

namespace {
class InterfaceEffectBindings : public ::testing::Test, public ScriptEval {
 protected:
  void SetUp() override {
    Engine::Reset();
    // Nothing else in this fixture sets env, so this call is also what brings the environment into
    // being. The shape is for functions taking one number, such as the coin callbacks.
    Env().DeclareShape<void(int)>();
  }
  void TearDown() override {
    // Scripts hold references to interface and scene objects, so the environment is dropped before
    // the packages and the engine.
    env.reset();
    Engine::UI::UIPackage::RemoveAllPackages();
    Engine::Reset();
  }
  // Runs the body as a function of its own, so its var names do not leak into the next call. The
  // body must return a string. A thrown error comes back as its message, so bodies that should
  // fail end in return 'no error' to make a missing exception visible.
  std::string Run(const std::string& body) {
    return Eval<std::string>("(function () { try { " + body + " } catch (e) { return e.message; } })()");
  }
};

TEST_F(InterfaceEffectBindings, TheEffectsConstructWithTheirListedArgumentCounts) {
  // The circle takes no arguments, two or three. A null material in the long form still leaves the
  // effect with one.
  EXPECT_EQ(Run("var img = new host.Engine.UI.Image();"
                "var a = new host.FlashCircle(); var b = new host.FlashCircle(img, 0.5);"
                "var c = new host.FlashCircle(img, 0.5, null);"
                "return [a.Speed, b.image === img, b.material !== null, c.material !== null].join();"),
            "1,true,true,true");
  // One argument falls between the accepted counts and is refused like four are.
  EXPECT_EQ(Run("new host.FlashCircle(new host.Engine.UI.Image()); return 'no error';"),
            "invalid arguments to FlashCircle constructor");
  EXPECT_EQ(Run("new host.FlashCircle(1, 2, 3, 4); return 'no error';"), "invalid arguments to FlashCircle constructor");
  // The image effect differs from the circle: one argument is a valid form here, and two are not.
  EXPECT_EQ(Run("var f = new host.FlashImage(new host.Engine.UI.Image()); f.SetFlashArg(1, 2, 3, 4, '#FFFFFF');"
                "f.Run(); f.Stop(); new host.FlashImage(); return String(f.image !== null);"),
            "true");
  EXPECT_EQ(Run("new host.FlashImage(1, 2); return 'no error';"), "invalid arguments to FlashImage constructor");
  // Run hands back a task the script can wait on.
  EXPECT_EQ(Run("var c = new host.FlashCircle(new host.Engine.UI.Image(), 1); return typeof c.Run().then;"), "function");
}

TEST_F(InterfaceEffectBindings, TheVideoAndCardDrawMembersCheckTheirForms) {
  // ToggleVideo takes nothing or a path. Length and position read 0 here.
  EXPECT_EQ(Run("var v = new host.PlayVideoOnWuix(); v.ToggleVideo(); v.ToggleVideo('a.mp4'); v.isIdle = true;"
                "return [v.isIdle, v.GetVideoLength(), v.GetCurrentVideoTime()].join();"),
            "true,0,0");
  EXPECT_EQ(Run("new host.PlayVideoOnWuix().ToggleVideo('a', 'b'); return 'no error';"), "invalid arguments to ToggleVideo");
  EXPECT_EQ(Run("new host.PlayVideoOnWuix().ToggleVideo(5); return 'no error';"), "invalid arguments to ToggleVideo");

  auto* go = Engine::GameObject::Create("draw");
  auto* draw = go->AddComponent<DrawCard>();
  // The component crosses as a raw pointer; the object it was added to keeps it alive for the
  // call.
  Env().DeclareShape<std::string(DrawCard*)>();
  // The function plays the valid forms first, then runs five bad calls in a loop and collects each
  // message, so that one failure does not hide the rest. The answer joins three parts with
  // semicolons: the indexes seen, showNum and the errors.
  auto script = Eval<JS::Callback<std::string(DrawCard*)>>(
      "(d) => { var seen = []; d.onShowCard = function (i) { seen.push(i); }; d.showNum = 4;"
      " d.DrawWithColor([]); d.DrawWithColor([], 1); d.DrawWithColor([], 10.9, 2);"
      " d.ShowCard(9); d.ShowCard(9); d.Skip(1.5);"
      " var errors = [];"
      " for (const f of [() => d.DrawWithColor(), () => d.DrawWithColor([], 1, 2, 3), () => d.DrawWithColor('x'),"
      "                  () => d.Skip('x'), () => d.Skip()]) { try { f(); errors.push('none'); } catch (e) { errors.push(e.message); } }"
      " return [seen.join(' '), d.showNum, errors.join('|')].join(';'); }");
  // ShowCard was given 9 both times, yet the callback received 0 and then 1: it gets a running
  // index, not the argument.
  EXPECT_EQ(script(draw),
            "0 1;2;invalid arguments to DrawWithColor|invalid arguments to DrawWithColor|invalid arguments to "
            "DrawWithColor|invalid arguments to Skip|invalid arguments to Skip");
  EXPECT_EQ(draw->type(), 10);  // 10.9 truncated
  // A card draw made with new sits on no game object, and StopSound reports that instead of going
  // on.
  EXPECT_NE(Run("new host.DrawCard().StopSound('event:/x'); return 'no error';").find("on an object"), std::string::npos);
}

TEST_F(InterfaceEffectBindings, ScriptsReachTheCoinFlightThroughIns) {
  // The package is described inline with a single item, Coin, so that the name 'Gone' further down
  // is sure to be unknown.
  Engine::UI::UIPackage::AddPackage("Reward", R"({"items": {"Coin": {"kind": "component"}}})");
  // Scripts do not construct the coin flight here. Adding the component is what makes Ins
  // available to them.
  Engine::GameObject::Create("coins")->AddComponent<CoinAnimation>();
  // The first call passes functions for its callbacks and the second passes null, so both forms
  // have to be accepted.
  EXPECT_EQ(Run("var c = host.CoinAnimation.Ins; c.initCoinNum = 2;"
                "c.Play(function (i) {}, function () {}, new host.Engine.Vector3(1, 2, 3), 'Reward', 'Coin', null, 1,"
                "       function (i) {}, 0.5);"
                "c.PlayActivePointAnimation(null, null, new host.Engine.Vector3(1, 2, 3), 'Reward', 'Coin', null, 1, null, 1);"
                "c.Notice(); c.Dispose(); return String(c.initCoinNum);"),
            "2");
  // Ins still answers after the Dispose above. The missing item is reported by package and name.
  EXPECT_NE(Run("host.CoinAnimation.Ins.Play(null, null, new host.Engine.Vector3(0, 0, 0), 'Reward', 'Gone', null, 1, null, 1);"
                "return 'no error';")
                .find("no interface item Reward/Gone"),
            std::string::npos);
}

TEST_F(InterfaceEffectBindings, TheModelViewIsMadeOnAGraphWithARootAndACamera) {
  // The graph gets its size and its place under the root before the view is made on it.
  auto graph = std::make_shared<Engine::UI::UIGraph>();
  graph->SetSize(64, 32);
  Engine::UI::UIRoot::Ins().AddChild(graph);
  auto* root = Engine::GameObject::Create("root3d");
  auto* camera = Engine::GameObject::Create("cam")->AddComponent<Engine::Camera>();
  Env().DeclareShape<std::string(std::shared_ptr<Engine::UI::UIGraph>, Engine::GameObject*, Engine::Camera*)>();
  // The name is read before UnloadModel and Dispose, while the model root is still there.
  auto make = Eval<JS::Callback<std::string(std::shared_ptr<Engine::UI::UIGraph>, Engine::GameObject*, Engine::Camera*)>>(
      "(g, r, c) => { var v = new host.RenderImage(g, r, c); v.StartRotate(2); v.StopRotate(); v.Blend();"
      " var name = v.modelRoot.gameObject.name; v.UnloadModel(); v.Dispose(); return name; }");
  // The view makes a node of its own named model_root; the object passed in is called root3d.
  EXPECT_EQ(make(graph, root, camera), "model_root");
}

}  // namespace
