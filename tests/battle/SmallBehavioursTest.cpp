// The small behaviours: an object glued to its target, the commander mask switch and the
// matcap converter's cache.
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "battle/CommanderMaskController.h"
#include "battle/MaterialMgr.h"
#include "battle/SyncTarget.h"
#include "engine/render/Renderer.h"

using Engine::GameObject;
using Engine::SpriteMaskInteraction;
using Engine::Vector3;

namespace {
// Runs three small battle behaviours in a test scene and checks what they leave on transforms,
// renderers and materials. Following a target and the first mask pass need a stepped frame, while
// Mask() and GetMapCap() show their result as soon as they return. The material cache is a
// singleton that outlives a test, so it is emptied on teardown, before the base fixture takes the
// scene down.
class SmallBehavioursTest : public BattleFixture {
 protected:
  void TearDown() override {
    MaterialMgr::Ins().Clear();
    BattleFixture::TearDown();
  }
  template <class R>
  R* Under(GameObject* parent, const char* name, bool active = true) {
    // The active flag is set before the component is added, so a renderer asked for as inactive is
    // never live, not even for one frame.
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform());
    go->SetActive(active);
    return go->AddComponent<R>();
  }
};
}  // namespace

TEST_F(SmallBehavioursTest, SyncTargetFollowsWhileItHasATarget) {
  auto* marker = GameObject::Create("marker")->AddComponent<SyncTarget>();
  GameObject* target = GameObject::Create("target");
  target->transform()->SetPositionAndRotation({1, 2, 3}, Engine::Quaternion::Euler(0, 45, 0));
  marker->target = target->transform();
  Step();
  EXPECT_EQ(marker->transform()->position(), Vector3(1, 2, 3));
  EXPECT_NEAR(marker->transform()->eulerAngles().y, 45, 1e-3);
  // Destroyed at once and not at the frame's end, so the next Step already runs with a dead
  // target, which the marker's field was never cleared of.
  Engine::Object::DestroyImmediate(target);
  Step();
  EXPECT_EQ(marker->transform()->position(), Vector3(1, 2, 3)) << "stays where it is";
}

TEST_F(SmallBehavioursTest, TheCommanderMaskShowsTheBackgroundOutsideAndEverythingElseInside) {
  GameObject* commander = GameObject::Create("commander");
  // Kept inactive while it is built, so the controller has its first frame only after enableMask
  // is set and all five children exist.
  commander->SetActive(false);
  auto* bg = Under<Engine::SpriteRenderer>(commander, "BG");
  // The name must match "BG" exactly: another case or a suffix puts the renderer with the ordinary
  // ones, inside the mask.
  auto* lower = Under<Engine::SpriteRenderer>(commander, "bg");
  auto* suffixed = Under<Engine::SpriteRenderer>(commander, "BG2");
  auto* hidden = Under<Engine::SpriteRenderer>(commander, "BG", false);
  auto* sparks = Under<Engine::ParticleSystemRenderer>(commander, "sparks");
  auto* mask = commander->AddComponent<CommanderMaskController>();
  mask->enableMask = true;
  commander->SetActive(true);
  Step();
  EXPECT_EQ(bg->maskInteraction(), SpriteMaskInteraction::VisibleOutsideMask);
  EXPECT_EQ(lower->maskInteraction(), SpriteMaskInteraction::VisibleInsideMask);
  EXPECT_EQ(suffixed->maskInteraction(), SpriteMaskInteraction::VisibleInsideMask);
  EXPECT_EQ(sparks->maskInteraction(), SpriteMaskInteraction::VisibleInsideMask);
  EXPECT_EQ(hidden->maskInteraction(), SpriteMaskInteraction::None) << "inactive at the first frame";

  mask->enableMask = false;
  Step();
  EXPECT_EQ(bg->maskInteraction(), SpriteMaskInteraction::VisibleOutsideMask) << "only Mask() applies a change";
  mask->Mask();
  EXPECT_EQ(bg->maskInteraction(), SpriteMaskInteraction::None);
  EXPECT_EQ(sparks->maskInteraction(), SpriteMaskInteraction::None);
}

TEST_F(SmallBehavioursTest, MatcapConversionHappensInPlaceOnceAndClearKeepsTheMaterials) {
  // Starts without a shader, so the shader check after the conversion can only pass if the
  // conversion set one.
  auto body = std::make_shared<Engine::Material>(nullptr);
  body->SetFloat("_Other", 3);
  EXPECT_EQ(MaterialMgr::Ins().GetMapCap(body, "Missing"), body);
  EXPECT_EQ(MaterialMgr::Ins().cachedCount(), 0u) << "a missing template caches nothing";

  EXPECT_EQ(MaterialMgr::Ins().GetMapCap(body, "MatCap"), body);
  EXPECT_EQ(body->shader(), LoadMgr::Ins().LoadMaterial("MatCap")->shader());
  EXPECT_FLOAT_EQ(body->GetFloat("_ReflectionStrength"), 0.75f);
  EXPECT_FLOAT_EQ(body->GetColor("_ReflectionColor").r, 1);
  EXPECT_FLOAT_EQ(body->GetFloat("_Other"), 3);

  // Converted once: a later change of the material is not overwritten by a second call.
  body->SetFloat("_ReflectionStrength", 0.1f);
  // A second conversion would write the template's 0.75 over the 0.1 set just above.
  MaterialMgr::Ins().GetMapCap(body, "MatCap");
  EXPECT_FLOAT_EQ(body->GetFloat("_ReflectionStrength"), 0.1f);

  // Clear forgets; the catalogue's template and the converted material both live on.
  MaterialMgr::Ins().Clear();
  EXPECT_EQ(MaterialMgr::Ins().cachedCount(), 0u);
  EXPECT_NE(LoadMgr::Ins().LoadMaterial("MatCap"), nullptr);
  EXPECT_FLOAT_EQ(body->GetFloat("_Other"), 3);
}
