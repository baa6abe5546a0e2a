/*
 * Exercises the component side of rendering: how renderers hand out shared and copied materials,
 * take in property blocks and derive world bounds, and how SceneDescription turns JSON into
 * configured components. The last test builds a small scene, changes it step by step and compares
 * the kept camera and renderer lists with a fresh search after each change.
 */
#include "engine/render/Renderer.h"

#include <functional>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PipelineCameraData.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/SceneDescription.h"

using namespace Engine;

namespace {
using RendererTest = EngineTest::SceneFixture;

// The name matters to the tests: a renderer's own copy is named after its source, as in "Hull
// (Instance)".
std::shared_ptr<Material> NewMaterial(const std::string& name, Color color) {
  auto m = std::make_shared<Material>(Shader::Find("Game/Lit"));
  m->set_name(name);
  m->set_color(color);
  return m;
}
}  // namespace

TEST_F(RendererTest, SharedMaterialsAreSharedAndMaterialGivesOwnCopiesOnce) {
  auto shared = NewMaterial("Hull", Color::red);
  auto* a = GameObject::Create("a")->AddComponent<MeshRenderer>();
  auto* b = GameObject::Create("b")->AddComponent<MeshRenderer>();
  EXPECT_EQ(a->sharedMaterial(), nullptr);
  // With nothing assigned, material() gives null and does not make up a material to copy.
  EXPECT_EQ(a->material(), nullptr);
  a->set_sharedMaterial(shared);
  b->set_sharedMaterials({shared, NewMaterial("Glass", Color::blue)});
  EXPECT_EQ(a->sharedMaterial(), b->sharedMaterial());

  // The first call copies the shared material and puts the copy in its place, so sharedMaterial()
  // returns the copy from then on. Calling it just to read a value therefore ends the sharing for
  // this renderer.
  auto own = a->material();
  EXPECT_NE(own, shared);
  EXPECT_EQ(own->name(), "Hull (Instance)");
  EXPECT_EQ(a->material(), own);  // made once
  EXPECT_EQ(a->sharedMaterial(), own);
  own->set_color(Color::green);
  // The original keeps its red, which matters to b, since it still uses that material at this
  // point.
  EXPECT_EQ(shared->color(), Color::red);

  // Copies both entries at once, so each slot ends up with an instance of its own.
  auto copies = b->materials();
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(copies[1]->name(), "Glass (Instance)");
  b->set_sharedMaterial(shared);  // replaces entry 0 only
  EXPECT_EQ(b->sharedMaterials()[0], shared);
  EXPECT_EQ(b->sharedMaterials()[1], copies[1]);
}

TEST_F(RendererTest, PropertyBlockIsCopiedIn) {
  auto* r = GameObject::Create("r")->AddComponent<SkinnedMeshRenderer>();
  MaterialPropertyBlock block;
  block.SetFloat("_OffsetSeconds", 1.5f);
  r->SetPropertyBlock(block);
  // SetPropertyBlock took the values as they were, so one block can be refilled and applied to
  // many renderers. A change needs another SetPropertyBlock call to take effect.
  block.SetFloat("_OffsetSeconds", 9);  // not applied
  MaterialPropertyBlock read;
  r->GetPropertyBlock(read);
  EXPECT_FLOAT_EQ(read.GetFloat("_OffsetSeconds"), 1.5f);
  EXPECT_TRUE(r->HasPropertyBlock());
}

TEST_F(RendererTest, WorldBoundsFollowTheTransform) {
  auto* go = GameObject::Create("box");
  auto* r = go->AddComponent<MeshRenderer>();
  r->set_localBounds(Bounds(Vector3(0, 1, 0), Vector3(2, 2, 4)));
  go->transform()->set_position(Vector3(10, 0, 0));
  go->transform()->set_localScale(Vector3(2, 1, 1));
  go->transform()->set_rotation(Quaternion::Euler(0, 90, 0));
  Bounds b = r->bounds();
  EXPECT_EQ(b.center, Vector3(10, 1, 0));
  // Size (2, 2, 4) scales to (4, 2, 4), and the quarter turn about y then exchanges x and z.
  // Turning before scaling would give (8, 2, 2). The centre lies on the turning axis, so it only
  // moves along with the position.
  EXPECT_EQ(b.size(), Vector3(4, 2, 4));  // x and z swapped by the turn, x doubled first
}

