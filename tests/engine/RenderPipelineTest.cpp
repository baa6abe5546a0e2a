// The headless render pipeline: the order of one camera's frame, temporaries and their leaks,
// command buffers, tagged draws and which cameras render.
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "engine/app/QualitySettings.h"
#include "engine/app/Screen.h"
#include "engine/log/Log.h"
#include "engine/pipeline/FrameRecord.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/pipeline/ScriptableRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

using namespace Engine;

namespace {

// One journal serves the passes and features of a test, so the order across them can be compared
// as a single list. It lives as long as the process, which is why SetUp empties it.
std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// A pass that writes its steps into the journal and, when asked, gets a temporary at set-up
// and releases it at clean-up.
class JournalPass : public ScriptableRenderPass {
 public:
  // The name does triple duty: it marks the journal lines, names the temporary target and, with
  // "Buffer" added, names the command buffer.
  JournalPass(std::string name, RenderPassEvent e, bool temporary = false, bool release = true)
      : ScriptableRenderPass(std::move(name)), temporary_(temporary), release_(release) {
    renderPassEvent = e;
  }
  void OnCameraSetup(CommandBuffer& cmd, RenderingData& data) override {
    Journal().push_back("setup " + profilingName);
    // The temporary is keyed by the id of the pass name; clean-up must use the same name to
    // release it, and Execute blits to that id too.
    if (temporary_) cmd.GetTemporaryRT(Shader::PropertyToID(profilingName), data.cameraData.cameraTargetDescriptor);
  }
  void Execute(ScriptableRenderContext& context, RenderingData& data) override {
    Journal().push_back("execute " + profilingName);
    // The buffer is borrowed from the pool and goes back after it is executed. The frame record
    // can still be read later, so its lines do not depend on the pooled buffer staying out.
    auto& cmd = CommandBufferPool::Get(profilingName + "Buffer");
    cmd.Blit(data.cameraColorTarget, Shader::PropertyToID(profilingName));
    context.ExecuteCommandBuffer(cmd);
    CommandBufferPool::Release(cmd);
  }
  void OnCameraCleanup(CommandBuffer& cmd) override {
    Journal().push_back("cleanup " + profilingName);
    // With release_ false the temporary is left live past clean-up, which is how the leak test
    // below produces its leak.
    if (temporary_ && release_) cmd.ReleaseTemporaryRT(Shader::PropertyToID(profilingName));
  }

 private:
  bool temporary_, release_;
};

// Owns its passes and counts the calls it gets. The renderer receives raw pointers, so the feature
// must stay alive while a camera is rendered.
class JournalFeature : public RendererFeature {
 public:
  explicit JournalFeature(std::string name) : RendererFeature(std::move(name)) {}
  std::vector<std::unique_ptr<JournalPass>> passes;
  int creates = 0;
  int adds = 0;
  void Create() override { ++creates; }
  void AddRenderPasses(ScriptableRenderer& renderer, RenderingData&) override {
    ++adds;
    Journal().push_back("add " + name());
    for (auto& p : passes) renderer.EnqueuePass(p.get());
  }
};

class RenderPipelineTest : public EngineTest::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    Journal().clear();
  }
  static Camera* NewCamera(const std::string& name, float depth = 0) {
    auto* c = GameObject::Create(name)->AddComponent<Camera>();
    c->set_depth(depth);
    return c;
  }
  // An empty renderer list, for frames in which the passes matter and not what they draw.
  static std::vector<Ref<Renderer>> None() { return {}; }
};

