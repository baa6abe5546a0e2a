/*
 * Runs one camera's frame from start to finish and files the result in FrameRecord. RenderCamera
 * describes the target and visible renderers, lets active features enqueue passes, sorts those by
 * event and takes them through set-up, execution and clean-up against one context. Features and
 * passes are held as raw pointers, so they must outlive their use here.
 */
#include "engine/pipeline/ScriptableRenderer.h"

#include <algorithm>
#include <set>

#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/scene/GameObject.h"

namespace Engine {

namespace {
// A leak is worth one line per target name, not one a frame.
std::set<std::string>& Reported() {
  static std::set<std::string>& names = *new std::set<std::string>;
  return names;
}

CameraFrame OpenFrame(Camera& camera) {
  CameraFrame f;
  f.frame = Time::frameCount;
  f.camera = &camera;
  f.cameraName = camera.gameObject()->name();
  f.target = camera.targetTexture() ? camera.targetTexture()->name() : "CameraTarget";
  f.cullingMask = camera.cullingMask();
  f.clearFlags = camera.clearFlags();
  f.backgroundColor = camera.backgroundColor();
  f.allowMSAA = camera.allowMSAA();
  f.fieldOfView = camera.fieldOfView();
  if (auto* data = camera.GetComponent<PipelineCameraData>()) {
    f.antialiasing = data->antialiasing();
    f.postProcessing = data->renderPostProcessing();
  }
  return f;
}

void CloseFrame(CameraFrame& f) {
  for (auto& t : f.temporaries) {
    if (!t.live) continue;
    t.live = false;
    f.leaked.push_back(t.name);
    // The insert succeeds only for a name not yet reported, so later leaks of it, from other
    // cameras too, are recorded but not logged until Reset.
    if (Reported().insert(t.name).second)
      Log::Warning("render pipeline: temporary target \"" + t.name + "\" was still alive at the end of the frame of camera \"" +
                   f.cameraName + "\"; freed");
  }
}
}  // namespace

ScriptableRenderer& ScriptableRenderer::Default() {
  static ScriptableRenderer& renderer = *new ScriptableRenderer;
  return renderer;
}

// Adding a feature twice keeps one entry but calls Create again.
void ScriptableRenderer::AddFeature(RendererFeature& feature) {
  if (std::find(features_.begin(), features_.end(), &feature) == features_.end()) features_.push_back(&feature);
  feature.Create();
}

void ScriptableRenderer::RemoveFeature(RendererFeature& feature) { std::erase(features_, &feature); }

void ScriptableRenderer::EnqueuePass(ScriptableRenderPass* pass) {
  if (pass) queue_.push_back(pass);
}

RenderingData ScriptableRenderer::MakeRenderingData(Camera& camera, const std::vector<Ref<Renderer>>& sceneRenderers) {
  RenderingData d;
  d.cameraData.camera = &camera;
  const auto& target = camera.targetTexture();
  RenderTextureDescriptor desc(camera.pixelWidth(), camera.pixelHeight(),
                               target ? target->format()
                                      : (camera.allowHDR() ? RenderTextureFormat::DefaultHDR : RenderTextureFormat::Default),
                               target ? target->depth() : 24);
  const auto asset = GraphicsSettings::currentRenderPipeline();
  // The && binds tighter than ?:, so without MSAA allowed or without a pipeline asset the count is
  // 1.
  desc.msaaSamples = camera.allowMSAA() && asset ? asset->msaaSampleCount : 1;
  d.cameraData.cameraTargetDescriptor = desc;
  if (auto* data = camera.GetComponent<PipelineCameraData>()) {
    d.cameraData.postProcessEnabled = data->renderPostProcessing();
    d.cameraData.renderType = data->renderType();
  }
  d.cameraColorTarget = target ? RenderTargetIdentifier(target) : RenderTargetIdentifier::CameraTarget();
  const int mask = camera.cullingMask();
  for (const auto& ref : sceneRenderers)
    if (auto* r = ref.get(); r && (mask & (1 << r->gameObject()->layer())) != 0) d.cullResults.visibleRenderers.push_back(ref);
  return d;
}

void ScriptableRenderer::RenderCamera(Camera& camera, const std::vector<Ref<Renderer>>& sceneRenderers) {
  // A camera rendered from inside another camera's frame (a pass rendering by hand) gets its
  // own frame; the outer one's queue and target come back after it.
  struct Restore {
    ScriptableRenderer& r;
    std::vector<ScriptableRenderPass*> queue;
    RenderTargetIdentifier target;
    // Runs on a throw as well, so the depth count stays right. Say an outer frame has 3 passes
    // queued: the inner call moves them here, depth goes from 1 to 2 and back to 1, and the 3
    // return. At depth 0 the queue is left empty.
    ~Restore() {
      if (--r.depth_ == 0) queue.clear();
      r.queue_ = std::move(queue);
      r.colorTarget_ = std::move(target);
    }
  } restore{*this, depth_ > 0 ? std::move(queue_) : std::vector<ScriptableRenderPass*>{}, colorTarget_};
  ++depth_;
  queue_.clear();

  RenderingData data = MakeRenderingData(camera, sceneRenderers);
  colorTarget_ = data.cameraColorTarget;
  CameraFrame frame = OpenFrame(camera);
  camera.CountRender();
  if (const auto& target = camera.targetTexture()) target->RecordCameraRender(frame.cameraName);

  // Iterates over a copy, so a feature may add or remove features without invalidating the loop.
  for (RendererFeature* feature : std::vector<RendererFeature*>(features_))
    if (feature->isActive()) feature->AddRenderPasses(*this, data);
  // A pass enqueued after this copy does not run in this frame. Equal events keep queue order:
  // 500, 300, 500 runs as 300, then the two 500s as enqueued.
  auto passes = queue_;
  std::stable_sort(passes.begin(), passes.end(), [](const ScriptableRenderPass* a, const ScriptableRenderPass* b) {
    return static_cast<int>(a->renderPassEvent) < static_cast<int>(b->renderPassEvent);
  });

  ScriptableRenderContext context(frame);
  CommandBuffer setup("CameraSetup");
  // All set-up is gathered and its buffer run before the first Execute, so passes find the
  // temporaries that set-up asked for.
  for (auto* pass : passes) pass->OnCameraSetup(setup, data);
  context.ExecuteCommandBuffer(setup);
  for (auto* pass : passes) {
    frame.passes.push_back(PassRecord{pass->profilingName, static_cast<int>(pass->renderPassEvent)});
    pass->Execute(context, data);
  }
  CommandBuffer cleanup("CameraCleanup");
  for (auto* pass : passes) pass->OnCameraCleanup(cleanup);
  // Runs before CloseFrame so that temporaries released here do not count as leaks. An exception
  // thrown earlier skips both this and Add, leaving that frame unrecorded.
  context.ExecuteCommandBuffer(cleanup);
  CloseFrame(frame);
  FrameRecord::Add(std::move(frame));
}

// Features stay registered; only pending passes and the reported leak names go.
void ScriptableRenderer::Reset() {
  queue_.clear();
  Reported().clear();
}

}  // namespace Engine