TEST_F(RendererTest, LinePositionsStayInsideTheList) {
  auto* line = GameObject::Create("beam")->AddComponent<LineRenderer>();
  EXPECT_EQ(line->positionCount(), 2);
  line->SetPosition(1, Vector3(0, 0, 5));
  // Index 7 is past the two positions a new line has. The write is ignored and does not lengthen
  // the line, and reading the same index gives zero.
  line->SetPosition(7, Vector3(1, 1, 1));
  EXPECT_EQ(line->GetPosition(1), Vector3(0, 0, 5));
  EXPECT_EQ(line->GetPosition(7), Vector3::zero);
  // Growing from 2 to 3 fills the new position with zero; a negative count, as below, ends up as
  // 0.
  line->set_positionCount(3);
  EXPECT_EQ(line->GetPosition(2), Vector3::zero);
  line->set_positionCount(-1);
  EXPECT_EQ(line->positionCount(), 0);
}

TEST_F(RendererTest, DescriptionsHoldRenderersParticlesAndCameraData) {
  // Reads components of five types from one text, giving values that the checks below can tell
  // from the defaults or trace back to their key.
  GameObject* t = SceneDescription::ReadTemplate(R"({
    "name": "Effect",
    "components": [
      { "type": "MeshRenderer", "enabled": false, "bounds": {"center": [0, 1, 0], "size": [2, 2, 2]},
        "materials": [ { "name": "Glow", "shader": "Game/Lit", "properties": { "_Alpha": 0.5, "_BaseColor": [1, 0, 0, 1] },
                         "keywords": ["_EMISSION"], "renderQueue": 3000 } ] },
      { "type": "ParticleSystem", "duration": 3, "loop": false, "startDelay": 0.5, "startLifetime": [1, 2],
        "maxParticles": 50, "emission": { "rateOverTime": 10, "bursts": [ { "time": 1.25, "count": 5 } ] } },
      { "type": "TrailRenderer", "enabled": false },
      { "type": "LineRenderer", "startWidth": 0.2, "positions": [[0, 0, 0], [0, 0, 3]] },
      { "type": "PipelineCameraData", "renderPostProcessing": true, "renderShadows": false }
    ] })",
                                                    "effect.json");
  auto* r = t->GetComponent<MeshRenderer>();
  ASSERT_NE(r, nullptr);
  EXPECT_FALSE(r->enabled());
  EXPECT_EQ(r->localBounds().center, Vector3(0, 1, 0));
  auto m = r->sharedMaterial();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->name(), "Glow");
  EXPECT_EQ(m->shader()->name(), "Game/Lit");
  EXPECT_FLOAT_EQ(m->GetFloat("_Alpha"), 0.5f);
  // The length of the value decides its kind: a single number such as _Alpha is read back as a
  // float, an array of four as a colour.
  EXPECT_EQ(m->GetColor("_BaseColor"), Color::red);
  EXPECT_TRUE(m->IsKeywordEnabled("_EMISSION"));
  EXPECT_EQ(m->renderQueue(), 3000);

  auto* ps = t->GetComponent<ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  EXPECT_FLOAT_EQ(ps->main().duration, 3);
  EXPECT_FALSE(ps->main().loop);
  // The pair [1, 2] becomes a range between two constants, with 2 as its maximum; a single number
  // would need no such mode.
  EXPECT_EQ(ps->main().startLifetime.mode, ParticleSystemCurveMode::TwoConstants);
  EXPECT_FLOAT_EQ(ps->main().startLifetime.constantMax, 2);
  ASSERT_EQ(ps->emission().burstCount(), 1);
  EXPECT_FLOAT_EQ(ps->emission().GetBurst(0).time, 1.25f);
  EXPECT_FALSE(t->GetComponent<TrailRenderer>()->enabled());
  EXPECT_EQ(t->GetComponent<LineRenderer>()->GetPosition(1), Vector3(0, 0, 3));
  EXPECT_TRUE(t->GetComponent<PipelineCameraData>()->renderPostProcessing());
  EXPECT_FALSE(t->GetComponent<PipelineCameraData>()->renderShadows());

  // Instances share the template's materials.
  auto* copy = Object::Instantiate(t);
  EXPECT_EQ(copy->GetComponent<MeshRenderer>()->sharedMaterial(), m);
}