TEST_F(RenderPipelineTest, ACameraFrameCollectsSetsUpExecutesByEventAndCleansUp) {
  ScriptableRenderer renderer;
  JournalFeature first("first"), second("second"), off("off");
  // The passes are queued out of event order on purpose: "early" is added second but must run
  // first, while "late" and "alsoLate" share an event and must keep the order in which they were
  // queued.
  first.passes.push_back(std::make_unique<JournalPass>("late", RenderPassEvent::AfterRenderingTransparents));
  first.passes.push_back(std::make_unique<JournalPass>("early", RenderPassEvent::BeforeRenderingOpaques));
  second.passes.push_back(std::make_unique<JournalPass>("alsoLate", RenderPassEvent::AfterRenderingTransparents));
  second.passes.push_back(std::make_unique<JournalPass>("lastOne", RenderPassEvent::AfterRenderingTransparents + 1));
  off.passes.push_back(std::make_unique<JournalPass>("never", RenderPassEvent::BeforeRendering));
  // An inactive feature still counts among the renderer's three features, but it is not asked for
  // passes, so its adds stay at 0.
  off.SetActive(false);
  renderer.AddFeature(first);
  renderer.AddFeature(second);
  renderer.AddFeature(off);
  renderer.AddFeature(first);  // once only, but built again
  EXPECT_EQ(renderer.rendererFeatures().size(), 3u);
  EXPECT_EQ(first.creates, 2);

  auto* camera = NewCamera("cam");
  renderer.RenderCamera(*camera, None());
  // The phases do not interleave: set-up finishes for the four passes before the first one
  // executes, and clean-up begins after the last one has executed. A pass can therefore rely on
  // what another has set up.
  const std::vector<std::string> expected = {
      "add first", "add second",
      "setup early", "setup late", "setup alsoLate", "setup lastOne",
      "execute early", "execute late", "execute alsoLate", "execute lastOne",
      "cleanup early", "cleanup late", "cleanup alsoLate", "cleanup lastOne"};
  EXPECT_EQ(Journal(), expected);
  EXPECT_EQ(off.adds, 0);

  const CameraFrame* frame = FrameRecord::Last(camera);
  ASSERT_NE(frame, nullptr);
  ASSERT_EQ(frame->passes.size(), 4u);
  EXPECT_EQ(frame->passes[0].name, "early");
  EXPECT_EQ(frame->passes[0].event, 250);
  // The recorded event is the plain number: "lastOne" asked for AfterRenderingTransparents + 1,
  // which is 500 + 1.
  EXPECT_EQ(frame->passes[3].event, 501);
  EXPECT_EQ(camera->renderCount(), 1);
  EXPECT_EQ(CommandBufferPool::outstanding(), 0);
  // The frame's own buffers frame the pass buffers, all by name.
  ASSERT_EQ(frame->buffers.size(), 6u);
  // Six buffers are one for each of the four passes, plus the set-up buffer in front and the
  // clean-up buffer at the end.
  EXPECT_EQ(frame->buffers.front().name, "CameraSetup");
  EXPECT_EQ(frame->buffers[1].name, "earlyBuffer");
  // The pass blits to a property id, and the record turns that id back into the name. No material
  // was passed, hence "none" and pass 0.
  EXPECT_EQ(frame->buffers[1].lines(), std::vector<std::string>{"Blit CameraTarget -> early material none pass 0"});
  EXPECT_EQ(frame->buffers.back().name, "CameraCleanup");
}

TEST_F(RenderPipelineTest, TemporariesLiveUntilReleasedAndLeaksAreReportedOnceAndFreed) {
  // The camera has no target texture, so its descriptor, and with it the size of the temporaries,
  // comes from this screen size.
  Screen::SetResolution(1080, 2340, true);
  LogCapture log;
  ScriptableRenderer renderer;
  JournalFeature feature("f");
  feature.passes.push_back(std::make_unique<JournalPass>("Kept", RenderPassEvent::AfterRenderingOpaques, true, true));
  feature.passes.push_back(std::make_unique<JournalPass>("Lost", RenderPassEvent::AfterRenderingOpaques, true, false));
  renderer.AddFeature(feature);
  auto* camera = NewCamera("Main");
  // Three frames leak the same temporary, enough to tell a warning given once from one given per
  // frame.
  for (int i = 0; i < 3; ++i) renderer.RenderCamera(*camera, None());

  const CameraFrame* frame = FrameRecord::Last(camera);
  ASSERT_NE(frame, nullptr);
  // A released temporary stays in the frame's record with its descriptor; only its live flag
  // drops.
  const TemporaryTarget* kept = frame->Temporary("Kept");
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->descriptor.width, 1080);
  EXPECT_EQ(kept->descriptor.height, 2340);
  EXPECT_FALSE(kept->live);
  // The third frame lists "Lost" once, not three times, so leaks from earlier frames do not pile
  // up in the record.
  EXPECT_EQ(frame->leaked, std::vector<std::string>{"Lost"});
  int lines = 0;
  for (const auto& m : log.Messages())
    if (m.find("\"Lost\"") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1);  // three frames leaked it, one line says so
  EXPECT_TRUE(log.Contains(LogType::Warning, "camera \"Main\""));
}

