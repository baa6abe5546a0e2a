// The tower colour changer: the selection shade, the born material laid over and taken off,
// the half-second born flash, and Add stopping a running flash.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/TowerColorChange.h"
#include "engine/SceneFixture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

using Engine::Color;
using Engine::GameObject;
using MaterialPtr = TowerColorChange::MaterialPtr;
using List = std::vector<MaterialPtr>;

namespace {

// Drives the tower colour changer on a single mesh renderer and reads back its two outputs, the
// renderer's material list and its property block. Selection, Add and SetBorn are checked right
// after the call, whereas the born flash moves only with stepped frames, so its checks depend on
// the sum of the steps before them. Lists are compared by pointer, so the order and the identity
// of the two materials both count. The last test adds a skinned renderer, which shares the block
// values but keeps its own materials.
class TowerColorChangeTest : public EngineTest::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    body = std::make_shared<Engine::Material>(nullptr);
    body->SetColor("_DarkColor", Color(1, 1, 1, 1));
    born = std::make_shared<Engine::Material>(nullptr);
    born->SetColor("_BaseColor", Color(1, 0, 0, 1));
    GameObject* go = GameObject::Create("body");
    renderer = go->AddComponent<Engine::MeshRenderer>();
    // The normal material is in place before the changer is added, so the changer finds it
    // whenever it first looks at the renderer.
    renderer->set_sharedMaterial(body);
    change = go->AddComponent<TowerColorChange>();
  }
  // Reads the renderer's block and not the material, because the flash leaves the shared material
  // untouched.
  float Alpha() const { return renderer->propertyBlock().GetFloat("_AddAlpha"); }

  MaterialPtr body, born;
  Engine::MeshRenderer* renderer = nullptr;
  TowerColorChange* change = nullptr;
};

void ExpectColor(Color actual, Color expected, const char* what) {
  EXPECT_NEAR(actual.r, expected.r, 1e-4) << what;
  EXPECT_NEAR(actual.g, expected.g, 1e-4) << what;
  EXPECT_NEAR(actual.b, expected.b, 1e-4) << what;
  EXPECT_NEAR(actual.a, expected.a, 1e-4) << what;
}

}  // namespace

TEST_F(TowerColorChangeTest, TheSelectionShadeIsWrittenOnlyWhileTheNormalMaterialShows) {
  // About 0.804 for each colour channel and 0.588 for alpha, well away from the white that the
  // normal material carries.
  const Color shade(205 / 255.0f, 205 / 255.0f, 205 / 255.0f, 150 / 255.0f);
  change->set_Selected(true);
  ExpectColor(renderer->propertyBlock().GetColor("_DarkColor"), shade, "selected");
  change->set_Selected(false);
  ExpectColor(renderer->propertyBlock().GetColor("_DarkColor"), Color(1, 1, 1, 1), "unselected");

  // With the born material in front the state is only recorded.
  change->Add(born, true);
  // A repeated Add must not stack: the list stays born, body and does not become born, born, body.
  change->Add(born, true);
  EXPECT_EQ(change->materials(), (List{born, body})) << "laid over once";
  change->set_Selected(true);
  EXPECT_TRUE(change->Selected());
  ExpectColor(renderer->propertyBlock().GetColor("_DarkColor"), Color(1, 1, 1, 1), "unchanged under the born material");
  change->SetBorn(born, {0, 1, 1, 1}, false, true);
  EXPECT_EQ(change->materials(), (List{body})) << "ret false takes it off whatever withAni is";
  change->Add(born, false);
  EXPECT_EQ(change->materials(), (List{body})) << "nothing to take off";
  // Selected is already true from the call under the born material, so a setter that skipped equal
  // values could leave the block white.
  change->set_Selected(true);
  ExpectColor(renderer->propertyBlock().GetColor("_DarkColor"), shade, "written again");
}

