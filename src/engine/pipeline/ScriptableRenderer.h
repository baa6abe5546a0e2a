#pragma once
// The renderer the pipeline draws every camera with: its features, in the order of the
// renderer asset, and the passes they enqueue for the camera being rendered.
//
// One camera's frame (RenderCamera), in this fixed order:
//   1. collect  every active feature, in feature order, enqueues its passes (AddRenderPasses);
//   2. sort     the passes by event, stably (same event: enqueue order);
//   3. set up   OnCameraSetup of every pass, in that order, with the set-up buffer
//               "CameraSetup", which the context then executes;
//   4. execute  Execute of every pass, in that order;
//   5. clean up OnCameraCleanup of every pass, in that order, with the clean-up buffer
//               "CameraCleanup", which the context then executes;
//   6. close    temporaries still alive are reported and freed, and the frame is recorded.
#include <vector>

#include "engine/pipeline/FrameRecord.h"
#include "engine/pipeline/RendererFeature.h"
#include "engine/pipeline/RenderingData.h"
#include "engine/pipeline/ScriptableRenderPass.h"

namespace Engine {

class ScriptableRenderer {
 public:
  // The renderer of the pipeline asset.
  static ScriptableRenderer& Default();

  const std::vector<RendererFeature*>& rendererFeatures() const { return features_; }
  // Appends the feature (once) and builds it (Create). The renderer does not own it.
  void AddFeature(RendererFeature& feature);
  void RemoveFeature(RendererFeature& feature);

  // Queues a pass for the camera being rendered; null is ignored. Passes queued outside a
  // camera's frame are dropped when the next frame starts.
  void EnqueuePass(ScriptableRenderPass* pass);
  const std::vector<ScriptableRenderPass*>& activeRenderPassQueue() const { return queue_; }
  // The colour target of the camera being rendered.
  const RenderTargetIdentifier& cameraColorTarget() const { return colorTarget_; }

  // One camera's frame, over the renderers the frame found (see above).
  void RenderCamera(Camera& camera, const std::vector<Ref<Renderer>>& sceneRenderers);

  // Forgets the passes queued outside a frame and which leaks were reported (Engine::Reset).
  void Reset();

  // The rendering data the pipeline gives the camera.
  static RenderingData MakeRenderingData(Camera& camera, const std::vector<Ref<Renderer>>& sceneRenderers);

 private:
  std::vector<RendererFeature*> features_;
  std::vector<ScriptableRenderPass*> queue_;
  RenderTargetIdentifier colorTarget_;
  int depth_ = 0;  // cameras being rendered, counting nested ones
};

}  // namespace Engine