TEST_F(RenderPipelineTest, DrawsTakeCulledRenderersWhoseShaderHasTheTag) {
  auto tagged = std::make_shared<Material>(Shader::Find("Test/Tagged"));
  // The tag belongs to the shader, so materials made on it, such as the copy below, match the tag
  // as well.
  tagged->shader()->AddPassTag("Glow");
  auto plain = std::make_shared<Material>(Shader::Find("Test/Plain"));
  auto overlay = std::make_shared<Material>(*tagged);
  // Queue 4000 lies outside the opaque range. The unfiltered draw takes this renderer, the one
  // limited to opaque queues leaves it out.
  overlay->set_renderQueue(4000);
  auto add = [](const std::string& name, std::shared_ptr<Material> m, int layer = 0) {
    auto* go = GameObject::Create(name);
    go->set_layer(layer);
    auto* r = go->AddComponent<MeshRenderer>();
    r->set_sharedMaterials({std::move(m)});
    return r;
  };
  add("glows", tagged);
  add("plain", plain);
  add("elsewhere", tagged, 5);
  add("late", overlay);
  add("off", tagged)->set_enabled(false);
  auto* hidden = add("hidden", tagged);
  auto* camera = NewCamera("cam");
  // Clears bit 5, the layer of "elsewhere", and leaves the other layers visible.
  camera->set_cullingMask(~(1 << 5));

  std::vector<Ref<Renderer>> all;
  for (auto* r : Object::FindObjectsOfType<Renderer>()) all.emplace_back(r);
  RenderingData data = ScriptableRenderer::MakeRenderingData(*camera, all);
  // Culling has already run when this object goes inactive. The expected names leave it out, so a
  // draw has to check activity again and not trust the cull results alone.
  hidden->gameObject()->SetActive(false);
  CameraFrame frame;
  ScriptableRenderContext context(frame);
  context.DrawRenderers(data.cullResults, {ShaderTagId("Glow"), SortingCriteria::CommonOpaque}, FilteringSettings::defaultValue());
  context.DrawRenderers(data.cullResults, {ShaderTagId("Glow"), SortingCriteria::CommonOpaque},
                        FilteringSettings{RenderQueueRange::opaque(), -1});
  ASSERT_EQ(frame.draws.size(), 2u);
  EXPECT_EQ(frame.draws[0].shaderTag, "Glow");
  // "plain" lacks the tag, "elsewhere" is on the masked layer, "off" is disabled and "hidden" is
  // inactive, which leaves these two, the lower queue first.
  EXPECT_EQ(frame.draws[0].names(), (std::vector<std::string>{"glows", "late"}));
  EXPECT_EQ(frame.draws[1].names(), std::vector<std::string>{"glows"});
}

TEST_F(RenderPipelineTest, BaseCamerasRenderByDepthWithTheirStacksAndOverlaysOnlyInAStack) {
  // The cameras are created against their depth order, 5 before -1, so creation order alone would
  // give the wrong result.
  auto* ui = NewCamera("ui", 5);
  auto* back = NewCamera("back", -1);
  auto* overlay = NewCamera("overlay");
  overlay->gameObject()->AddComponent<PipelineCameraData>()->set_renderType(CameraRenderType::Overlay);
  auto* lonely = NewCamera("lonely overlay");
  lonely->gameObject()->AddComponent<PipelineCameraData>()->set_renderType(CameraRenderType::Overlay);
  // Being in this stack gets "overlay" rendered directly after "back" and before "ui", whatever
  // its own depth. "lonely overlay" is in no stack and gets no frame.
  back->gameObject()->AddComponent<PipelineCameraData>()->cameraStack() = {overlay};
  NewCamera("off")->set_enabled(false);
  Step();
  std::vector<std::string> order;
  // Reads the frames recorded for the step just run, in the order they were rendered.
  for (const auto* f : FrameRecord::InFrame(Time::frameCount)) order.push_back(f->cameraName);
  EXPECT_EQ(order, (std::vector<std::string>{"back", "overlay", "ui"}));

  // A disabled camera renders when asked, once, into its target.
  auto* baker = NewCamera("baker");
  baker->set_enabled(false);
  auto target = std::make_shared<RenderTexture>(256, 128, 0, RenderTextureFormat::ARGB32);
  target->set_name("bake");
  baker->set_targetTexture(target);
  // Render works outside the frame loop, so the enabled flag that keeps a camera out of Step does
  // not stop it here.
  baker->Render();
  const CameraFrame* frame = FrameRecord::Last(baker);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->target, "bake");
  EXPECT_EQ(target->drawing().cameraRenders, 1);
  EXPECT_EQ(target->drawing().lastCamera, "baker");
  // With a target texture set, the size and format come from the texture and not from the screen.
  RenderingData data = ScriptableRenderer::MakeRenderingData(*baker, {});
  EXPECT_EQ(data.cameraData.cameraTargetDescriptor.width, 256);
  EXPECT_EQ(data.cameraData.cameraTargetDescriptor.colorFormat, RenderTextureFormat::ARGB32);
  EXPECT_EQ(data.cameraColorTarget.ToString(), "bake");
  // Building rendering data does not count as a render, and asking one camera to render does not
  // run the others again: "ui" still has its one from Step.
  EXPECT_EQ(baker->renderCount(), 1);
  EXPECT_EQ(ui->renderCount(), 1);
}