TEST_F(TowerColorChangeTest, TheBornFlashRisesHoldsAndHandsBackTheNormalMaterialInHalfASecond) {
  change->SetBorn(born, {0, 1.5f, 1.72f, 0.815f}, true, true);
  EXPECT_EQ(change->materials(), (List{born}));
  EXPECT_FLOAT_EQ(Alpha(), 0);
  EXPECT_EQ(born->GetColor("_BaseColor").r, 1) << "the material itself is not touched";

  // Frames of 0.01 s; each check sits a little inside its window.
  Step(0.01f, 16);  // 0.16 s: the rise (0.15 s) is done
  EXPECT_NEAR(Alpha(), 0.4f, 1e-4);
  Step(0.01f, 5);  // 0.21 s: the colour (0.2 s) has settled
  // Green 1.5 and blue 1.72 must come through unclamped, although they lie above 1.
  ExpectColor(renderer->propertyBlock().GetColor("_BaseColor"), Color(0, 1.5f, 1.72f, 0.815f), "base colour");
  Step(0.01f, 12);  // 0.33 s: still holding
  EXPECT_EQ(change->materials(), (List{born}));
  EXPECT_NEAR(Alpha(), 0.4f, 1e-4);
  // The hold gives way to the fall somewhere between 0.33 s and 0.38 s, so both sides of that
  // change are checked.
  Step(0.01f, 5);  // 0.38 s: the fall runs, the normal material is back beside the born one
  EXPECT_EQ(change->materials(), (List{born, body}));
  EXPECT_LT(Alpha(), 0.4f);
  Step(0.01f, 15);  // 0.53 s
  EXPECT_EQ(change->materials(), (List{body}));
  EXPECT_NEAR(Alpha(), 0, 1e-4);
}

TEST_F(TowerColorChangeTest, AddDuringAFlashStartsFromTheNormalMaterialAlone) {
  // One frame is 0.05 s, inside the 0.15 s rise, when only the born material shows; eight frames
  // are 0.4 s, in the fall, when both show. Add therefore meets two different lists and must reach
  // the same result from each.
  struct Case {
    const char* what;
    int frames;  // of 0.05 s into the flash
    bool ret;
  } cases[] = {
      {"rising, laid over", 1, true},
      {"rising, taken off", 1, false},
      {"both shown, laid over", 8, true},
      {"both shown, taken off", 8, false},
  };
  for (const auto& c : cases) {
    change->set_materials({body});
    change->PlayBorn(born, Color(0, 1, 1, 1));
    Step(0.05f, c.frames);
    change->Add(born, c.ret);
    const List expected = c.ret ? List{born, body} : List{body};
    EXPECT_EQ(change->materials(), expected) << c.what;
    // Another 0.6 s outlasts the whole half-second flash: one still running would end by leaving
    // the normal material alone, which the laid-over cases would notice.
    Step(0.05f, 12);
    EXPECT_EQ(change->materials(), expected) << c.what << ": the stopped flash changes nothing later";
    change->Add(born, false);
  }
}

TEST_F(TowerColorChangeTest, BothRenderersGetTheBlockAndOnlyTheMeshRendererTheMaterials) {
  GameObject* go = GameObject::Create("both");
  auto* mesh = go->AddComponent<Engine::MeshRenderer>();
  auto* skinned = go->AddComponent<Engine::SkinnedMeshRenderer>();
  mesh->set_sharedMaterial(body);
  skinned->set_sharedMaterial(body);
  auto* both = go->AddComponent<TowerColorChange>();
  both->Add(born, true);
  both->set_Selected(true);
  // Set after the selection, so the grey is expected in _DarkColor in place of the selection
  // shade.
  both->SetColor(Color(0.5f, 0.5f, 0.5f, 1));
  both->Apply();
  EXPECT_EQ(mesh->sharedMaterials(), (List{born, body}));
  EXPECT_EQ(skinned->sharedMaterials(), (List{body}));
  ExpectColor(skinned->propertyBlock().GetColor("_DarkColor"), Color(0.5f, 0.5f, 0.5f, 1), "skinned block");
  ExpectColor(mesh->propertyBlock().GetColor("_DarkColor"), Color(0.5f, 0.5f, 0.5f, 1), "mesh block");
}