TEST_F(RendererTest, DamagedMaterialDescriptionsAreRefused) {
  for (const char* bad : {
           R"({"properties": {}})",                                   // no shader
           R"({"shader": "S", "properties": {"_A": "red"}})",        // wrong kind
           R"({"shader": "S", "properties": {"_A": [1, 2, 3, 4, 5]}})",  // too long
           R"({"shader": "S", "colour": [1, 0, 0, 1]})",              // unknown key
       }) {
    // Puts the fragment in place as the sole material of a MeshRenderer, so the material reader is
    // reached by the same path as in a full description.
    std::string text = std::string(R"({"components": [{"type": "MeshRenderer", "materials": [)") + bad + "]}]}";
    EXPECT_ANY_THROW(SceneDescription::ReadTemplate(text, "bad.json")) << bad;
  }
}

// The cameras and renderers the pipeline draws with are kept in lists of their own; whatever
// happens to the scenes, they come in the order a walk of the scenes finds them.
TEST_F(RendererTest, KeptCamerasAndRenderersComeAsTheScenesAreWalked) {
  // Works out the expected lists afresh by searching the scenes. Cameras count only while active
  // and enabled, renderers even when switched off, and the main camera is the first tagged one in
  // walk order.
  auto expectWalkOrder = [](const std::string& what) {
    std::vector<Camera*> walkedCameras;
    for (Camera* c : Object::FindObjectsOfType<Camera>())
      if (c->isActiveAndEnabled()) walkedCameras.push_back(c);
    EXPECT_EQ(Camera::enabledCameras(), walkedCameras) << what;
    EXPECT_EQ(Renderer::inScenes(), Object::FindObjectsOfType<Renderer>()) << what;
    Camera* main = nullptr;
    for (Camera* c : walkedCameras)
      if (!main && c->CompareTag("MainCamera")) main = c;
    EXPECT_EQ(Camera::main(), main) << what;
  };
  // Created out of order: children before later roots, components after children.
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  GameObject* child = GameObject::Create("child");
  child->transform()->SetParent(a->transform());
  child->AddComponent<Camera>();
  child->AddComponent<MeshRenderer>();
  b->AddComponent<MeshRenderer>();
  // Two cameras carry the MainCamera tag, this one and the one on "deep", so which of them is main
  // depends on the walk order that the changes below disturb.
  b->AddComponent<Camera>()->gameObject()->set_tag("MainCamera");
  a->AddComponent<SpriteRenderer>();
  a->AddComponent<Camera>();
  GameObject* deep = GameObject::Create("deep");
  deep->transform()->SetParent(child->transform());
  deep->AddComponent<LineRenderer>();
  deep->AddComponent<Camera>()->gameObject()->set_tag("MainCamera");
  GameObject* kept = GameObject::Create("kept");
  kept->AddComponent<Camera>();
  kept->AddComponent<TrailRenderer>();
  Object::DontDestroyOnLoad(kept);
  GameObject* made = GameObject::CreateTemplate("template");
  made->AddComponent<Camera>();
  made->AddComponent<MeshRenderer>();
  expectWalkOrder("as made");

  // The changes build on one another and must keep their order: "deep" leaves for b's tree before
  // "child" is put away, the object comes back after that, and a goes last because destroying it
  // takes "child" along.
  const struct {
    const char* what;
    std::function<void()> change;
  } changes[] = {
      {"roots reordered", [&] { b->transform()->SetAsFirstSibling(); }},
      {"a child moved to another root", [&] { deep->transform()->SetParent(b->transform()); }},
      {"a camera switched off", [&] { b->GetComponent<Camera>()->set_enabled(false); }},
      {"a renderer switched off (still listed)", [&] { a->GetComponent<SpriteRenderer>()->set_enabled(false); }},
      {"an object put away", [&] { child->SetActive(false); }},
      {"a copy placed", [&] { Object::Instantiate(made); }},
      {"a camera and a renderer destroyed", [&] {
         // One component goes by DestroyImmediate and the other by Destroy, so the lists have to
         // agree with the search right after both calls and again once a frame has passed.
         Object::DestroyImmediate(deep->GetComponent<Camera>());
         Object::Destroy(deep->GetComponent<LineRenderer>());
       }},
      {"the object back", [&] { child->SetActive(true); }},
      {"a root destroyed", [&] { Object::DestroyImmediate(a); }},
  };
  for (const auto& c : changes) {
    c.change();
    expectWalkOrder(c.what);
    // Running a frame between the two comparisons covers updates that are put off until the frame
    // runs as well as those made at once.
    Step();
    expectWalkOrder(std::string(c.what) + ", a frame later");
  }
}
