// The boot object's scene-loaded hook: cameras with pipeline camera data in scenes loaded after
// the start-up road get the post-effect and shadow switches.
#include <gtest/gtest.h>

#include "BootFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/PipelineCameraData.h"
#include "engine/scene/GameObject.h"
#include "render/PostEffectSwitch.h"
#include "render/RenderShadowSwitch.h"

namespace {

// The camera here has pipeline data and would qualify for the switches; it stays without them only
// because its scene belongs to the start-up.
const char* kMain = R"({"objects": [
  { "name": "GameManager", "components": [ { "type": "GameManager", "jsLogic": "templates/mainLogic.json" } ] },
  { "name": "Boot Camera", "components": [ { "type": "Camera" }, { "type": "PipelineCameraData" } ] }
]})";

// Stage Camera and UI Camera qualify, one nested and one at the top level. The others each miss
// one condition: no pipeline data, switched off itself, or under a parent that is switched off.
const char* kBattle = R"({"objects": [
  { "name": "Stage", "children": [
      { "name": "Stage Camera", "components": [ { "type": "Camera" }, { "type": "PipelineCameraData" } ] },
      { "name": "Plain Camera", "components": [ { "type": "Camera" } ] },
      { "name": "Off Camera", "active": false, "components": [ { "type": "Camera" }, { "type": "PipelineCameraData" } ] },
      { "name": "Off Parent", "active": false, "children": [
          { "name": "Hidden Camera", "components": [ { "type": "Camera" }, { "type": "PipelineCameraData" } ] } ] }
  ] },
  { "name": "UI Camera", "components": [ { "type": "Camera" }, { "type": "PipelineCameraData" } ] }
]})";

class SceneHookTest : public BootFixture {
 protected:
  // Writes both scenes and the script before any test boots, since booting loads Main and requires
  // the module.
  void SetUp() override {
    BootFixture::SetUp();
    Put(packaged + "/scenes/Main.json", kMain);
    Put(packaged + "/scenes/Battle.json", kBattle);
    Module("main", "exports.init = function () {};");
  }
  // Tells whether the named object carries the two switches, and checks on the way that they come
  // as a pair and in order. The argument is compared with the object's own name, not with a path
  // through its parents; with several objects of one name, the last one found counts.
  static bool HasSwitches(const char* path) {
    Engine::GameObject* go = nullptr;
    // Passing true includes inactive objects. Without it Off Camera and Hidden Camera would not be
    // found, and the test would fail for the wrong reason.
    for (auto* t : Engine::Object::FindObjectsOfType<Engine::Transform>(true))
      if (t->gameObject()->name() == path) go = t->gameObject();
    EXPECT_NE(go, nullptr) << path;
    // The expectation above has already recorded the failure; this only avoids using the null
    // pointer.
    if (!go) return false;
    auto* post = go->GetComponent<PostEffectSwitch>();
    auto* shadow = go->GetComponent<Util::RenderShadowSwitch>();
    EXPECT_EQ(post != nullptr, shadow != nullptr) << path;
    if (post && shadow) {
      // The post-effect switch comes first.
      std::size_t postAt = 0, shadowAt = 0;
      for (std::size_t i = 0; i < go->componentCount(); ++i) {
        if (go->GetComponentAt(i) == post) postAt = i;
        if (go->GetComponentAt(i) == shadow) shadowAt = i;
      }
      EXPECT_LT(postAt, shadowAt) << path;
    }
    return post != nullptr;
  }
};

TEST_F(SceneHookTest, CamerasOfLaterScenesGetBothSwitchesTheBootScenesNone) {
  Boot();
  ASSERT_TRUE(GameManager::BootFailure().empty()) << GameManager::BootFailure();
  EXPECT_FALSE(HasSwitches("Boot Camera"));

  // Additive loading keeps the boot scene alive, so Boot Camera can be checked again after the
  // hook has run.
  Engine::SceneManager::LoadScene("Battle", Engine::LoadSceneMode::Additive);
  EXPECT_TRUE(HasSwitches("Stage Camera"));
  EXPECT_TRUE(HasSwitches("UI Camera"));
  EXPECT_FALSE(HasSwitches("Off Camera"));
  EXPECT_FALSE(HasSwitches("Hidden Camera"));
  EXPECT_FALSE(HasSwitches("Boot Camera"));  // kept scenes are not visited again
}

TEST_F(SceneHookTest, TheHookIsInstalledOnceAndGoesWithTheBootObject) {
  Boot();
  ASSERT_TRUE(GameManager::BootFailure().empty()) << GameManager::BootFailure();
  Engine::SceneManager::LoadScene("Battle", Engine::LoadSceneMode::Additive);
  auto* camera = Engine::GameObject::Find("Stage Camera");
  ASSERT_NE(camera, nullptr);
  // A hook installed twice could add a second set, so the components are counted and not merely
  // looked for.
  EXPECT_EQ(camera->GetComponents<PostEffectSwitch>().size(), 1u);
  EXPECT_EQ(camera->GetComponents<Util::RenderShadowSwitch>().size(), 1u);

  // Destroying the boot object must take the hook with it; the second Battle is loaded only to
  // show that nothing reacts any more.
  Engine::Object::DestroyImmediate(Engine::GameObject::Find("GameManager"));
  Engine::SceneManager::LoadScene("Battle", Engine::LoadSceneMode::Additive);
  int withSwitches = 0;
  // Finds active objects only: Boot Camera and two cameras from each Battle, five in all. A hook
  // that was still installed would bring the count to four.
  for (auto* data : Engine::Object::FindObjectsOfType<Engine::PipelineCameraData>())
    if (data->GetComponent<PostEffectSwitch>()) ++withSwitches;
  EXPECT_EQ(withSwitches, 2);  // only the first Battle's two cameras
}

}  // namespace