TEST_F(RenderPipelineTest, RenderObjectsKeepWhatWasDoneToThem) {
  EXPECT_THROW(RenderTexture(0, 4, 0), std::invalid_argument);
  // A depth of 8 bits is refused, while the constructions below pass with 0 and 24.
  EXPECT_THROW(RenderTexture(4, 4, 8), std::invalid_argument);
  auto rt = std::make_shared<RenderTexture>(540, 1170, 0, RenderTextureFormat::RGB565);
  rt->set_name("opaque");
  auto picture = std::make_shared<RenderTexture>(8, 8, 24);
  picture->set_name("picture");
  auto copyMaterial = std::make_shared<Material>(Shader::Find("Copy"));
  Graphics::Blit(picture, rt, copyMaterial);
  EXPECT_EQ(rt->drawing().copies, 1);
  EXPECT_EQ(rt->drawing().lastCopySource, "picture");
  // The material was given no name of its own; "Copy" comes from the shader it was made on.
  EXPECT_EQ(rt->drawing().lastCopyMaterial, "Copy");
  Graphics::SetGlobalTexture("_CameraOpaqueTexture", rt);
  EXPECT_EQ(Graphics::GetGlobalTexture("_CameraOpaqueTexture"), rt);

  // GL::Clear acts on the active target. While rt is active the clear is counted on the texture;
  // with null active it is counted for the screen.
  RenderTexture::set_active(rt);
  GL::Clear(true, true, Color(0, 0, 0, 0));
  EXPECT_EQ(rt->drawing().clears, 1);
  EXPECT_TRUE(rt->drawing().lastClearedDepth);
  RenderTexture::set_active(nullptr);
  GL::Clear(true, true, Color::black);
  EXPECT_EQ(GL::screenClears(), 1);

  Mesh mesh;
  mesh.set_vertices({{-1, -1, 0}, {-1, 3, 0}, {3, -1, 0}});
  // Three vertices allow the indices 0 to 2, so 3 is refused. Vertices have to be set before the
  // triangles that refer to them.
  EXPECT_THROW(mesh.set_triangles({0, 1, 3}), std::out_of_range);
  mesh.set_triangles({0, 1, 2});
  // Passing true gives up the readable copy: the vertex list is empty afterwards, while the vertex
  // and index counts remain.
  mesh.UploadMeshData(true);
  EXPECT_FALSE(mesh.isReadable());
  EXPECT_TRUE(mesh.vertices().empty());
  EXPECT_EQ(mesh.vertexCount(), 3);
  EXPECT_EQ(mesh.triangleIndexCount(), 3);
}

TEST_F(RenderPipelineTest, EachQualityLevelMayNameItsOwnPipelineAsset) {
  QualitySettings::SetNames({"Low", "Mid", "High"});
  QualitySettings::SetQualityLevel(0);
  auto* base = PipelineAsset::Current();
  ASSERT_NE(base, nullptr);
  auto high = std::make_shared<PipelineAsset>();
  GraphicsSettings::SetQualityLevelAsset(2, high);
  // Giving level 2 an asset changes nothing while level 0 is active; the switch of level below
  // brings it into force.
  EXPECT_EQ(PipelineAsset::Current(), base);
  QualitySettings::SetQualityLevel(2);
  EXPECT_EQ(PipelineAsset::Current(), high.get());
  class Other : public RenderPipelineAsset {};
  GraphicsSettings::SetQualityLevelAsset(2, std::make_shared<Other>());
  EXPECT_EQ(PipelineAsset::Current(), nullptr);  // not this pipeline's own asset
  // Quality settings are static, so the names and level set here would carry over into later tests
  // without this.
  QualitySettings::Reset();
}

TEST_F(RenderPipelineTest, ASetViewMatrixStaysUntilReset) {
  auto* camera = NewCamera("cam");
  camera->transform()->set_position({0, 2, -5});
  const Matrix4x4 view = camera->worldToCameraMatrix();
  // A view matrix takes the camera's own position to the origin, so the length of the result
  // measures the error.
  EXPECT_NEAR(view.MultiplyPoint3x4({0, 2, -5}).magnitude(), 0, 1e-5f);
  Matrix4x4 flip = Matrix4x4::identity;
  flip(1, 1) = -1;
  camera->set_worldToCameraMatrix(view * flip);
  // Moving the transform would change a view matrix derived from it. The one set by hand must stay
  // as it is until the reset, after which the new position maps to the origin.
  camera->transform()->set_position({10, 0, 0});
  EXPECT_EQ(camera->worldToCameraMatrix(), view * flip);
  camera->ResetWorldToCameraMatrix();
  EXPECT_NEAR(camera->worldToCameraMatrix().MultiplyPoint3x4({10, 0, 0}).magnitude(), 0, 1e-5f);
}

}  // namespace
