// One frame of the render pipeline with four cameras and every feature of the renderer asset
// active, and a frame of 1,000 coins in flight (straight and on arcs), each beside a bare loop
// that does the same work by hand: the same culling, filtering and records for the frame, the
// same eased positions and scales written to the same transforms for the coins.
#include <benchmark/benchmark.h>

#include "Ratio.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/pipeline/FrameRecord.h"
#include "engine/pipeline/RenderPipeline.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/PipelineCameraData.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIComponent.h"
#include "engine/ui/UIPackage.h"
#include "render/BgTextureRenderer.h"
#include "render/CoinAnimation.h"
#include "render/DistortionFeature.h"
#include "render/PlanarShadowRenderFeature.h"
#include "render/RadialBlurFeature.h"

namespace {
using namespace Engine;

constexpr int kRenderers = 400;
constexpr int kCoins = 1000;
// A renderer's tag is its index modulo 4, so each tag marks 100 of the 400 renderers, and the
// filtering in a tagged draw has both matches and misses to go through.
const char* const kTags[] = {"PlanarShadow", "Video", "Distortion", "Lit"};

// Handles that BM_BarePipelineFrame needs to repeat the features' work by hand. The cameras are
// raw pointers to components created after the reset in MakeScene, so they must not be used after
// the next Engine::Reset().
struct Scene {
  std::vector<Camera*> cameras;
  Camera* distortion = nullptr;
  BgTextureRenderer* background = nullptr;
  std::shared_ptr<Material> blur, copy;
};

// Four cameras (the battle camera with its background picture, the main camera with the blur,
// the distortion camera, the interface's stage camera) over 400 renderers of four shader tags.
Scene MakeScene() {
  Engine::Reset();
  Screen::SetResolution(1080, 2340, true);
  Scene s;
  for (int i = 0; i < kRenderers; ++i) {
    auto shader = Shader::Find(std::string("Bench/") + kTags[i % 4]);
    shader->AddPassTag(kTags[i % 4]);
    auto* go = GameObject::Create("r" + std::to_string(i));
    // Layers repeat every 8 and tags every 4, so a layer holds 50 renderers of a single tag:
    // renderer 13 is on layer 5 with tag "Video", as is renderer 21.
    go->set_layer(i % 8);
    go->AddComponent<MeshRenderer>()->set_sharedMaterial(std::make_shared<Material>(shader));
  }
  auto* battle = GameObject::Create("Battle Camera")->AddComponent<Camera>();
  auto* main = GameObject::Create("Main Camera");
  main->set_tag("MainCamera");
  auto* stage = GameObject::Create("Stage Camera")->AddComponent<Camera>();
  s.distortion = GameObject::Create("Ripples")->AddComponent<Camera>();
  // The order matters: BM_BarePipelineFrame takes index 0 as the battle camera and index 3 as the
  // stage camera.
  s.cameras = {battle, main->AddComponent<Camera>(), s.distortion, stage};
  auto* bg = battle->gameObject()->AddComponent<BgTextureRenderer>();
  bg->tex = std::make_shared<Texture2D>(64, 128);
  bg->blitShader2 = Shader::Find("Bench/BlitBg");
  bg->needShowMask = -1;
  s.background = bg;
  s.blur = std::make_shared<Material>(Shader::Find("Bench/Blur"));
  s.copy = std::make_shared<Material>(Shader::Find("Bench/Copy"));
  Engine::step(1.0f / 60);  // the background renderer's set-up
  PlanarShadowRenderFeature::Ins->SetActive(true);
  DistortionFeature::Ins->SetActive(true, s.distortion);
  RadialBlurFeature::Ins->SetActive(true);
  RadialBlurFeature::Ins->material = s.blur;
  RadialBlurFeature::Ins->blitWithDepth = s.copy;
  return s;
}

void BM_PipelineFrame(benchmark::State& state) {
  Scene s = MakeScene();
  // Only the pipeline call is timed. The engine is not stepped here, so component updates and
  // tweens stay out of the figure.
  for (auto _ : state) RenderPipeline::RenderFrame();
  benchmark::DoNotOptimize(FrameRecord::frames().size());
  Engine::Reset();
}
BENCHMARK(BM_PipelineFrame)->Unit(benchmark::kMicrosecond);

// The same frames by hand: the cameras by depth, their culled renderers, the same tagged
// draws on the same cameras, the same command lists and temporaries, the same records.
void BM_BarePipelineFrame(benchmark::State& state) {
  Scene s = MakeScene();
  auto triangle = std::make_shared<Mesh>();
  std::deque<CameraFrame> record;
  // Both ids are looked up once, before timing, so the loop pays for no name lookups.
  const int blurId = Shader::PropertyToID("RadialBlur");
  const int copyId = Shader::PropertyToID("_CameraTransparentTexture");
  for (auto _ : state) {
    std::vector<Camera*> cameras;
    for (Camera* c : Object::FindObjectsOfType<Camera>())
      if (c->isActiveAndEnabled()) cameras.push_back(c);
    // MakeScene sets no camera depths, so ties are the normal case here, and the stable sort keeps
    // tied cameras in the order they were found.
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
    // Gathered once a frame and shared by the four cameras; each camera then culls its own list
    // from it.
    std::vector<Ref<Renderer>> scene;
    for (Renderer* r : Object::FindObjectsOfType<Renderer>())
      if (r->enabled()) scene.emplace_back(r);
    for (Camera* camera : cameras) {
      CameraFrame f;
      f.frame = Time::frameCount;
      f.camera = camera;
      f.cameraName = camera->gameObject()->name();
      f.target = "CameraTarget";
      f.cullingMask = camera->cullingMask();
      if (auto* data = camera->GetComponent<PipelineCameraData>()) f.postProcessing = data->renderPostProcessing();
      const RenderTextureDescriptor desc(camera->pixelWidth(), camera->pixelHeight(), RenderTextureFormat::DefaultHDR, 24);
      std::vector<Ref<Renderer>> culled;
      // The layer number picks one bit of the mask: a renderer on layer 5 is kept when the bit of
      // value 32 is set.
      for (const auto& r : scene)
        if (camera->cullingMask() & (1 << r->gameObject()->layer())) culled.push_back(r);
      // Captures f and culled by reference, so it has to run before f is moved into the record. A
      // draw is recorded even when no renderer matches the tag.
      auto draw = [&](const char* tag) {
        DrawRecord d{tag, SortingCriteria::CommonOpaque, FilteringSettings::defaultValue(), {}};
        for (const auto& ref : culled) {
          Renderer* r = ref.get();
          if (!r->gameObject()->activeInHierarchy()) continue;
          for (const auto& m : r->sharedMaterials())
            if (m && m->shader()->HasPassTag(tag)) {
              d.renderers.push_back(ref);
              // One matching material is enough. Without the break, a renderer with two matching
              // materials would be listed twice.
              break;
            }
        }
        f.draws.push_back(std::move(d));
      };
      auto buffer = [&](const char* name, std::vector<RenderCommand> commands) {
        f.buffers.push_back(ExecutedBuffer{name, std::move(commands)});
      };
      buffer("CameraSetup", {});
      if (camera == s.cameras[0]) {
        RenderCommand c;
        c.kind = RenderCommand::Kind::DrawMesh;
        c.mesh = triangle;
        c.material = s.background->_blitBgMat;
        buffer("BackgroundPicturePass", {c});
      }
      draw("PlanarShadow");
      if (camera == s.cameras[3]) {
        // No shader in MakeScene is given this tag, so this draw walks the whole culled list and
        // records no renderers. The walk is still part of the cost.
        draw("WriteStencil");
        draw("Video");
      }
      if (camera == s.distortion) {
        RenderCommand c;
        c.kind = RenderCommand::Kind::Blit;
        c.source = RenderTargetIdentifier::CameraTarget();
        c.dest = copyId;
        // The copy is half the camera's size each way: 540 by 1170 for a camera of 1080 by 2340
        // pixels.
        f.temporaries.push_back({copyId, "_CameraTransparentTexture",
                                 RenderTextureDescriptor(desc.width / 2, desc.height / 2), FilterMode::Point, false});
        buffer("Distortion", {c});
        draw("Distortion");
      }
      if (camera == Camera::main()) {
        // Three commands in a fixed order: get the temporary, copy the camera target into it with
        // the copy material, then draw it back through the blur material. The two blits mirror
        // each other, so source and destination are assigned in pairs.
        RenderCommand get, there, back;
        get.kind = RenderCommand::Kind::GetTemporary;
        get.nameId = blurId;
        there.kind = back.kind = RenderCommand::Kind::Blit;
        there.source = back.dest = RenderTargetIdentifier::CameraTarget();
        there.dest = back.source = blurId;
        there.material = s.copy;
        back.material = s.blur;
        // This size repeats the resolution set in MakeScene; change the two together.
        f.temporaries.push_back({blurId, "RadialBlur", RenderTextureDescriptor(1080, 2340), FilterMode::Point, false});
        buffer("RadialBlurPass", {get, there, back});
      }
      buffer("CameraCleanup", {});
      camera->CountRender();
      // Dropping the oldest entry before adding keeps the record at 64 entries at most, which is
      // 16 frames of four cameras, so memory does not grow with the iteration count.
      if (record.size() >= 64) record.pop_front();
      record.push_back(std::move(f));
    }
  }
  benchmark::DoNotOptimize(record.size());
  Engine::Reset();
}
BENCHMARK(BM_BarePipelineFrame)->Unit(benchmark::kMicrosecond);

// 1,000 coins released and flying (the flight is long enough never to end here).
CoinAnimation* CoinsInFlight(bool arc) {
  Engine::Reset();
  UI::UIPackage::AddPackage("Bench", R"({"items": {"Coin": {"kind": "component"}}})");
  auto* coins = GameObject::Create("coins")->AddComponent<CoinAnimation>();
  coins->initCoinNum = kCoins;
  coins->duration = 0;
  coins->toCircleTime = 0.01f;
  // At 1/60 a step, a flight would take 60 million updates to finish.
  coins->flyTime = 1e6f;
  auto parent = std::make_shared<UI::UIComponent>();
  const Vector3 target(8, 5, 0);
  if (arc) coins->PlayActivePointAnimation({}, {}, target, "Bench", "Coin", parent, 1, {}, 0.5f);
  else coins->Play({}, {}, target, "Bench", "Coin", parent, 1, {}, 0.5f);
  for (int i = 0; i < 3; ++i) Engine::step(0.02f);  // bursts over, flights prepared
  coins->Notice();
  Engine::step(0.02f);
  // Holds the coins' parent component past the return of this function, until the next call
  // replaces it.
  static std::shared_ptr<UI::UIComponent> keep;
  keep = parent;
  return coins;
}

void BM_CoinsInFlight(benchmark::State& state) {
  CoinsInFlight(state.range(0) != 0);
  // Advances the tweens alone rather than the whole engine, so the figure is the cost of the
  // flights and not of a full frame.
  for (auto _ : state) Tweens::Update(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * kCoins);
  Engine::Reset();
}
BENCHMARK(BM_CoinsInFlight)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same flights by hand: per coin, its eased travelled part, its position (straight, or on
// its arc) and its linear scale written to its transform.
void BM_BareCoinsInFlight(benchmark::State& state) {
  const bool arc = state.range(0) != 0;
  // Builds the same coins as the measured case. Their tweens are never advanced in the timed loop,
  // so only the loop below moves the transforms while it runs.
  CoinsInFlight(arc);
  struct Flight {
    Transform* t;
    Vector3 start, end;
    Vector3 scaleFrom;
    float elapsed = 0;
  };
  std::vector<Flight> flights;
  // Coins are recognised by their object name, which has to match the item name given to the
  // animation. The end point keeps each coin's own z, so the flight changes only x and y.
  for (auto* t : Object::FindObjectsOfType<Transform>())
    if (t->gameObject()->name() == "Coin") flights.push_back({t, t->position(), {8, 5, t->position().z}, t->localScale()});
  // Must equal the flyTime set in CoinsInFlight, or the two loops would evaluate different parts
  // of the flight.
  const float duration = 1e6f;
  for (auto _ : state) {
    for (Flight& f : flights) {
      f.elapsed += 1.0f / 60;
      const float part = f.elapsed / duration;
      // The cubic ease applies to the position only: halfway through the time, part is 0.5 and
      // eased is 0.125. The scale below uses part itself.
      const float eased = Evaluate(Ease::InCubic, part);
      if (arc) {
        // The eased part becomes a length measured against the straight distance. From (0, 0, 0)
        // to (8, 5, 0) that distance is about 9.43, so an eased part of 0.125 gives about 1.18.
        const float length = Vector3::Distance(f.start, f.end) * eased;
        f.t->set_position(CoinAnimation::ArcPoint(f.start, f.end, length, 2, true));
      } else {
        f.t->set_position(Vector3::LerpUnclamped(f.start, f.end, eased));
      }
      f.t->set_localScale(Vector3::LerpUnclamped(f.scaleFrom, Vector3(0.5f, 0.5f, 0.5f), part));
    }
  }
  // Counts the coins actually found, so the time per item stays right even if that number differs
  // from kCoins.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(flights.size()));
  Engine::Reset();
}
BENCHMARK(BM_BareCoinsInFlight)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Compares whole iterations, since one iteration is one frame of all four cameras on both sides.
const BenchRatio::Watch kFrame("BM_PipelineFrame", "BM_BarePipelineFrame");
// The suffixes /0 and /1 are the Arg values, straight and arc. Comparing per item sets the cost of
// one coin against one coin.
const BenchRatio::Watch kStraight("BM_CoinsInFlight/0", "BM_BareCoinsInFlight/0", {}, BenchRatio::Per::Item);
const BenchRatio::Watch kArc("BM_CoinsInFlight/1", "BM_BareCoinsInFlight/1", {}, BenchRatio::Per::Item);

}  // namespace

VORN_BENCHMARK_MAIN();
