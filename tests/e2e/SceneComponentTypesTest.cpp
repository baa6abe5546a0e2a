// Every component that the boot road, the update screen, the loader, the helpers and the
// platform services expect to find in a scene or an object template can be named there: a
// scene file that holds one must not fail with "unknown component type".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDescription.h"

namespace {

struct Placed {
  const char* type;   // the name a scene file uses
  const char* where;  // who expects it in a scene or a template
};

const std::vector<Placed> kPlaced = {
    // The boot scene and the script root.
    {"GameManager", "the boot object of the scene \"Main\""},
    {"JS.JsBehaviour", "the script root template (jsLogic)"},
    {"CheckUpdate", "the update screen of the boot scene"},
    {"StudioListener", "the audio listener the boot object refers to"},
    {"StudioRuntime", "the audio runtime object the boot object clears"},
    {"LogViewer", "the log viewer of the development channel"},
    // Cameras that the scene hook equips, and the switches it adds.
    {"Camera", "cameras of loaded scenes"},
    {"PipelineCameraData", "cameras with pipeline data"},
    {"PostEffectSwitch", "the scene hook's post-effect switch"},
    {"Util.RenderShadowSwitch", "the scene hook's shadow switch"},
    // Diagnostics and audio placed by content.
    {"DynamicResolutionTest", "the development resolution component"},
    {"SoundCtrl", "the sound switch of an emitter's object"},
    {"StudioEventEmitter", "the emitter SoundCtrl switches"},
    {"WriteLog", "the log file"},
    {"FPSCounter", "the frame counter"},
    // What the helpers act on in templates and scenes.
    {"AuthoredTween", "authored tweens the animation helpers restart"},
    {"Animator", "animators the animation helpers play"},
    {"MaterialPropertyBlockController", "the vertex-animation player of units"},
    {"AutoRemoveEffect", "effect templates removed after their length"},
    {"ParticleSystem", "effect lengths are read from particle systems"},
    {"TrailRenderer", "trails the spawn helpers reset"},
    {"PlaneCollider", "the ground the ground-hit helper casts onto"},
    {"BoxCollider", "colliders of scene objects"},
    // Projectile and line templates.
    {"BulletAnimationPlayer", "animated projectile templates"},
    {"FxBeam", "the line templates of beams, lightning and ray lights"},
    {"EffectDistance", "the particle follower of a line template"},
    // The battle field's units, map, input and deaths.
    {"TowerProxy", "towers on the map"},
    {"TowerSyncAngle", "the parent of a group of towers that turn together"},
    {"TowerColorChange", "the renderers of towers"},
    {"MonsterProxy", "monsters"},
    {"TongueAttack", "tongue-attacking monsters"},
    {"MapHexColorChang", "the cells of the hex map"},
    {"MeshCollider", "the colliders of the cells"},
    {"DragMgr", "the map's input"},
    {"MonsterDie", "death effects"},
    {"ParticleCtrl", "blood stains"},
    {"BoneFlyAnimation", "bone-rig deaths"},
    {"SyncTarget", "markers glued to a target"},
    {"CommanderMaskController", "the commander's masked sprites"},
    {"TouchPlayback", "scripted touches of a scene"},
    // Platform services.
    {"PayManager", "the payment component of a scene"},
};

TEST(SceneComponentTypes, EveryPlacedComponentIsRegisteredUnderItsSceneName) {
  for (const auto& placed : kPlaced) {
    SCOPED_TRACE(placed.type);
    EXPECT_NE(Engine::ComponentRegistry::Find(placed.type), nullptr) << placed.where;
  }
}

TEST(SceneComponentTypes, AllOfThemCanStandInOneTemplate) {
  nlohmann::json components = nlohmann::json::array();
  for (const auto& placed : kPlaced) components.push_back({{"type", placed.type}});
  const nlohmann::json object = {{"name", "Everything"}, {"components", components}};
  Engine::GameObject* made = nullptr;
  ASSERT_NO_THROW(made = Engine::SceneDescription::ReadTemplateJson(object, "sweep"));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->name(), "Everything");
  Engine::Object::DestroyImmediate(made);
}

}  // namespace
